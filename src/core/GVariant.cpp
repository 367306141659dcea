/*
 * Builds and tells apart the kinds of value a QVariant carries here, going by the stored type and
 * never by whether the content could be converted. Text such as "12" is therefore not a number.
 */
#include "core/GVariant.h"

#include <QDate>
#include <QDateTime>

namespace GVariant {

QVariant Empty() { return {}; }
// A valid variant that holds a null pointer, so isEmpty is False for it; Empty is the invalid
// variant.
QVariant Null() { return QVariant::fromValue(nullptr); }
QVariant Error(int code) { return QVariant::fromValue(VariantError{code}); }

bool isEmpty(const QVariant& v) { return !v.isValid(); }
bool isNull(const QVariant& v) { return v.metaType().id() == QMetaType::Nullptr; }
bool isError(const QVariant& v) { return v.metaType() == QMetaType::fromType<VariantError>(); }
bool isObject(const QVariant& v) { return v.metaType() == QMetaType::fromType<ObjectRef>(); }
bool isArray(const QVariant& v) { return v.metaType().id() == QMetaType::QVariantList; }
bool isText(const QVariant& v) { return v.metaType().id() == QMetaType::QString; }
bool isBoolean(const QVariant& v) { return v.metaType().id() == QMetaType::Bool; }

bool isDate(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime;
}

bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Float: case QMetaType::Double: case QMetaType::UChar: case QMetaType::Char:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

// Narrower than isNumber: unsigned, long and 64-bit integers give False.
bool isWholeOrFloating(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Short: case QMetaType::Int: case QMetaType::Float: case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QVariant fromObject(const ObjectRef& object)
{
    // A null reference becomes Empty, so isObject is True only for variants made here from a real
    // object.
    if (!object)
        return {};
    return QVariant::fromValue(object);
}

ObjectRef toObjectRef(const QVariant& v)
{
    if (!isObject(v))
        return nullptr;
    return v.value<ObjectRef>();
}

// The pointer owns nothing: it is good only while v or another reference keeps the object.
const IObject* identity(const QVariant& v) { return toObjectRef(v).get(); }

QVariant array(const QVariantList& items)
{
    // An empty list becomes Empty too, and isArray is then False.
    if (items.isEmpty())
        return {};
    return QVariant(items);
}

QVariantList elements(const QVariant& v)
{
    if (!isArray(v))
        return {};
    return v.toList();
}

// Three elements give 2; a value that is no array gives -1, so a loop from 0 up to it does not
// run.
int ubound(const QVariant& v) { return static_cast<int>(elements(v).size()) - 1; }

} // namespace GVariant
