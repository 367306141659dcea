/*
 * Reads a binary file front to back as little-endian numbers and length-prefixed texts. Create
 * must come first; each getter then takes its bytes through read, which moves the shared file
 * position, so calls must follow the order in which the values were written.
 */
#include "core/CDeserializer.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

CDeserializer::CDeserializer() = default;

CDeserializer::~CDeserializer() = default;

void CDeserializer::Create(const QString& sFilePath)
{
    guarded("CDeserializer", "Create", [&] {
        // Dropped before the open, so after a failed Create later reads raise 52 instead of going
        // on in the previous file.
        m_file.reset();
        auto file = std::make_unique<QFile>(sFilePath);
        if (!file->open(QIODevice::ReadOnly))
            raiseError(53, QStringLiteral("CDeserializer"),
                       QStringLiteral("File not found: ") + file->errorString());
        m_file = std::move(file);
    });
}

QByteArray CDeserializer::read(qint64 size)
{
    if (!m_file)
        raiseError(52, QStringLiteral("CDeserializer"), QStringLiteral("Bad file name or number"));
    // Checked before reading, so a refused read does not move the position, and a file that is too
    // short never yields fewer than the four bytes the number conversions need. A negative text
    // length also ends here.
    if (size < 0 || size > m_file->bytesAvailable())
        raiseError(62, QStringLiteral("CDeserializer"), QStringLiteral("Input past end of file"));
    return m_file->read(size);
}

QString CDeserializer::GetString()
{
    return guarded("CDeserializer", "getString", QString(), [&] {
        // The length counts bytes: 03 00 00 00 41 42 43 gives 3, then "ABC".
        const qint32 length = qFromLittleEndian<qint32>(read(4).constData());
        return GCodePage::fromAnsi(read(length));
    });
}

qint32 CDeserializer::getLong()
{
    return guarded("CDeserializer", "getLong", qint32(0),
                   [&] { return qFromLittleEndian<qint32>(read(4).constData()); });
}

float CDeserializer::getSingle()
{
    return guarded("CDeserializer", "getSingle", 0.0f, [&] {
        const quint32 bits = qFromLittleEndian<quint32>(read(4).constData());
        float value = 0;
        // Copies the bit pattern; a cast would convert the integer's value instead.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    });
}
