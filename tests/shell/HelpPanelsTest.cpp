#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "controls/HyperLabel.h"
#include "mail/CDebugInfoSender.h"
#include "widgets/html/HtmlView.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UBrowserPanel.h"
#include "shell/UHelpPanel.h"

#include <gtest/gtest.h>

namespace {

// Answers the modal questions and records what would have been mailed.
struct SupportReportRecorder {
    std::vector<CDebugReport> sent;
    SupportReportRecorder()
    {
        TestSupport::installModalRecorder();
        TestSupport::modalRequests().clear();
        GDebugInfoSender::setMailer([this](const CDebugReport& report) {
            sent.push_back(report);
            return true;
        });
        GDebugInfoSender::setUserSource([] { return std::pair{QStringLiteral("Ana Gil"), QStringLiteral("ana@example.com")}; });
    }
    ~SupportReportRecorder()
    {
        GDebugInfoSender::setMailer({});
        TestSupport::setModalAnswer(0);
        TestSupport::installModalRecorder();
    }
};

} // namespace

TEST(HelpPanels, TheSupportReportLinksAskBeforeSendingAnything)
{
    SpanishMainWindow w;
    auto* help = dynamic_cast<UBrowserPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(7).get());
    ASSERT_NE(help, nullptr);
    UHelpPanel guides;
    guides.Create(ObjectRef(), QStringLiteral("Ayuda"));
    SupportReportRecorder recorder;
    struct Case {
        const char* row;
        std::function<void()> click;
        int answer;
        size_t questions;
        size_t sent;
    };
    const Case cases[] = {
        {"page link, no", [&] { emit help->browser()->HyperlinkClick(QStringLiteral("code:debugInfo")); }, 7, 1, 0},
        {"page link, yes", [&] { emit help->browser()->HyperlinkClick(QStringLiteral("code:debugInfo")); }, 6, 1, 1},
        {"page link in capitals", [&] { emit help->browser()->HyperlinkClick(QStringLiteral("code:DEBUGINFO")); }, 6, 0, 0},
        {"another code link", [&] { emit help->browser()->HyperlinkClick(QStringLiteral("code:debug")); }, 6, 0, 0},
        {"links label, no", [&] { emit guides.hblLinks()->HyperlinkClick(QStringLiteral("senddebuginfo")); }, 7, 1, 0},
        {"links label, yes", [&] { emit guides.hblLinks()->HyperlinkClick(QStringLiteral("senddebuginfo")); }, 6, 1, 1},
        {"guides label, yes", [&] { emit guides.hblHelp()->HyperlinkClick(QStringLiteral("senddebuginfo")); }, 6, 1, 1},
    };
    for (const auto& c : cases) {
        TestSupport::modalRequests().clear();
        recorder.sent.clear();
        TestSupport::setModalAnswer(c.answer);
        c.click();
        EXPECT_EQ(TestSupport::modalRequests().size(), c.questions) << c.row;
        EXPECT_EQ(recorder.sent.size(), c.sent) << c.row;
        if (!recorder.sent.empty()) {
            EXPECT_EQ(recorder.sent.front().subject,
                      QStringLiteral("Información de depuración de Brandelmosquin  Ana Gil  ana@example.com"))
                << c.row;
            EXPECT_TRUE(recorder.sent.front().body.startsWith(QStringLiteral("Ana Gil\r\n\r\n"))) << c.row;
        }
    }
}

TEST(HelpPanels, TheGuideLinksSwitchTheViewAndTheTipLinkShowsTheNextTip)
{
    SpanishMainWindow w;
    GApp::setLastTip(5);
    UHelpPanel guides;
    guides.Create(ObjectRef(), QStringLiteral("Ayuda"));
    EXPECT_EQ(guides.hblTips()->HeaderCaption(), QStringLiteral("Truco del día"));
    const QString first = guides.hblTips()->Caption();
    EXPECT_TRUE(first.contains(QStringLiteral("Adapta cada currículo"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("[url=nexttip]")));
    emit guides.hblTips()->HyperlinkClick(QStringLiteral("nexttip"));
    EXPECT_TRUE(guides.hblTips()->Caption().contains(QStringLiteral("[b]Antonio Machado[/b]")));
    EXPECT_EQ(GApp::LastTip(), 7) << "shown 5, then 6";

    const std::pair<const char*, qint32> guidesTable[] = {{"whatiscareerlog", 10}, {"fillincareerlog", 11},
                                                          {"createresume", 12},    {"editresume", 13},
                                                          {"answer", 14},          {"upload", 15},
                                                          {"search", 16}};
    for (const auto& [link, state] : guidesTable) {
        w.presenter->setState(6);
        emit guides.hblHelp()->HyperlinkClick(QString::fromLatin1(link));
        EXPECT_EQ(w.presenter->State(), state) << link;
    }
    w.presenter->setState(6);
    emit guides.hblHelp()->HyperlinkClick(QStringLiteral("unknown"));
    EXPECT_EQ(w.presenter->State(), 6);

    TestSupport::installUrlRecorder();
    TestSupport::openedUrls().clear();
    emit guides.hblLinks()->HyperlinkClick(QStringLiteral("https://www.pondril.example/brandelmosquin/encuesta-salarial"));
    EXPECT_EQ(TestSupport::openedUrls().size(), 1u);
}
