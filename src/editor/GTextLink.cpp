/*
 * Makes links by prototype: the first piece of the text picks an entry of a process-wide map, that
 * entry is filled with the owner and the next three pieces, and its copy is returned. Because
 * calls write to the shared prototypes, they must not run at the same time in two threads.
 */
#include "editor/GTextLink.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "editor/CAnchorTextLink.h"
#include "editor/CCodeTextLink.h"
#include "editor/CNullTextLink.h"
#include "editor/CResourceTextLink.h"
#include "editor/CUrlTextLink.h"

#include <QHash>

namespace {

QHash<QString, std::shared_ptr<ITextLink>>& prototypes()
{
    static QHash<QString, std::shared_ptr<ITextLink>> map;
    return map;
}

QStringList pieces(const QString& text)
{
    const auto list = CString(text).Parse(QStringLiteral("|"));
    QStringList out;
    // CString's list counts from 1, so the loop includes Count() itself.
    for (int i = 1; i <= list->Count(); ++i)
        out << list->Item(i);
    return out;
}

} // namespace

namespace GTextLink {

void initMap()
{
    auto& map = prototypes();
    map.clear();
    map.insert(QStringLiteral("CNullTextLink"), std::make_shared<CNullTextLink>());
    // An object of its own, so filling it leaves the owner and localizer of the "CNullTextLink"
    // entry alone.
    map.insert(QStringLiteral("default"), std::make_shared<CNullTextLink>());
    map.insert(QStringLiteral("CUrlTextLink"), std::make_shared<CUrlTextLink>());
    map.insert(QStringLiteral("CResourceTextLink"), std::make_shared<CResourceTextLink>());
    map.insert(QStringLiteral("CAnchorTextLink"), std::make_shared<CAnchorTextLink>());
    map.insert(QStringLiteral("CCodeTextLink"), std::make_shared<CCodeTextLink>());
    map.insert(QStringLiteral("CBaseTextLink"), std::make_shared<CBaseTextLink>());
}

bool isWellFormed(const QString& text)
{
    return guarded("GTextLink", "isWellFormed", false, [&] {
        const QStringList parts = pieces(text);
        return !parts.isEmpty() && !parts.first().isEmpty();
    });
}

std::shared_ptr<ITextLink> fromString(ITextProcessor* owner, const QString& text)
{
    try {
        if (prototypes().isEmpty())
            initMap();
        auto& map = prototypes();
        if (!isWellFormed(text)) {
            const auto prototype = map.value(QStringLiteral("default"));
            prototype->Create(owner, QString(), QString(), QString());
            return prototype->copy();
        }
        QStringList parts = pieces(text);
        const QString word = parts.takeFirst();
        auto prototype = map.value(word);
        if (!prototype)
            prototype = map.value(QStringLiteral("default"));
        // Pads with empty strings or cuts to exactly three, so at(0) to at(2) exist:
        // "CUrlTextLink|loc" gives "loc", "" and "".
        parts.resize(3);
        prototype->Create(owner, parts.at(0), parts.at(1), parts.at(2));
        return prototype->copy();
    } catch (...) {
        // A failure gives an empty pointer, which is not the null link object that an unknown word
        // gets.
        return {};
    }
}

} // namespace GTextLink
