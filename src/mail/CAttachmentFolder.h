#pragma once

#include <QString>
#include <memory>

class QTemporaryDir;

// A private folder (only the user may enter it) in the run's temporary folder,
// where the files of one message are written under the names the recipient
// sees. It goes, with everything in it, when the object does or on clear().
class CAttachmentFolder {
public:
    CAttachmentFolder();
    ~CAttachmentFolder();
    CAttachmentFolder(const CAttachmentFolder&) = delete;
    CAttachmentFolder& operator=(const CAttachmentFolder&) = delete;

    bool isValid() const;
    QString path() const;
    // Where a file of that display name goes: "" when the name could leave the
    // folder or is no valid file name. An older file of that name is removed;
    // when it cannot be, a unique name is given instead.
    QString filePath(const QString& displayName);
    // Removes the folder and its files; the next filePath makes a new one.
    void clear();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
