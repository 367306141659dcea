#include "DevtoolsFixture.h"
#include "TestSupport.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "devtools/FPuntaPala.h"
#include "devtools/GDevTools.h"
#include "devtools/UMultiUserPanel.h"
#include "widgets/html/HtmlView.h"
#include "services/GApp.h"
#include "shell/UCareerLogPanel.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

QString shownText(UMultiUserPanel& panel)
{
    const auto* view = panel.currentCareerLog()->findChild<QTextBrowser*>();
    return view ? view->toPlainText() : QString();
}

} // namespace

TEST(UMultiUserPanel, ListsTheUserFoldersOnceAndSwitchesTheCareerLog)
{
    DevtoolsFixture fixture;
    QDir(GApp::MultipleCareerLogPath()).mkpath(QStringLiteral(".hidden"));
    const auto careerLogs = GDevTools::loadDemoCareerLogs();
    QWidget container;
    container.resize(1000, 700);
    UMultiUserPanel panel(&container);
    panel.Create(careerLogs, QStringLiteral("Bitácoras"));
    container.show();
    panel.attach(&container);
    panel.attach(&container);
    EXPECT_EQ(lines(panel.lstCareerLogs()), QStringList({"andres", "carmen", "daniel", "marta"}));
    EXPECT_EQ(panel.geometry(), QRect(0, 0, 1000, 700));
    // The list marks the user whose career log is shown, from the start.
    ASSERT_TRUE(careerLogs->getActive());
    ASSERT_TRUE(panel.lstCareerLogs()->currentItem());
    EXPECT_EQ(panel.lstCareerLogs()->currentItem()->text(),
              QFileInfo(careerLogs->getActive()->FullPathToMst()).dir().dirName());

    struct Case { const char* folder; const char* name; };
    for (const Case& c : {Case{"daniel", "Daniel Ortega Ruiz"}, Case{"marta", "Marta Gil Serrano"},
                          Case{"andres", "Andrés Molina Cano"}}) {
        SCOPED_TRACE(c.folder);
        const auto items = panel.lstCareerLogs()->findItems(QString::fromLatin1(c.folder), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        emit panel.lstCareerLogs()->itemClicked(items.first());
        TestSupport::settleEvents();
        ASSERT_TRUE(careerLogs->getActive());
        EXPECT_EQ(QFileInfo(careerLogs->getActive()->FullPathToMst()).dir().dirName(), QString::fromLatin1(c.folder));
        EXPECT_TRUE(careerLogs->getFirstOcc(10).contains(QString::fromUtf8(c.name).section(' ', 0, 0)));
        EXPECT_TRUE(shownText(panel).contains(QString::fromUtf8(c.name).section(' ', 1)))
            << shownText(panel).left(300).toStdString();
    }
    // A folder the career logs do not hold changes nothing.
    TestSupport::ReportRecorder reports;
    panel.switchTo(QStringLiteral("nadie"));
    EXPECT_EQ(QFileInfo(careerLogs->getActive()->FullPathToMst()).dir().dirName(), QStringLiteral("andres"));
}

TEST(UMultiUserPanel, OpensTheGeneratorOnTheActiveCareerLog)
{
    DevtoolsFixture fixture;
    const auto careerLogs = GDevTools::loadDemoCareerLogs();
    QWidget container;
    UMultiUserPanel panel(&container);
    panel.Create(careerLogs, QStringLiteral("Bitácoras"));
    panel.attach(&container);
    panel.switchTo(QStringLiteral("carmen"));
    QWidget* opened = panel.openPuntaPala();
    auto* generator = qobject_cast<FPuntaPala*>(opened);
    ASSERT_TRUE(generator);
    EXPECT_FALSE(generator->isModal());
    EXPECT_EQ(generator->DefaultMst(), fixture.demoMst(QStringLiteral("carmen")));
    EXPECT_EQ(generator->windowTitle(), QStringLiteral("Generador de currículos en serie"));
    generator->close();
}
