#pragma once

#include "platform/isis/IsisCodes.h"
#include "platform/isis/pft/IsisPftInterpreter.h"
#include "platform/isis/pft/IsisPftNode.h"

#include <QString>
#include <memory>
#include <vector>

struct IsisRecord;
class IsisFormatDatabase;

// A print format compiled once and run over any number of records. A format
// with a syntax error still makes a program: it runs to its error code, so a
// space never falls back to an older format.
class IsisFormatProgram {
public:
    static std::shared_ptr<IsisFormatProgram> compile(const QString& source);

    bool ok() const { return m_code == 0; }
    int code() const { return m_code; }           // 0 or IsisCode::FormatSyntax
    int errorPosition() const { return m_errorPos; }  // 1-based character, 0 when ok
    int errorLine() const { return m_errorLine; }
    int errorColumn() const { return m_errorColumn; }
    const QString& errorMessage() const { return m_errorMessage; }
    const QString& source() const { return m_source; }
    // A format of literals, field selectors and line breaks only runs
    // without the interpreter.
    bool runsWithoutInterpreter() const { return m_plain; }

    // Runs over a record: 0 with the output, or a negative IsisCode (the
    // output then empty; message, when given, says why). marks, when given,
    // receive where each field occurrence's text landed.
    int run(const IsisRecord& record, QString& output, const IsisFormatLimits& limits = {},
            const IsisFormatDatabase* database = nullptr, std::vector<IsisFormatMark>* marks = nullptr,
            QString* message = nullptr) const;

private:
    QString m_source;
    IsisPftItems m_items;
    bool m_plain = false; // runs without the interpreter
    int m_code = 0;
    int m_errorPos = 0;
    int m_errorLine = 0;
    int m_errorColumn = 0;
    QString m_errorMessage;
};
