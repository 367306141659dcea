/*
 * Follows an error from the place where it is raised to the report, message box or log entry that
 * comes out of it. Most cases create a ReportRecorder first, then run a guarded body or call
 * GError::reportError, and read back what the recorder collected. Message boxes are read from
 * TestSupport::modalRequests(), which outlives a single test and so is cleared before it is
 * counted. The text formatters are called directly, and the component that keeps the log works on
 * a real file in the temporary folder.
 */
#include "TestSupport.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "platform/errorreport/ErrorReportComponent.h"
#include "services/GApp.h"
#include "services/GError.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

// The whole text is compared, so the CRLF breaks, the order of the fields and the spelling
// "Funtion" are fixed. No source is passed in, and the last line still ends with its colon and
// blank.
TEST(GErrorFormat, WritesFiveLinesWithTheDesignsSpelling)
{
    const QString text = GError::formatErrorText(13, QStringLiteral("Type mismatch"),
                                                 QStringLiteral("CString"), QStringLiteral("toLong"));
    EXPECT_EQ(text, QStringLiteral("Number: 13\r\nDescription: Type mismatch\r\nModule: CString\r\n"
                                   "Funtion: toLong\r\nSource: "));
}

// The body throws before it could return anything, so 42 can only be the default handed to
// guarded. The lambda spells out its int result because, without a return statement, it would be
// deduced as void.
TEST(GErrorGuard, ReturnsTheDefaultAndReportsModuleAndProcedure)
{
    ReportRecorder recorder;
    const int result = guarded("CStringList", "RemoveHead", 42, []() -> int {
        raiseError(vbObjectError + 3, QStringLiteral("CStringList.RemoveHead"),
                   QStringLiteral("List is empty"), 20);
    });
    EXPECT_EQ(result, 42);
    // Stops the case when nothing was reported, because front() on an empty container is
    // undefined.
    ASSERT_EQ(recorder.reports().size(), 1u);
    const auto& r = recorder.reports().front();
    EXPECT_EQ(r.module, QStringLiteral("CStringList"));
    EXPECT_EQ(r.procedure, QStringLiteral("RemoveHead"));
    EXPECT_EQ(r.number, vbObjectError + 3);
    EXPECT_EQ(r.step, 20);
    EXPECT_EQ(r.description, QStringLiteral("List is empty"));
    EXPECT_EQ(r.versionInfo, QStringLiteral("version specific info: this is just a stub"));
    EXPECT_EQ(r.locale, 10000); // the Spanish edition
    // A list that is present but empty differs from no list: guarded passes the former,
    // guardedRelease the latter.
    ASSERT_TRUE(r.debugFiles.has_value());
    EXPECT_TRUE(r.debugFiles->isEmpty());
}

// Standard exceptions carry no number, so the guard assigns one: 7 for bad_alloc, 9 for
// out_of_range and 5 for runtime_error, whose what() text becomes the description. Reports are
// kept in the order of the calls, which the indexes below rely on.
TEST(GErrorGuard, TranslatesStandardExceptions)
{
    ReportRecorder recorder;
    guarded("M", "a", [] { throw std::bad_alloc(); });
    guarded("M", "b", [] { throw std::out_of_range("x"); });
    guarded("M", "c", [] { throw std::runtime_error("boom"); });
    guardedRelease("M", "Class_Terminate", [] { throw std::runtime_error("late"); });
    ASSERT_EQ(recorder.reports().size(), 4u);
    EXPECT_EQ(recorder.reports()[0].number, 7);
    EXPECT_EQ(recorder.reports()[1].number, 9);
    EXPECT_EQ(recorder.reports()[2].number, 5);
    EXPECT_EQ(recorder.reports()[2].description, QStringLiteral("boom"));
    // Release steps pass no debug-file collection at all.
    EXPECT_FALSE(recorder.reports()[3].debugFiles.has_value());
}

// The same three numbers are joined with dashes for the log and with dots for the version: 4, 1
// and 0 give 4-1-0 and 4.1.0. Nothing is put between DataFolder() and the program name, so the
// folder has to bring its own closing separator.
TEST(GErrorReport, LogPrefixIsDataFolderProgramNameAndVersion)
{
    ReportRecorder recorder;
    GError::reportError(5, QStringLiteral("x"), 0, QStringLiteral("M"), QStringLiteral("p"),
                        QStringList());
    ASSERT_EQ(recorder.reports().size(), 1u);
    const QString expected = GApp::DataFolder() + GApp::exeBaseName()
        + QStringLiteral("%1-%2-%3").arg(GApp::versionMajor()).arg(GApp::versionMinor())
              .arg(GApp::versionRevision());
    EXPECT_EQ(recorder.reports()[0].logPrefix, expected);
    EXPECT_EQ(recorder.reports()[0].version,
              QStringLiteral("%1.%2.%3").arg(GApp::versionMajor()).arg(GApp::versionMinor())
                  .arg(GApp::versionRevision()));
}

TEST(GErrorReport, BeforeReportsAreOnOnlyError429ShowsTheBox)
{
    TestSupport::modalRequests().clear();
    // The switch is state shared by the whole process; without the reset the outcome would depend
    // on which cases ran before.
    GErrorTesting::resetReportingSwitch();
    GError::reportError(5, QStringLiteral("quiet"), 0, QStringLiteral("M"), QStringLiteral("p"), {});
    EXPECT_TRUE(TestSupport::modalRequests().empty());
    GError::reportError(429, QStringLiteral("cannot create"), 0, QStringLiteral("M"),
                        QStringLiteral("p"), {});
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("GError.showErrorBox"));
    EXPECT_TRUE(TestSupport::modalRequests()[0].text.startsWith(QStringLiteral("Number: 429\r\n")));
}

// Both cases use error 53, so the description alone decides about the box. The box comes in
// addition to the report, which is expected either way.
TEST(GErrorReport, MissingIsis32LibraryShowsItsBoxAndStillReports)
{
    struct Case {
        const char* description;
        bool box;
    };
    const Case cases[] = {{"File not found: isis32.dll", true}, {"File not found: isis.dll", false}};
    for (const auto& c : cases) {
        ReportRecorder recorder;
        TestSupport::modalRequests().clear();
        GError::reportError(53, QString::fromUtf8(c.description), 0, QStringLiteral("GIsis"),
                            QStringLiteral("open"), QStringList());
        EXPECT_EQ(recorder.reports().size(), 1u) << c.description;
        EXPECT_EQ(TestSupport::modalRequests().size(), c.box ? 1u : 0u) << c.description;
    }
}

TEST(GErrorReport, TheOwnComponentAppendsToItsLogWithoutFileContents)
{
    CErrorReportComponent component;
    const QString prefix = QDir::tempPath() + QStringLiteral("/bm-errlog-test");
    // The component appends, so text left by an earlier run could satisfy the checks below.
    QFile::remove(prefix + QStringLiteral(".log"));
    component.setApplication(prefix, QStringLiteral("Brandelmosquin"));
    component.submitReport(QStringLiteral("Brandelmosquin"), QStringLiteral("4.1.0"), 5,
                           QStringLiteral("first"), 10, QStringLiteral("p"), QStringLiteral("m"),
                           QStringLiteral("info"), QStringList{QStringLiteral("/x/careerLog.isismst")});
    component.submitReport(QStringLiteral("Brandelmosquin"), QStringLiteral("4.1.0"), 6,
                           QStringLiteral("second"), 20, QStringLiteral("p"), QStringLiteral("m"),
                           QStringLiteral("info"), std::nullopt);
    QFile log(component.logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Description: first")));
    EXPECT_TRUE(text.contains(QStringLiteral("Description: second")));
    // Only the last part of the path is logged: /x/careerLog.isismst appears as careerLog.isismst,
    // without its folder.
    EXPECT_TRUE(text.contains(QStringLiteral("File: careerLog.isismst")));
    EXPECT_FALSE(text.contains(QStringLiteral("/x/")));
    log.close();
    QFile::remove(component.logFilePath());
}

// 1155 is 4 * 256 + 8 * 16 + 3, hence 483 in hexadecimal. Only the end is compared, which leaves
// the wording in front of it open.
TEST(GErrorLastDllError, WritesDecimalAndUpperCaseHex)
{
    const QString text = GError::formatSystemError(1155);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nDec: 1155\tHex: 483"))) << text.toStdString();
}
