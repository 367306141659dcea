#pragma once

#include "core/CStringList.h"

#include <QString>
#include <QStringList>
#include <memory>

// Field-update commands written out by hand, for fixtures that bypass the
// career-log database.
namespace IsisCommands {

inline const QString section = QStringLiteral("\u00A7");

// "a" + tag + "§" + text + "§": one occurrence added, the text as it stands.
inline QString add(int tag, const QString& text)
{
    return QLatin1Char('a') + QString::number(tag) + section + text + section;
}

} // namespace IsisCommands

inline std::shared_ptr<CStringList> listOf(const QStringList& items)
{
    auto list = std::make_shared<CStringList>();
    for (const QString& item : items)
        list->AddTail(item);
    return list;
}
