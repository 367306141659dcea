#include "shell/GDynamicControls.h"

#include <QHash>
#include <QWidget>

namespace {
QHash<QString, GDynamicControls::Maker>& makers()
{
    static QHash<QString, GDynamicControls::Maker> m;
    return m;
}
} // namespace

namespace GDynamicControls {

void registerControl(const QString& typeName, Maker maker) { makers().insert(typeName, std::move(maker)); }

bool isRegistered(const QString& typeName) { return makers().contains(typeName); }

QWidget* make(const QString& typeName, QWidget* parent)
{
    const auto it = makers().constFind(typeName);
    return it == makers().constEnd() ? nullptr : (*it)(parent);
}

} // namespace GDynamicControls
