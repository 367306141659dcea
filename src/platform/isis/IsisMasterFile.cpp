#include "platform/isis/IsisMasterFile.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisRecord.h"

IsisMasterFile::IsisMasterFile(const QString& basePath) : m_basePath(basePath) {}
IsisMasterFile::~IsisMasterFile() = default;

int IsisMasterFile::open() { return IsisCode::NoMasterFile; }
int IsisMasterFile::create() { return IsisCode::IoError; }
int IsisMasterFile::nextMfn() const { return IsisCode::NoMasterFile; }
int IsisMasterFile::recordCount() const
{
    const int n = nextMfn();
    return n < 0 ? n : n - 1;
}
int IsisMasterFile::read(int, IsisRecord&) const { return IsisCode::NoMasterFile; }
int IsisMasterFile::write(IsisRecord&) { return IsisCode::NoMasterFile; }
