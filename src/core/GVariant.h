#pragma once

#include <QVariant>
#include <QVariantList>
#include <memory>

// Base of every object that can travel inside a Variant. Interfaces and classes
// that the design passes around as objects derive from it virtually, so one
// object implementing several interfaces still has one identity.
class IObject {
public:
    virtual ~IObject() = default;
};
using ObjectRef = std::shared_ptr<IObject>;

// The design's Error value (a Variant of error kind), carrying its code.
struct VariantError {
    int code = 0;
    bool operator==(const VariantError&) const = default;
};

Q_DECLARE_METATYPE(VariantError)
Q_DECLARE_METATYPE(ObjectRef)

// Variants are QVariant. Empty is an invalid QVariant, Null holds nullptr,
// Error holds a VariantError, objects are held as ObjectRef, arrays as
// QVariantList counted from 0 (Empty when they would have no element).
namespace GVariant {

QVariant Empty();
QVariant Null();
QVariant Error(int code = 0);

bool isEmpty(const QVariant& v);
bool isNull(const QVariant& v);
bool isError(const QVariant& v);
bool isObject(const QVariant& v);
bool isArray(const QVariant& v);
bool isText(const QVariant& v);
bool isBoolean(const QVariant& v);
bool isDate(const QVariant& v);
// Whole or floating numbers (not Booleans, not texts that read as numbers).
bool isNumber(const QVariant& v);
// The design's 16/32-bit whole numbers and single/double floating numbers.
bool isWholeOrFloating(const QVariant& v);

QVariant fromObject(const ObjectRef& object);
template <class T>
QVariant fromObject(const std::shared_ptr<T>& object)
{
    return fromObject(std::static_pointer_cast<IObject>(object));
}
ObjectRef toObjectRef(const QVariant& v);
template <class T>
std::shared_ptr<T> toObject(const QVariant& v)
{
    return std::dynamic_pointer_cast<T>(toObjectRef(v));
}
// The identity of the object a Variant holds; nullptr for anything else.
const IObject* identity(const QVariant& v);

// An array counted from 0; Empty when the list has no element.
QVariant array(const QVariantList& items);
// The elements of an array; an empty list for Empty or a non-array.
QVariantList elements(const QVariant& v);
// The upper bound of an array: -1 for Empty or a non-array.
int ubound(const QVariant& v);

} // namespace GVariant
