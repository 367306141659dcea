// The program's given formats (data/formats) over a sample career log
// (data/career.dump) give the outputs kept in data/golden: "<format>.txt", or
// "<format>-<n>.txt" for a caption format whose "·" stands for occurrence n.
#include "PftTestSupport.h"
#include "platform/isis/pft/IsisFormatProgram.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Compares formats with stored outputs, driven by the folder of expected results: a golden file's
// name selects the format source and, after a dash, the occurrence number put in place of the
// mark. The source is then compiled and run over the career log, and the text must match. A second
// test runs the formats over a record with no fields, where success alone counts.
const QChar kOccurrenceMark(0x00B7);

QString formatSource(const QString& name)
{
    return PftTestSupport::readText(PftTestSupport::dataPath(QStringLiteral("formats/%1.pft").arg(name)));
}

} // namespace

TEST(IsisFormatGolden, GivenFormatsOverTheSampleCareerLog)
{
    const IsisRecord careerLog = PftTestSupport::careerLog();
    ASSERT_GT(careerLog.fields.size(), 30u);
    const QDir golden(PftTestSupport::dataPath(QStringLiteral("golden")));
    const QStringList cases = golden.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_GE(cases.size(), 80);
    for (const QString& file : cases) {
        // Dropping ".txt" and splitting at the first dash turns "name-2.txt" into format "name"
        // and occurrence "2", so a format's own name cannot hold a dash.
        const QString base = file.chopped(4);
        const qsizetype dash = base.indexOf(QLatin1Char('-'));
        const QString name = dash < 0 ? base : base.left(dash);
        QString source = formatSource(name);
        ASSERT_FALSE(source.isEmpty()) << file.toStdString();
        if (dash >= 0)
            source.replace(kOccurrenceMark, base.mid(dash + 1));
        QString expected = PftTestSupport::readText(golden.filePath(file));
        // A golden file ends with one line feed that is not part of the output. Just that one is
        // cut, so line breaks the format itself ends with still count.
        ASSERT_TRUE(expected.endsWith(QLatin1Char('\n'))) << file.toStdString();
        expected.chop(1);

        const auto program = IsisFormatProgram::compile(source);
        ASSERT_TRUE(program->ok()) << file.toStdString() << ": " << program->errorMessage().toStdString();
        QString out;
        ASSERT_EQ(program->run(careerLog, out), 0) << file.toStdString();
        EXPECT_EQ(out.replace(QLatin1String("\r\n"), QLatin1String("\n")), expected) << file.toStdString();
    }
}

TEST(IsisFormatGolden, EveryGivenFormatRunsOverAnEmptyRecord)
{
    const QDir formats(PftTestSupport::dataPath(QStringLiteral("formats")));
    const IsisRecord empty;
    for (const QString& file : formats.entryList({QStringLiteral("*.pft")}, QDir::Files)) {
        QString source = PftTestSupport::readText(formats.filePath(file));
        // The bare mark is a syntax error, so a number must replace it before compiling.
        source.replace(kOccurrenceMark, QLatin1String("1"));
        const auto program = IsisFormatProgram::compile(source);
        ASSERT_TRUE(program->ok()) << file.toStdString() << ": " << program->errorMessage().toStdString();
        QString out;
        EXPECT_EQ(program->run(empty, out), 0) << file.toStdString();
    }
}
