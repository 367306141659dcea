/*
 * Writes values as little-endian bytes to a new file that takes its final place only on Close.
 * Create opens the file, the put methods turn their value into bytes and pass them to write, and
 * Close commits. The first failure sets m_failed, which blocks later writes and the commit, so a
 * partial file never replaces the older one.
 */
#include "core/CSerializer.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GSafeFile.h"

#include <QtEndian>
#include <cstring>

namespace {

QByteArray littleEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

CSerializer::CSerializer() = default;

CSerializer::~CSerializer()
{
    // Nothing is left to do after an explicit Close or a failed Create, as m_file is then empty.
    if (m_file)
        guardedRelease("CSerializer", "Class_Terminate", [&] { Close(); });
}

void CSerializer::Create(const QString& sFilePath)
{
    guarded("CSerializer", "Create", [&] {
        // Drops a file still open from an earlier Create without committing it, and clears its
        // failure, before the new one is tried.
        m_file.reset();
        m_failed = false;
        auto file = std::make_unique<GSafeFile::NewFile>(sFilePath);
        if (!GSafeFile::open(*file))
            raiseError(75, QStringLiteral("CSerializer"),
                       QStringLiteral("Path/File access error: ") + GSafeFile::lastReason());
        m_file = std::move(file);
    });
}

void CSerializer::write(const QByteArray& bytes, const char* procedure)
{
    guarded("CSerializer", procedure, [&] {
        if (!m_file) {
            m_failed = true;
            raiseError(52, QStringLiteral("CSerializer"), QStringLiteral("Bad file name or number"));
        }
        // Once a write has failed, later ones fail without touching the file, since data after a
        // gap could not be read back.
        if (m_failed || !GSafeFile::put(*m_file, bytes)) {
            m_failed = true;
            raiseError(61, QStringLiteral("CSerializer"), QStringLiteral("Disk full: ") + GSafeFile::lastReason());
        }
    });
}

void CSerializer::PutString(const QString& text)
{
    // "Ab" becomes 02 00 00 00 41 62.
    write(littleEndian(static_cast<quint32>(text.size())) + GCodePage::toAnsi(text), "putString");
}

void CSerializer::putLong(qint32 value)
{
    write(littleEndian(static_cast<quint32>(value)), "putLong");
}

void CSerializer::putSingle(float value)
{
    // Copies the bit pattern, not the numeric value: 1.0 is 3F800000 and is written as 00 00 80
    // 3F.
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    write(littleEndian(bits), "putSingle");
}

bool CSerializer::Close()
{
    return guarded("CSerializer", "Close", false, [&] {
        if (!m_file)
            return false; // Create failed and said so already
        // Taken out of the member first, so the serializer is closed on whichever path follows and
        // a second Close returns false.
        std::unique_ptr<GSafeFile::NewFile> file = std::move(m_file);
        if (m_failed)
            return false;
        if (!GSafeFile::commit(*file))
            raiseError(75, QStringLiteral("CSerializer"),
                       QStringLiteral("Path/File access error: ") + GSafeFile::lastReason());
        return true;
    });
}
