#pragma once

#include "core/GVariant.h"

#include <QString>
#include <memory>

class QTemporaryDir;

// A throw-away ISIS space with its own master file in a private temporary
// folder; releasing it removes the space and its files.
class CIsisTempSpace : public virtual IObject {
public:
    CIsisTempSpace();
    ~CIsisTempSpace() override;
    CIsisTempSpace(const CIsisTempSpace&) = delete;
    CIsisTempSpace& operator=(const CIsisTempSpace&) = delete;

    // With one shelf the library's default shelf size stays.
    void Create(int hIsisApp, int lShelves, int lShelvesSize, bool fInvertedFile);
    // The occurrence as stored; empty when absent.
    QString getOcc(int tag, int occurrence, int shelf) const;
    int Handle() const { return m_handle; }
    int App() const { return m_app; }
    // The master file's path without extension.
    QString MasterFileName() const { return m_name; }

private:
    int m_handle = 0;
    int m_app = 0;
    QString m_name;
    std::unique_ptr<QTemporaryDir> m_folder;
};
