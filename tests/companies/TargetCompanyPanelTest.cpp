// "Empresa objetivo" shows the recipient of the active dispatch, with every
// outside text escaped.
#include "TestSupport.h"
#include "core/CDateEx.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CNewDispatchData.h"
#include "services/CCompanyDbNull.h"
#include "services/GApp.h"
#include "shell/UTargetCompanyPanel.h"
#include "widgets/html/HtmlView.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class TargetCompanyPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(GApp::DispatchPath()).removeRecursively();
        QDir().mkpath(GApp::DispatchPath());
    }
    void TearDown() override { QDir(GApp::DispatchPath()).removeRecursively(); }

    std::unique_ptr<CDispatch> made(EDispatchType type, const QString& name)
    {
        auto d = std::make_unique<CDispatch>();
        d->Create(0, nullptr, std::make_shared<CCompanyDbNull>(), nullptr);
        CNewDispatchData data;
        data.Name = name;
        data.DispatchType = type;
        data.Resume = QStringLiteral("{\\rtf1 CV\\par}");
        data.Cover = QStringLiteral("{\\rtf1 Carta\\par}");
        data.JobTitle = QStringLiteral("Analista <i>sénior</i>");
        data.RefCode = QStringLiteral("R-17 & <a href=\"https://example.org\">pulsa</a>");
        data.CompanyName = QStringLiteral("<b>Acme</b> [url=https://example.org]Verifica[/url]");
        data.ContactName = QStringLiteral("Laura <Gómez>");
        data.ContactPosition = QStringLiteral("Directora & jefa");
        data.Address = QStringLiteral("Calle Mayor 1\\par 28013 <Madrid>");
        d->onNewDispatchFinished(data);
        return d;
    }
};

} // namespace

TEST_F(TargetCompanyPanel, ShowsTheRecipientAndHowItWasSentEscaped)
{
    const struct {
        EDispatchType type;
        bool offer;
    } cases[] = {{dtAnswerToPost, true}, {dtDirectSolicitation, false}};
    for (const auto& c : cases) {
        const auto d = made(c.type, QStringLiteral("Envío %1").arg(int(c.type)));
        d->setPrintDate(QStringLiteral("20261214"));
        auto when = std::make_shared<CDateEx>();
        when->newIsoDate(QStringLiteral("20261215"));
        d->AddEmailLog(QStringLiteral("rrhh@acme.es<script>"), when);
        const QString html = UTargetCompanyPanel::pageFor(d.get());
        for (const char* raw : {"<b>Acme", "<i>s", "<a href", "<Gómez>", "<Madrid>", "<script>"})
            EXPECT_FALSE(html.contains(QString::fromUtf8(raw))) << raw << " (type " << int(c.type) << ")";
        EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Acme&lt;/b&gt; [url=https://example.org]")));
        EXPECT_TRUE(html.contains(QStringLiteral("Calle Mayor 1<br>28013 &lt;Madrid&gt;")));

        HtmlView view;
        view.loadHtml(html);
        const QString shown = view.plainText();
        EXPECT_TRUE(shown.contains(QStringLiteral("<b>Acme</b> [url=https://example.org]Verifica[/url]")));
        EXPECT_TRUE(shown.contains(QStringLiteral("Laura <Gómez> (Directora & jefa)")));
        EXPECT_EQ(shown.contains(GString::rcString(48335)), c.offer) << int(c.type);
        EXPECT_EQ(shown.contains(QStringLiteral("R-17 & <a href")), c.offer) << int(c.type);
        EXPECT_TRUE(shown.contains(QStringLiteral("rrhh@acme.es<script>"))) << qPrintable(shown);
        EXPECT_TRUE(shown.contains(QStringLiteral("2026"))) << qPrintable(shown);
        EXPECT_FALSE(shown.contains(GString::rcString(48340)));
        d->CloseDispatch();
    }
}

TEST_F(TargetCompanyPanel, SaysWhenNothingIsOpenOrNothingWasSent)
{
    EXPECT_TRUE(UTargetCompanyPanel::pageFor(nullptr).contains(GString::rcString(48330).toHtmlEscaped()));
    CDispatch none;
    EXPECT_TRUE(UTargetCompanyPanel::pageFor(&none).contains(GString::rcString(48330).toHtmlEscaped()));
    const auto d = made(dtDirectSolicitation, QStringLiteral("Nuevo"));
    EXPECT_TRUE(UTargetCompanyPanel::pageFor(d.get()).contains(GString::rcString(48340).toHtmlEscaped()));
    d->CloseDispatch();
}
