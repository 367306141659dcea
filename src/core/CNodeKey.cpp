#include "core/CNodeKey.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GLocale.h"
#include "core/GMath.h"
#include "core/GVariant.h"

#include <QDate>
#include <QDateTime>
#include <charconv>

namespace {

// Shortest text that reads back as the same number, with "." as the decimal
// point on every machine (10.0 gives "10", like the whole number 10).
template <class Real>
QString realText(Real value)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

QString numberText(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
        return realText(v.toFloat());
    case QMetaType::Double:
        return realText(v.toDouble());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt:
        return QString::number(v.toULongLong());
    default:
        return QString::number(v.toLongLong());
    }
}

// A date in ISO form; the time only when the value has one.
QString dateText(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    const QDateTime dt = v.toDateTime();
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(Qt::ISODate);
    return dt.date().toString(Qt::ISODate) + QLatin1Char('T') + dt.time().toString(Qt::ISODate);
}

// The key text, first matching rule wins. Texts read as dates or numbers by the
// fixed rules of GLocale::readsAsDate and GMath::readsAsNumber, never by the
// machine's locale, so a key means the same everywhere.
QString asString(const QVariant& key)
{
    if (GVariant::isObject(key))
        return QStringLiteral("p")
            + QString::number(reinterpret_cast<qintptr>(GVariant::identity(key)));
    const bool text = GVariant::isText(key);
    if (GVariant::isDate(key))
        return QStringLiteral("d") + dateText(key);
    if (text && GLocale::readsAsDate(key.toString()))
        return QStringLiteral("d") + key.toString();
    if (GVariant::isNumber(key) || GVariant::isBoolean(key))
        return QStringLiteral("l") + numberText(key);
    if (text && GMath::readsAsNumber(key.toString()))
        return QStringLiteral("l") + key.toString();
    if (text)
        return QStringLiteral("s") + key.toString();
    if (GVariant::isEmpty(key))
        return QStringLiteral("{a20bbe50-4644-11da-94ff-00e08161165f}");
    if (GVariant::isNull(key))
        return QStringLiteral("{d2214b6e-4644-11da-94ff-00e08161165f}");
    if (GVariant::isError(key))
        return QStringLiteral("{f7077052-4644-11da-94ff-00e08161165f}");
    raiseError(static_cast<qint32>(0x80040202u), QStringLiteral("asString"),
               QStringLiteral("Wrong type of key! Keys can only be Variants, numbers, strings, "
                              "objects and dates. Not %1")
                   .arg(QString::fromLatin1(key.typeName())));
}

} // namespace

void CNodeKey::Create(const QVariant& aKey)
{
    m_key = aKey;
    m_text = guarded("CNodeKey", "asString", QString(), [&] { return asString(aKey); });
}

int CNodeKey::compareTo(const CNodeKey& anotherKey) const
{
    const int c = QString::compare(m_text, anotherKey.m_text, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool CNodeKey::isSupportedKey(const QVariant& aKey)
{
    return GVariant::isObject(aKey) || GVariant::isDate(aKey) || GVariant::isNumber(aKey)
        || GVariant::isBoolean(aKey) || GVariant::isText(aKey) || GVariant::isEmpty(aKey)
        || GVariant::isNull(aKey) || GVariant::isError(aKey);
}
