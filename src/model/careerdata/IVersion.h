#pragma once

#include "core/GVariant.h"

#include <QString>
#include <QVariantList>
#include <memory>

class CMap;
class CPersonalInfo;
class IAddressDisplayer;
class IAddressRules;
class IGreeting;
class IHtmlResLoader;
class INameRules;
class INameTitle;
class IPersonalInfoPicker;
class IValueModel;
class IValuePresenter;
class QObject;
class ISelectionTree;
class QWidget;

// The running edition: everything that differs between editions is asked of
// it. Each edition answers what differs in it and forwards the rest to the
// edition it wraps; CBaseVersion gives the default answers. Every member
// answers without raising: a failure is reported and gives the empty answer.
//
// Objects of subsystems that hand out pages, loaders and pickers travel as
// ObjectRef: a page list is a list of CPair (key, page) objects in the order
// the wizard shows them, new objects on every call. Colours are RGB values
// (0xBBGGRR), or system-colour codes (0x80000000 + index).
class IVersion : public virtual IObject {
public:
#define BM_VERSION_MEMBER(type, name, params, args) virtual type name params = 0;
#include "model/careerdata/IVersionMembers.h"
#undef BM_VERSION_MEMBER
};
