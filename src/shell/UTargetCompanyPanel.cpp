#include "shell/UTargetCompanyPanel.h"

#include "core/CDateEx.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "model/dispatches/CEmailLog.h"
#include "model/dispatches/CEmailLogs.h"
#include "shell/GDynamicControls.h"
#include "widgets/html/CPictureTableLoader.h"
#include "widgets/html/HtmlView.h"

namespace {

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// A stored address keeps its line breaks as "\par ".
QString addressLines(const QString& address)
{
    QStringList lines;
    for (QString line : QString(address).replace(QStringLiteral("\\par "), QStringLiteral("\n")).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << escaped(line.trimmed());
    return lines.join(QStringLiteral("<br>"));
}

QString longDate(const QString& yyyymmdd)
{
    CDateEx date;
    date.newIsoDate(yyyymmdd);
    return yyyymmdd.size() == 8 && date.asDate().isValid() ? date.LongDateFormat() : yyyymmdd;
}

QString row(int labelId, const QString& html)
{
    return QStringLiteral("<tr><td class=\"label\" valign=\"top\">") + escaped(GString::rcString(labelId))
        + QStringLiteral("</td><td valign=\"top\">") + html + QStringLiteral("</td></tr>\n");
}

QString replaced(int id, const QString& argument1, const QString& argument2 = {})
{
    QString text = GString::rcString(id);
    text.replace(QStringLiteral("%1"), QStringLiteral("\x01")).replace(QStringLiteral("%2"), QStringLiteral("\x02"));
    text = escaped(text);
    return text.replace(QLatin1Char('\x01'), argument1).replace(QLatin1Char('\x02'), argument2);
}

} // namespace

UTargetCompanyPanel::UTargetCompanyPanel(QWidget* parent) : UHtmlPanel("UTargetCompanyPanel", parent)
{
    setLoader(std::make_shared<CPictureTableLoader>(
        "UTargetCompanyPanel", CPictureTableLoader::Table{{QStringLiteral("1.gif"), 361},
                                                         {QStringLiteral("2.gif"), 362},
                                                         {QStringLiteral("bg002.gif"), 354},
                                                         {QStringLiteral("gradienth.gif"), 351},
                                                         {QStringLiteral("resume.png"), 365},
                                                         {QStringLiteral("company.png"), 368},
                                                         {QStringLiteral("contactPerson.png"), 369}}));
}

void UTargetCompanyPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded(m_className, "IPanel_Create", [&] {
        m_model = model;
        initCaption(caption);
        m_dispatches = follow(this, model, [this] { refresh(); });
        refresh();
    });
}

CDispatchesModel* UTargetCompanyPanel::follow(QObject* receiver, const ObjectRef& model,
                                              const std::function<void()>& refresh)
{
    auto* dispatches = dynamic_cast<CDispatchesModel*>(model.get());
    if (!dispatches)
        return nullptr;
    for (auto signal : {&CDispatchesModel::Created, &CDispatchesModel::Opened, &CDispatchesModel::Terminated,
                        &CDispatchesModel::SavedAs, &CDispatchesModel::FinishedPrinting, &CDispatchesModel::ExternalChange,
                        &CDispatchesModel::AddressListChanged})
        QObject::connect(dispatches, signal, receiver, refresh);
    QObject::connect(dispatches, &CDispatchesModel::CompanyChanged, receiver, refresh);
    return dispatches;
}

void UTargetCompanyPanel::refresh()
{
    whenSeen("page", [this] {
        guarded(m_className, "GuiUpdate", [&] {
            browser()->loadHtml(pageFor(m_dispatches ? m_dispatches->Active() : nullptr));
        });
    });
}

QString UTargetCompanyPanel::pageFor(const CDispatch* d)
{
    QString body;
    if (!d || d->DispatchType() == dtNone) {
        body = QStringLiteral("<p>") + escaped(GString::rcString(48330)) + QStringLiteral("</p>");
    } else {
        QString rows;
        const QString company = d->DispatchType() == dtDatabase ? d->CurrentName() : d->CompanyName();
        rows += row(48331, QStringLiteral("<b>") + escaped(company.trimmed()) + QStringLiteral("</b>"));
        QString contact = escaped(d->ContactName().trimmed());
        if (!d->ContactPosition().trimmed().isEmpty())
            contact += (contact.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("(")
                + escaped(d->ContactPosition().trimmed()) + QStringLiteral(")");
        if (!contact.isEmpty())
            rows += row(48332, contact);
        if (!addressLines(d->Address()).isEmpty())
            rows += row(48333, addressLines(d->Address()));
        if (!d->JobTitle().trimmed().isEmpty())
            rows += row(48334, escaped(d->JobTitle().trimmed()));
        if (!d->ReferenceCode().trimmed().isEmpty())
            rows += row(48335, escaped(d->ReferenceCode().trimmed()));
        if (!d->PostedIn().trimmed().isEmpty())
            rows += row(48336, escaped(d->PostedIn().trimmed()));
        // When and how it went: the print, then every e-mail in the order sent.
        QStringList sent;
        if (!d->PrintDate().trimmed().isEmpty())
            sent << replaced(48338, escaped(longDate(d->PrintDate().trimmed())));
        for (const auto& mail : d->EmailLogs()->NewEnum()) {
            const auto when = mail->When();
            sent << replaced(48339, escaped(mail->Recipient()), escaped(when ? when->LongDateFormat() : QString()));
        }
        if (sent.isEmpty())
            sent << escaped(GString::rcString(48340));
        rows += row(48337, sent.join(QStringLiteral("<br>")));
        body = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"6\">\n") + rows + QStringLiteral("</table>");
    }
    return QStringLiteral(
               "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
               "<style type=\"text/css\">"
               "body { background-image: url(bg002.gif); font-family: Verdana, \"DejaVu Sans\", sans-serif; "
               "font-size: 10pt; color: #333333; }"
               "table.banner { background-image: url(gradienth.gif); }"
               "td.banner { color: #ffffff; padding: 12px 18px; }"
               "h1 { font-size: 16pt; font-weight: bold; margin: 0px; }"
               "td.label { color: #2f5597; font-weight: bold; white-space: nowrap; }"
               "</style></head><body>"
               "<table class=\"banner\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td class=\"banner\"><h1>")
        + escaped(GString::rcString(40065))
        + QStringLiteral("</h1></td></tr></table>\n<table cellspacing=\"14\" cellpadding=\"0\"><tr>"
                         "<td valign=\"top\"><img src=\"company.png\" width=\"64\" height=\"64\"></td><td valign=\"top\">")
        + body + QStringLiteral("</td></tr></table></body></html>");
}

void UTargetCompanyPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UTargetCompanyPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UTargetCompanyPanel(parent); });
}
