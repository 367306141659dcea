#include "editor/CBaseTextLink.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "editor/ITextProcessor.h"

namespace {
constexpr qint32 LinkBlue = 16711680;
}

QString CBaseTextLink::toString()
{
    const QByteArray module = className().toLatin1();
    return guarded(module.constData(), "ITextLink_toString", QString(), [&] {
        const QString base = QStringLiteral("|CBaseTextLink|") + m_localizer + QLatin1Char('|') + Name()
            + QLatin1Char('|') + Help();
        if (className() == QLatin1String("CBaseTextLink"))
            return base;
        // The base form split as the string class splits it (an empty first and an
        // empty last piece dropped), its first piece replaced by the kind's name.
        const auto pieces = CString(base).Parse(QStringLiteral("|"));
        QStringList parts;
        for (int i = 1; i <= pieces->Count(); ++i)
            parts << pieces->Item(i);
        if (!parts.isEmpty())
            parts[0] = className();
        return parts.join(QLatin1Char('|'));
    });
}

void CBaseTextLink::activate() {}

void CBaseTextLink::notifyMe(const std::shared_ptr<ITextLinkObserver>& observer)
{
    guarded("CBaseTextLink", "ITextLink_notifyMe", [&] { m_observers.Add(observer); });
}

void CBaseTextLink::Create(ITextProcessor* owner, const QString& aLocalizer, const QString& aName,
                           const QString& aHelpText)
{
    m_owner = owner;
    m_localizer = aLocalizer;
    m_name = aName;
    m_help = aHelpText;
}

std::shared_ptr<ITextLink> CBaseTextLink::copy()
{
    const QByteArray module = className().toLatin1();
    return guarded(module.constData(), "ITextLink_copy", std::shared_ptr<ITextLink>(), [&] {
        auto link = makeSameKind();
        link->Create(m_owner, m_localizer, m_name, m_help);
        for (const auto& observer : m_observers.items())
            link->notifyMe(observer);
        return std::shared_ptr<ITextLink>(link);
    });
}

void CBaseTextLink::insertIntoTextProcessor(ITextProcessor* textProcessor)
{
    guarded("CBaseTextLink", "ITextLink_insertIntoTextProcessor", [&] { formatAsLink(textProcessor); });
}

void CBaseTextLink::formatAsLink(ITextProcessor* textProcessor)
{
    if (!textProcessor)
        return;
    const bool selectionOnly = textProcessor->FormatSelectionOnly();
    textProcessor->setFormatSelectionOnly(true);
    textProcessor->setFontUnderline(1);
    textProcessor->setTextKnowColor(LinkBlue);
    textProcessor->setFormatSelectionOnly(selectionOnly);
}

void CBaseTextLink::tellBefore()
{
    for (const auto& observer : m_observers.items())
        observer->beforeActivate(this);
}

void CBaseTextLink::tellOn()
{
    for (const auto& observer : m_observers.items())
        observer->onActivate(this);
}

void CBaseTextLink::tellAfter()
{
    for (const auto& observer : m_observers.items())
        observer->afterActivate(this);
}
