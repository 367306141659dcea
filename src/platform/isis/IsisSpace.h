#pragma once

#include "platform/isis/IsisRecord.h"

#include <QString>
#include <memory>
#include <vector>

class IsisMasterFile;
class IsisInvertedFile;
class IsisFormatProgram;
class IsisFieldSelectTable;
class IsisLinkBuffer;
class IsisIsoReader;
class IsisIsoWriter;

// One space: numbered record and term shelves, the master file bound to it,
// and the inverted file, compiled print format and ISO files bound to it.
class IsisSpace {
public:
    IsisSpace(int handle, int appHandle);
    ~IsisSpace();
    IsisSpace(const IsisSpace&) = delete;
    IsisSpace& operator=(const IsisSpace&) = delete;

    int handle() const { return m_handle; }
    int appHandle() const { return m_appHandle; }

    // Record shelves, numbered from 0. A new space has one shelf.
    int shelfCount() const { return int(m_shelves.size()); }
    void setShelfCount(int n);
    IsisRecord* shelf(int index);           // nullptr outside 0 .. shelfCount()-1
    int shelfSize(int index) const;         // byte limit set by IsisRecShelfSize (0: none)
    void setShelfSize(int index, int size);

    int termShelfCount() const { return m_termShelves; }
    void setTermShelfCount(int n) { m_termShelves = n < 0 ? 0 : n; }

    // The master file (nullptr when none is bound). The name is the one given to
    // IsisSpaMf, without extension; the files are name + ".mst" / ".xrf".
    IsisMasterFile* masterFile() const { return m_masterFile.get(); }
    QString masterFileName() const { return m_masterFileName; }
    void bindMasterFile(const QString& name, std::unique_ptr<IsisMasterFile> file);

    // Bound and kept for the search and format side, which defines these classes
    // (IsisSpaIf, IsisSpaPft...); the space only holds them.
    QString invertedFileName;
    std::shared_ptr<IsisInvertedFile> invertedFile;
    std::shared_ptr<IsisFormatProgram> format;
    std::shared_ptr<IsisFieldSelectTable> fieldSelectTable; // IsisSpaFst, IsisSpaStw
    std::shared_ptr<IsisLinkBuffer> links;                  // IsisSpaLnkFix .. IsisLnkIfLoad

    // ISO 2709 files bound by IsisSpaIsoIn / IsisSpaIsoOut.
    std::shared_ptr<IsisIsoReader> isoIn;
    std::shared_ptr<IsisIsoWriter> isoOut;

private:
    struct Shelf {
        IsisRecord record;
        int size = 0;
    };
    int m_handle;
    int m_appHandle;
    std::vector<Shelf> m_shelves;
    int m_termShelves = 0;
    QString m_masterFileName;
    std::unique_ptr<IsisMasterFile> m_masterFile;
};
