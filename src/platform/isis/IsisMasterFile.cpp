#include "platform/isis/IsisMasterFile.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisMstLayout.h"
#include "platform/isis/IsisRecord.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace IsisMstLayout;

namespace {

IsisMasterFile::CrashPoint g_crashPoint = IsisMasterFile::CrashPoint::None;

// An open file descriptor, closed on scope exit.
class Fd {
public:
    Fd(const QString& path, int flags) : m_fd(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC)) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    bool ok() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

    qint64 size() const
    {
        struct stat st;
        return ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : -1;
    }
    // Exactly n bytes at offset, or false.
    bool readAt(qint64 offset, char* out, qint64 n) const
    {
        return whole(offset, n, [&](qint64 at, qint64 done, qint64 left) {
            return ::pread(m_fd, out + done, size_t(left), off_t(at));
        });
    }
    bool writeAt(qint64 offset, const char* data, qint64 n)
    {
        return whole(offset, n, [&](qint64 at, qint64 done, qint64 left) {
            return ::pwrite(m_fd, data + done, size_t(left), off_t(at));
        });
    }
    bool writeAt(qint64 offset, const QByteArray& b) { return writeAt(offset, b.constData(), b.size()); }
    bool sync() { return ::fdatasync(m_fd) == 0; }

private:
    // Repeats a partial read or write until all n bytes are through.
    template <typename Io>
    static bool whole(qint64 offset, qint64 n, Io io)
    {
        qint64 done = 0;
        while (done < n) {
            const ssize_t got = io(offset + done, done, n - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            done += got;
        }
        return true;
    }
    int m_fd;
};

int readControl(const Fd& mst, Control& out)
{
    const qint64 size = mst.size();
    if (size < 0)
        return IsisCode::IoError;
    if (size < ControlSize)
        return IsisCode::CorruptFile;
    QByteArray b(ControlSize, '\0');
    if (!mst.readAt(0, b.data(), ControlSize))
        return IsisCode::IoError;
    return decodeControl(b, size, out);
}

// The pointer of mfn; 0 when the cross-reference file does not reach it.
int readPointer(const Fd& xrf, qint32 mfn, qint32& out)
{
    const qint64 size = xrf.size();
    if (size < 0)
        return IsisCode::IoError;
    const qint64 at = xrfOffset(mfn);
    out = 0;
    if (at + 4 > size)
        return IsisCode::Ok;
    char b[4];
    if (!xrf.readAt(at, b, 4))
        return IsisCode::IoError;
    out = qFromLittleEndian<qint32>(b);
    return IsisCode::Ok;
}

// Grows the cross-reference file to hold the pointer of mfn: new blocks are
// written and synced first, then the former last block loses its end mark.
bool ensureXrfBlock(Fd& xrf, qint32 mfn)
{
    const qint64 size = xrf.size();
    if (size < 0)
        return false;
    const qint32 needed = xrfBlockOf(mfn);
    const qint32 whole = qint32(size / BlockSize);   // a torn tail block is written again
    if (whole >= needed)
        return true;
    QByteArray blocks;
    for (qint32 b = whole + 1; b <= needed; ++b)
        blocks += xrfBlock(b, b == needed);
    if (!xrf.writeAt(qint64(whole) * BlockSize, blocks) || !xrf.sync())
        return false;
    if (whole >= 1) {
        char pos[4];
        qToLittleEndian<qint32>(whole, pos);
        if (!xrf.writeAt(qint64(whole - 1) * BlockSize, pos, 4))
            return false;
    }
    return true;
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

} // namespace

IsisMasterFile::IsisMasterFile(const QString& basePath) : m_basePath(basePath) {}
IsisMasterFile::~IsisMasterFile() = default;

void IsisMasterFile::setCrashPoint(CrashPoint point)
{
    g_crashPoint = point;
}

int IsisMasterFile::open() const
{
    Fd mst(mstPath(), O_RDONLY);
    if (!mst.ok())
        return IsisCode::NoMasterFile;
    Fd xrf(xrfPath(), O_RDONLY);
    if (!xrf.ok())
        return IsisCode::CorruptFile;
    Control c;
    return readControl(mst, c);
}

int IsisMasterFile::create()
{
    QByteArray mst = encodeControl(Control{});
    mst.resize(BlockSize, '\0');
    if (!writeWhole(mstPath(), mst) || !writeWhole(xrfPath(), xrfBlock(1, true)))
        return IsisCode::IoError;
    return IsisCode::Ok;
}

int IsisMasterFile::control(Control& out) const
{
    Fd mst(mstPath(), O_RDONLY);
    if (!mst.ok())
        return IsisCode::NoMasterFile;
    return readControl(mst, out);
}

int IsisMasterFile::nextMfn() const
{
    Control c;
    const int rc = control(c);
    return rc < 0 ? rc : c.nxtmfn;
}

int IsisMasterFile::recordCount() const
{
    const int n = nextMfn();
    return n < 0 ? n : n - 1;
}

int IsisMasterFile::read(int mfn, IsisRecord& out) const
{
    Fd mst(mstPath(), O_RDONLY);
    if (!mst.ok())
        return IsisCode::NoMasterFile;
    Fd xrf(xrfPath(), O_RDONLY);
    if (!xrf.ok())
        return IsisCode::CorruptFile;
    Control c;
    int rc = readControl(mst, c);
    if (rc < 0)
        return rc;
    if (mfn < 1 || mfn >= c.nxtmfn)
        return IsisCode::BadMfn;
    qint32 pointer = 0;
    rc = readPointer(xrf, mfn, pointer);
    if (rc < 0)
        return rc;
    if (pointer == 0 || pointer == PhysicallyDeleted)
        return IsisCode::RecordAbsent;
    const qint64 at = pointerOffset(pointer);
    const qint64 size = mst.size();
    if (at < ControlSize || at % 2 != 0 || at >= size)
        return IsisCode::CorruptFile;

    char head[WideLeaderSize];
    const qint64 headLen = std::min<qint64>(WideLeaderSize, size - at);
    if (!mst.readAt(at, head, headLen))
        return IsisCode::IoError;
    Leader l;
    if (decodeLeader(head, headLen, l) != IsisCode::Ok || at + l.mfrl > size)
        return IsisCode::CorruptFile;
    QByteArray data(qsizetype(l.mfrl), '\0');
    if (!mst.readAt(at, data.data(), l.mfrl))
        return IsisCode::IoError;
    IsisRecord r;
    if (decodeRecord(data.constData(), data.size(), mfn, r) != IsisCode::Ok)
        return IsisCode::CorruptFile;
    // The pointer's sign says whether the record is deleted; the leader agrees
    // in a sound file.
    r.status = pointer < 0 ? 1 : r.status;
    out = std::move(r);
    return IsisCode::Ok;
}

int IsisMasterFile::write(IsisRecord& record)
{
    Fd mst(mstPath(), O_RDWR);
    if (!mst.ok())
        return IsisCode::NoMasterFile;
    Fd xrf(xrfPath(), O_RDWR);
    if (!xrf.ok())
        return IsisCode::CorruptFile;
    Control c;
    int rc = readControl(mst, c);
    if (rc < 0)
        return rc;
    const qint32 mfn = record.mfn == 0 ? c.nxtmfn : record.mfn;
    if (mfn < 1 || mfn > c.nxtmfn)
        return IsisCode::BadMfn;
    const bool isNew = mfn == c.nxtmfn;

    // The pending-inversion bookkeeping: a record never inverted stays "new";
    // an update keeps naming the last inverted copy.
    qint32 oldPointer = 0;
    if (!isNew) {
        rc = readPointer(xrf, mfn, oldPointer);
        if (rc < 0)
            return rc;
    }
    qint32 flags = FlagNewRecord, mfbwb = 0, mfbwp = 0;
    qint64 oldAt = -1;
    if (oldPointer != 0 && oldPointer != PhysicallyDeleted) {
        oldAt = pointerOffset(oldPointer);
        if (oldAt < ControlSize || oldAt >= mst.size())
            return IsisCode::CorruptFile;
        const qint32 oldFlags = pointerFlags(oldPointer);
        if (oldFlags & FlagNewRecord) {
            flags = FlagNewRecord;
        } else if (oldFlags & FlagUpdatePending) {
            flags = FlagUpdatePending;
            char head[LeaderSize];
            if (!mst.readAt(oldAt, head, LeaderSize))
                return IsisCode::CorruptFile;
            mfbwb = qFromLittleEndian<qint32>(head + 6);
            mfbwp = qFromLittleEndian<qint16>(head + 10);
        } else {
            flags = FlagUpdatePending;
            backPointer(oldAt, mfbwb, mfbwp);
        }
    }

    const QByteArray bytes = encodeRecord(record, mfn, mfbwb, mfbwp);
    qint64 at = c.nextOffset();
    at += at % 2;
    if (at % BlockSize >= BlockSize - NoStartTail)
        at += BlockSize - at % BlockSize;
    const qint64 end = at + bytes.size();
    QByteArray padded = bytes;
    const qint64 blockEnd = (end + BlockSize - 1) / BlockSize * BlockSize;
    padded.append(qsizetype(blockEnd - end), '\0');

    if (g_crashPoint == CrashPoint::HalfCopy) {
        mst.writeAt(at, padded.constData(), padded.size() / 2);
        return IsisCode::IoError;
    }
    if (!mst.writeAt(at, padded) || !mst.sync())
        return IsisCode::IoError;
    if (g_crashPoint == CrashPoint::BeforeControl)
        return IsisCode::IoError;

    c.setNextOffset(end);
    if (isNew)
        c.nxtmfn = mfn + 1;
    if (!mst.writeAt(0, encodeControl(c).left(32)) || !mst.sync())
        return IsisCode::IoError;
    if (g_crashPoint == CrashPoint::BeforePointer)
        return IsisCode::IoError;

    if (!ensureXrfBlock(xrf, mfn))
        return IsisCode::IoError;
    char pointer[4];
    qToLittleEndian<qint32>(makePointer(at, flags, record.status == 1), pointer);
    if (!xrf.writeAt(xrfOffset(mfn), pointer, 4) || !xrf.sync())
        return IsisCode::IoError;

    // Mark the old copy superseded; losing this mark harms nothing.
    if (oldAt >= 0) {
        char len[2];
        if (mst.readAt(oldAt + 4, len, 2)) {
            const qint16 mfrl = qFromLittleEndian<qint16>(len);
            if (mfrl > 0) {
                qToLittleEndian<qint16>(qint16(-mfrl), len);
                mst.writeAt(oldAt + 4, len, 2);
            }
        }
    }
    record.mfn = mfn;
    return IsisCode::Ok;
}
