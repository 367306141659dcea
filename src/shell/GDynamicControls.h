#pragma once

#include <QString>
#include <functional>

class QWidget;

// The controls the main window adds at run time, made by their class id
// ("Pondril.UStartHerePanel"). A subsystem registers the maker of its panel;
// a later registration of the same id replaces the earlier one.
namespace GDynamicControls {

using Maker = std::function<QWidget*(QWidget* parent)>;

void registerControl(const QString& typeName, Maker maker);
bool isRegistered(const QString& typeName);
// A new control of that kind, or none for an id nobody registered.
QWidget* make(const QString& typeName, QWidget* parent);

} // namespace GDynamicControls
