/*
 * Keeps a resource both as raw bytes and as text, with flags telling which of the two is current.
 */
#pragma once

#include "core/IResourceStream.h"

#include <QByteArray>

// A custom resource of the program's own resources (GString::rcBytes).
class CResourceStream : public IResourceStream {
public:
    void Create(qint32 anId, const QString& aType) override;
    qint32 id() const override { return m_id; }
    QString resType() const override { return m_type; }
    QString asString() override;
    void setAsString(const QString& value) override;
    bool dumpToFile(const QString& sPath, bool ifExists) override;

private:
    void load();

    qint32 m_id = 0;
    QString m_type;
    QByteArray m_bytes;
    QString m_text;
    bool m_loaded = false;
    // Set when a caller supplied the text; dumpToFile then writes m_text as UTF-8 instead of
    // m_bytes.
    bool m_textWritten = false;
    // Whether m_text already holds the decoded m_bytes.
    bool m_textDecoded = false;
};
