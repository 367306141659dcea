#include "model/dispatches/CEmailLog.h"

#include "core/CDateEx.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"

namespace {

// A recipient is stored inside one subfield of a comma-separated list, so the
// three characters that would end it early (and the escape's own sign) are
// written as %XX. Texts without them, as every older log holds, are unchanged.
QString escapeRecipient(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u',')
            out += QStringLiteral("%2C");
        else if (c == u'^')
            out += QStringLiteral("%5E");
        else
            out += c;
    }
    return out;
}

QString unescapeRecipient(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString code = text.mid(i, 3).toUpper();
        if (code == QLatin1String("%25") || code == QLatin1String("%2C") || code == QLatin1String("%5E")) {
            out += code == QLatin1String("%25") ? u'%' : code == QLatin1String("%2C") ? u',' : u'^';
            i += 2;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

} // namespace

CEmailLog::CEmailLog() : m_when(std::make_shared<CDateEx>()) {}

CEmailLog::~CEmailLog() = default;

void CEmailLog::Create(const QString& Recipient, const std::shared_ptr<IDateEx>& When)
{
    guarded("CEmailLog", "Create", [&] {
        m_recipient = Recipient;
        m_when = When ? When : std::make_shared<CDateEx>();
    });
}

QString CEmailLog::IsisRepresentation() const
{
    return guarded("CEmailLog", "IsisRepresentation", QString(), [&] {
        return QStringLiteral("^r") + escapeRecipient(m_recipient) + QStringLiteral("^d") + m_when->ISODateFormat();
    });
}

void CEmailLog::LoadFromIsisRepresentation(const QString& IsisString)
{
    guarded("CEmailLog", "LoadFromIsisRepresentation", [&] {
        const CString field(IsisString);
        m_recipient = unescapeRecipient(field.SubField(QStringLiteral("r")));
        const QString day = field.SubField(QStringLiteral("d"));
        auto when = std::make_shared<CDateEx>();
        if (day.size() == 8)
            when->newIsoDate(day);
        m_when = when;
    });
}
