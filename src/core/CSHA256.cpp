/*
 * Hashes a text after reducing it to one byte per character.
 */
#include "core/CSHA256.h"

#include <QByteArray>
#include <QCryptographicHash>

QString CSHA256::SHA256(const QString& sMessage) const
{
    QByteArray bytes;
    bytes.reserve(sMessage.size());
    // For example, U+00E9 gives the byte E9 and U+0141 gives 41.
    for (QChar c : sMessage)
        bytes.append(static_cast<char>(c.unicode() & 0xFFu));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}
