/*
 * Tests what the program finds out about its surroundings and how it tells the user: the system
 * report, Windows version codes, the country, missing components, printer errors and sounds. Much
 * of this rests on state shared by the whole process, such as environment variables, the user
 * locale, the preset modal answer and the "never again" marks. The tests therefore set that state
 * first and put it back afterwards. Where a failure is expected or ruled out, a report recorder
 * shows whether one was filed.
 */
#include "core/GString.h"
#include "dialogs/CMissingComponent.h"
#include "dialogs/GMissingComponents.h"
#include "services/CSystemInfo.h"
#include "services/GApp.h"
#include "services/GLocation.h"
#include "services/GPrinter.h"
#include "services/GSound.h"
#include "services/GWindowsVersion.h"

#include "TestSupport.h"

#include "core/GLocale.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <gtest/gtest.h>

TEST(CSystemInfo, TheReportTellsAboutTheMachineAndNothingPersonal)
{
    // The variable changes the report, so a value left in the environment must not reach the first
    // half of the test.
    qunsetenv("BRANDELMOSQUIN_DEVELOPER");
    const QString report = CSystemInfo().Report();
    // Spanish headings, the product's own name, no internal name.
    EXPECT_TRUE(report.startsWith(QStringLiteral("Fecha del informe: ")));
    for (const char* block : {"\r\nPrograma\r\n", "\r\nSistema operativo\r\n", "\r\nConfiguración regional\r\n",
                              "\r\nMemoria\r\n", "\r\nProcesador\r\n", "\r\nPantalla\r\n"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(block))) << block;
    // Each line's value starts in one column after its dotted name.
    for (const char* line : {"\r\n   Nombre\\.{2,}Brandelmosquin\r\n", "\r\n   Versión\\.{2,}4\\.1\\.0\r\n",
                             "\r\n   Memoria física\\.{2,}[0-9,]+K\r\n", "\r\n   Ejecutable\\.{2,}\\S+\r\n"})
        EXPECT_TRUE(report.contains(QRegularExpression(QString::fromUtf8(line)))) << line;
    QRegularExpression dotted(QStringLiteral("^(   [^.]+\\.{2,})"), QRegularExpression::MultilineOption);
    for (auto it = dotted.globalMatch(report); it.hasNext();) {
        const QString name = it.next().captured(1);
        // Three blanks, the name and its dots fill 28 characters, so the value starts at the 29th:
        // "   Nombre" takes 9 and gets 19 dots.
        EXPECT_EQ(name.size(), 28) << name.toStdString();
    }
    for (const char* english : {"Report", "Application", "Title", "Pondril", "Memory", "Screen", "Locale", "OLE"})
        EXPECT_FALSE(report.contains(QString::fromLatin1(english))) << english;
    const QString host = QSysInfo::machineHostName();
    // A name of one or two letters could turn up inside an ordinary word, so it is not searched
    // for.
    if (host.size() > 2) {
        EXPECT_FALSE(report.contains(host, Qt::CaseInsensitive)) << host.toStdString();
    }
    const QString user = qEnvironmentVariable("USER");
    if (user.size() > 2) {
        EXPECT_FALSE(report.contains(user)) << user.toStdString();
    }
    EXPECT_FALSE(report.contains(QDir::homePath()));
    EXPECT_FALSE(report.contains(QStringLiteral("Processes Running")));
    EXPECT_FALSE(report.contains(QStringLiteral("Process ID")));
    EXPECT_FALSE(report.contains(QStringLiteral("Drive")));

    qputenv("BRANDELMOSQUIN_DEVELOPER", "1");
    // With the variable set, the line with the program's path, which the first report had, is
    // gone.
    EXPECT_FALSE(CSystemInfo().Report().contains(QStringLiteral("Ejecutable")));
    qunsetenv("BRANDELMOSQUIN_DEVELOPER");
}

TEST(GWindowsVersion, CodesOfTheVersionRecords)
{
    struct Case { int platform, major, minor; qint32 code; };
    // The platform counts as well as the number: 6.0 is code 0 on platform 2 but code 7 on
    // platform 0. Code 7 is also the answer for numbers that fit no entry, such as 10.0 on
    // platform 2 or 4.50 on platform 1.
    const Case cases[] = {
        {2, 6, 2, 0}, {2, 6, 0, 0}, {2, 5, 1, 1}, {2, 5, 2, 2}, {2, 5, 0, 3}, {2, 4, 0, 4},
        {2, 10, 0, 7}, {1, 4, 10, 5}, {1, 4, 90, 6}, {1, 4, 50, 7}, {0, 6, 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GWindowsVersion::codeFor(c.platform, c.major, c.minor), c.code)
            << c.platform << " " << c.major << "." << c.minor;
    EXPECT_EQ(GWindowsVersion::Version(), GWindowsVersion::UnknownWindows);
    EXPECT_FALSE(GWindowsVersion::isXPorBetter());
    EXPECT_EQ(CSystemInfo().WindowsVersion(), QStringLiteral("Unknown Windows Version"));
}

TEST(GLocation, CountryIndexesByGeographicalId)
{
    struct Case { const char* geoId; qint32 index; };
    // The index is a place in a list and not the identifier itself: "5" gives 3 and "244" gives
    // 191. Identifiers without a country, here "270" and "1", give 260.
    const Case cases[] = {
        {"2", 0}, {"3", 1}, {"5", 3}, {"244", 191}, {"217", 168}, {"15126", 256}, {"19618", 257},
        {"21242", 258}, {"7299303", 259}, {"270", 260}, {"1", 260},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GLocation::convertCodeToLocation(QString::fromLatin1(c.geoId)), c.index) << c.geoId;

    TestSupport::ReportRecorder recorder;
    // Text that is not a number gives the same 260, but it also files a report.
    EXPECT_EQ(GLocation::convertCodeToLocation(QStringLiteral("España")), 260);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GLocation"), QStringLiteral("convertCodeToLocation")));
}

TEST(GLocation, TheUsersCountryComesFromTheLocale)
{
    struct Case { const char* locale; qint32 index; bool inTheUS; };
    // The indexes agree with the table above: en_US gives 191 like "244", es_ES 168 like "217".
    // Puerto Rico has an index of its own and still counts as in the US.
    const Case cases[] = {
        {"en_US", 191, true}, {"es_ES", 168, false}, {"es_PR", 154, true}, {"pt_BR", 26, false},
    };
    for (const Case& c : cases) {
        GLocale::setUserLocale(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(GLocation::getLocation(), c.index) << c.locale;
        EXPECT_EQ(GLocation::isInTheUS(), c.inTheUS) << c.locale;
    }
    // The locale was set for the whole process, so later tests need it put back.
    GLocale::resetUserLocale();
}

TEST(CMissingComponent, TheTickedBoxSilencesTheComponent)
{
    GAppTesting::resetState();
    CMissingComponent component;
    // The last argument is the component's number, under which the "never again" mark is kept and
    // asked for below.
    component.Create(QStringLiteral("Brandelmosquin"), QStringLiteral("Falta"), QStringLiteral("Mensaje"),
                     QStringLiteral("Descárgalo"), QStringLiteral("https://example.com/lector"), 1);
    QDialog* dialog = component.dialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Brandelmosquin"));
    EXPECT_EQ(dialog->findChild<QCheckBox*>()->text(), GString::rcString(8150));

    TestSupport::openedUrls().clear();
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("Descárgalo")))
            emit label->linkActivated(QStringLiteral("#"));
    ASSERT_EQ(TestSupport::openedUrls().size(), 1u);
    EXPECT_EQ(TestSupport::openedUrls()[0], QUrl(QStringLiteral("https://example.com/lector")));

    EXPECT_FALSE(GApp::neverAgain(1));
    dialog->findChild<QCheckBox*>()->setChecked(true);
    dialog->findChild<QPushButton*>()->click();
    EXPECT_TRUE(GApp::neverAgain(1));
    // The mark belongs to one component: number 1 is silenced and number 0 is not.
    EXPECT_FALSE(GApp::neverAgain(0));
    GAppTesting::resetState();
}

TEST(GMissingComponents, ThePdfReaderDialogShowsUntilTheUserSaysNoMore)
{
    GAppTesting::resetState();
    // With a PDF program present there is nothing missing to tell about, so the dialog cannot be
    // tested.
    if (!GApp::getPdfEditor().isEmpty())
        GTEST_SKIP() << "this desktop has a PDF reader";
    TestSupport::modalRequests().clear();
    TestSupport::setModalAnswer(1); // closed with "do not tell me again" ticked
    GMissingComponents::checkAcrobat();
    // Put back before the ASSERT, which leaves the test at once when it fails.
    TestSupport::setModalAnswer(0);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("CMissingComponent"));
    EXPECT_EQ(TestSupport::modalRequests()[0].text, GString::rcString(8156));
    EXPECT_TRUE(GApp::neverAgain(1));
    GMissingComponents::checkAcrobat();
    // Still one request: the second check saw the mark and opened no dialog.
    EXPECT_EQ(TestSupport::modalRequests().size(), 1u);
    GAppTesting::resetState();
}

TEST(GPrinter, ThePrinterErrorNamesTheFailure)
{
    TestSupport::modalRequests().clear();
    // The detail passed in goes below the general text of string 7002, with an empty line between
    // them.
    GPrinter::reportPrinterError(QStringLiteral("sin papel"));
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].caption, GString::rcString(7003));
    EXPECT_EQ(TestSupport::modalRequests()[0].text,
              GString::rcString(7002) + QStringLiteral("\r\n\r\nsin papel"));
}

TEST(GSound, WithoutSoundOutputNothingPlaysAndNothingFails)
{
    TestSupport::ReportRecorder recorder;
    for (qint32 id : {204, 206, 208})
        GSound::PlayResSound(id, false);
    // Missing sound is no error: the calls return and file no report.
    EXPECT_TRUE(recorder.reports().empty());
}
