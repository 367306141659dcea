#include "platform/isis/pft/IsisFormatProgram.h"

#include "platform/isis/IsisRecord.h"
#include "platform/isis/pft/IsisPftParser.h"

#include <algorithm>

std::shared_ptr<IsisFormatProgram> IsisFormatProgram::compile(const QString& source)
{
    auto program = std::make_shared<IsisFormatProgram>();
    program->m_source = source;
    IsisPftParser parser;
    if (parser.parse(source, program->m_items))
        return program;
    const int pos = std::clamp(parser.errorPos(), 0, int(source.size()));
    int line = 1;
    int lineStart = 0;
    for (int i = 0; i < pos; ++i) {
        if (source.at(i) == u'\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    program->m_code = IsisCode::FormatSyntax;
    program->m_errorPos = pos + 1;
    program->m_errorLine = line;
    program->m_errorColumn = pos - lineStart + 1;
    program->m_errorMessage = QStringLiteral("print format error at position %1 (line %2, column %3): %4")
                                  .arg(pos + 1)
                                  .arg(line)
                                  .arg(program->m_errorColumn)
                                  .arg(parser.errorMessage());
    return program;
}

int IsisFormatProgram::run(const IsisRecord& record, QString& output, const IsisFormatLimits& limits,
                           const IsisFormatDatabase* database, std::vector<IsisFormatMark>* marks,
                           QString* message) const
{
    output.clear();
    if (m_code != 0) {
        if (message)
            *message = m_errorMessage;
        return m_code;
    }
    IsisPftInterpreter interpreter(limits, database, marks);
    const IsisPftInterpreter::Result r = interpreter.run(m_items, record, output);
    if (message)
        *message = interpreter.errorMessage();
    switch (r) {
    case IsisPftInterpreter::Ok: return 0;
    case IsisPftInterpreter::StepLimit: return IsisCode::FormatStepLimit;
    case IsisPftInterpreter::OutputLimit: return IsisCode::FormatOutputLimit;
    }
    return 0;
}
