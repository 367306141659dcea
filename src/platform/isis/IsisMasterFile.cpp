#include "platform/isis/IsisMasterFile.h"

#include "core/GSafeFile.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisMstLayout.h"
#include "platform/isis/IsisRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <deque>
#include <map>
#include <vector>

using namespace IsisMstLayout;

namespace {

IsisMasterFile::CrashPoint g_crashPoint = IsisMasterFile::CrashPoint::None;

// A durable write syncs the master file once: the new copy with the control
// record. Its pointer is written to the cross-reference file without a sync;
// until that file is synced, the control record's padding (bytes 32-63, which
// classic readers skip) names the stretch of copies whose pointers may still
// be lost, and the last copy's length and checksum. Whoever opens the files
// for writing after a crash points the cross-reference file at those copies
// again (a last copy that reached the disk torn keeps the record as before).
// The writer holds a lock far past the data while the stretch is open, so a
// live writer's stretch is left alone.
constexpr char kPendingMagic[4] = {'B', 'M', 'p', 'w'};
constexpr qint64 PendingAt = 32;
constexpr qint64 PendingSize = 32; // magic, from (int64), last copy at (int64), its length (int32), CRC-32
constexpr qint64 CheckpointSpan = qint64(1) << 20; // the stretch a crash may leave to be pointed again
constexpr off_t WriterLockAt = std::numeric_limits<off_t>::max() - 1;
// A batch's new copies go to the master file in pieces of about this size;
// cross-reference blocks are made and written this many at a time.
constexpr qsizetype BatchPiece = qsizetype(1) << 20;
constexpr qint32 PieceBlocks = 128;

struct Pending {
    qint64 from = 0; // 0: none
    qint64 lastAt = 0;
    qint32 lastLength = 0;
    quint32 lastCrc = 0;
};

QByteArray encodePending(const Pending& p)
{
    QByteArray b(PendingSize, '\0');
    if (p.from == 0)
        return b;
    std::memcpy(b.data(), kPendingMagic, 4);
    qToLittleEndian<qint64>(p.from, b.data() + 4);
    qToLittleEndian<qint64>(p.lastAt, b.data() + 12);
    qToLittleEndian<qint32>(p.lastLength, b.data() + 20);
    qToLittleEndian<quint32>(p.lastCrc, b.data() + 24);
    return b;
}

Pending decodePending(const char* b)
{
    Pending p;
    if (std::memcmp(b, kPendingMagic, 4) != 0)
        return p;
    p.from = qFromLittleEndian<qint64>(b + 4);
    p.lastAt = qFromLittleEndian<qint64>(b + 12);
    p.lastLength = qFromLittleEndian<qint32>(b + 20);
    p.lastCrc = qFromLittleEndian<quint32>(b + 24);
    return p;
}

quint32 crc32(const char* data, qint64 n)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (qint64 i = 0; i < n; ++i)
        c = table[(c ^ uchar(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Where the next record starts after `end` (even, never in a block's last 12 bytes).
qint64 recordStart(qint64 end)
{
    qint64 at = end + end % 2;
    if (at % BlockSize >= BlockSize - NoStartTail)
        at += BlockSize - at % BlockSize;
    return at;
}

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
    // Up to n bytes at offset: how many there were (fewer at the end of the
    // file), or -1.
    qint64 readSome(qint64 offset, char* out, qint64 n) const
    {
        qint64 done = 0;
        while (done < n) {
            const ssize_t got = ::pread(m_fd, out + done, size_t(n - done), off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            done += got;
        }
        return done;
    }
    bool writeAt(qint64 offset, const char* data, qint64 n)
    {
        return whole(offset, n, [&](qint64 at, qint64 done, qint64 left) {
            return ::pwrite(m_fd, data + done, size_t(left), off_t(at));
        });
    }
    bool writeAt(qint64 offset, const QByteArray& b) { return writeAt(offset, b.constData(), b.size()); }
    bool sync() { return ::fdatasync(m_fd) == 0; }
    // Writes bytes that are no content (the mark of an open stretch) and
    // keeps the file's modification time, by which inverted files tell
    // whether a write passed them by.
    bool writeKeepingTime(qint64 offset, const QByteArray& b)
    {
        struct stat st;
        if (::fstat(m_fd, &st) != 0 || !writeAt(offset, b))
            return false;
        const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
        return ::futimens(m_fd, times) == 0;
    }
    // An open-file lock of one byte (F_WRLCK or F_UNLCK); false when another
    // open file holds it.
    bool lock(short type)
    {
        struct flock l = {};
        l.l_type = type;
        l.l_whence = SEEK_SET;
        l.l_start = WriterLockAt;
        l.l_len = 1;
        return ::fcntl(m_fd, F_OFD_SETLK, &l) == 0;
    }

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

// Copies out of mapped files. A file that another program cuts short after
// its size was looked at raises SIGBUS where a page past its new end is
// touched; under this guard the signal makes the copy fail instead.
thread_local sigjmp_buf* t_mappedCopy = nullptr;
struct sigaction g_busBefore = {};

void onBus(int sig, siginfo_t* info, void* context)
{
    if (sigjmp_buf* jump = t_mappedCopy) {
        t_mappedCopy = nullptr;
        siglongjmp(*jump, 1);
    }
    // Not one of ours: the action there was before.
    if ((g_busBefore.sa_flags & SA_SIGINFO) && g_busBefore.sa_sigaction) {
        g_busBefore.sa_sigaction(sig, info, context);
        return;
    }
    if (g_busBefore.sa_handler != SIG_DFL && g_busBefore.sa_handler != SIG_IGN) {
        g_busBefore.sa_handler(sig);
        return;
    }
    ::signal(SIGBUS, SIG_DFL); // the fault comes again and ends the process as it would have
}

bool guardMappedCopies()
{
    static const bool installed = [] {
        struct sigaction a = {};
        a.sa_sigaction = onBus;
        a.sa_flags = SA_SIGINFO | SA_NODEFER; // no mask to restore after the jump
        sigemptyset(&a.sa_mask);
        return ::sigaction(SIGBUS, &a, &g_busBefore) == 0;
    }();
    return installed;
}

// n bytes of a mapping into out; false when the file behind them was cut short.
bool copyMapped(char* out, const char* from, size_t n)
{
    sigjmp_buf jump;
    if (sigsetjmp(jump, 0) != 0)
        return false;
    t_mappedCopy = &jump;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(out, from, n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_mappedCopy = nullptr;
    return true;
}

// A file mapped read-only and shared, so that what any process writes in it
// shows at once. Nothing past the size seen last is touched: the file is
// looked at again (and mapped again when it outgrew the mapping) only when a
// read reaches past it. Where it cannot be mapped, reads fall back to pread.
class Mapping {
public:
    Mapping() = default;
    ~Mapping() { drop(); }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    void drop()
    {
        if (m_data)
            ::munmap(m_data, size_t(m_length));
        m_data = nullptr;
        m_length = m_size = 0;
    }
    // Up to n bytes at offset, as Fd::readSome gives them.
    qint64 readSome(const Fd& fd, qint64 offset, char* out, qint64 n)
    {
        if (offset + n > m_size && !look(fd))
            return fd.readSome(offset, out, n);
        const qint64 have = std::clamp<qint64>(m_size - offset, 0, n);
        if (have > 0 && !copyMapped(out, m_data + offset, size_t(have))) {
            drop(); // cut short since: looked at again
            return fd.readSome(offset, out, n);
        }
        return have;
    }
    // The file's size, looked at again when `end` lies past the size seen
    // last; -1 on an error.
    qint64 sizeReaching(const Fd& fd, qint64 end)
    {
        return end <= m_size || look(fd) ? m_size : fd.size();
    }

private:
    bool look(const Fd& fd)
    {
        const qint64 size = fd.size();
        if (size <= 0 || !guardMappedCopies())
            return false;
        if (size > m_length) {
            drop();
            // Room to grow into: pages past the end are never touched.
            const qint64 length = (size + size / 4 + MapSlack) / MapSlack * MapSlack;
            void* p = ::mmap(nullptr, size_t(length), PROT_READ, MAP_SHARED, fd.fd(), 0);
            if (p == MAP_FAILED)
                return false;
            m_data = static_cast<char*>(p);
            m_length = length;
        }
        m_size = size;
        return true;
    }
    static constexpr qint64 MapSlack = qint64(1) << 20;
    char* m_data = nullptr;
    qint64 m_length = 0;   // mapped
    qint64 m_size = 0;     // the file's size seen last
};

// Grows the cross-reference file to hold the pointer of mfn: the new blocks
// and then the former last block without its end mark. Not synced: the
// pointer's sync covers them, and a torn tail block is written again.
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
    for (qint32 from = whole + 1; from <= needed; from += PieceBlocks) {
        blocks.clear();
        for (qint32 b = from; b <= needed && b < from + PieceBlocks; ++b)
            blocks += xrfBlock(b, b == needed);
        if (!xrf.writeAt(qint64(from - 1) * BlockSize, blocks))
            return false;
    }
    if (whole >= 1) {
        char pos[4];
        qToLittleEndian<qint32>(whole, pos);
        if (!xrf.writeAt(qint64(whole - 1) * BlockSize, pos, 4))
            return false;
    }
    return true;
}

// Marks the copy at `at` superseded (negative length).
void markSuperseded(Fd& mst, qint64 at)
{
    char len[2];
    if (mst.readAt(at + 4, len, 2)) {
        const qint16 mfrl = qFromLittleEndian<qint16>(len);
        if (mfrl > 0) {
            qToLittleEndian<qint16>(qint16(-mfrl), len);
            mst.writeAt(at + 4, len, 2);
        }
    }
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    return GSafeFile::write(path, bytes);
}

// base + "." + ext, or the file of that name whose extension differs only in
// case; the lower-case name when there is neither.
QString findFile(const QString& base, const QString& ext)
{
    const QString plain = base + QLatin1Char('.') + ext;
    if (QFileInfo::exists(plain))
        return plain;
    const QFileInfo info(plain);
    const QString stem = QFileInfo(base).fileName();
    const QDir dir = info.absoluteDir();
    const QStringList names = dir.entryList({stem + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (name.size() == stem.size() + 1 + ext.size() && name.startsWith(stem)
            && name.mid(stem.size() + 1).compare(ext, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return plain;
}

} // namespace


namespace {

// A batch's pointers, mfn -> pointer. A load appends records in order: those
// are kept densely from the first one's number, four bytes a record, in
// pieces that never move (a node a record in a map made the load's time and
// memory swing; a vector grown by doubling held three times its pointers
// while it grew); the few others go to a map.
class BatchPointers {
public:
    void set(qint32 mfn, qint32 pointer)
    {
        if (qint32* p = findDense(mfn)) {
            *p = pointer;
            return;
        }
        if (!m_dense.empty() && mfn > denseEnd() && m_dense.size() <= ShortRun) {
            // A few updates before the appends: the dense run starts again here.
            for (size_t i = 0; i < m_dense.size(); ++i)
                if (m_dense[i] != 0)
                    m_others[m_first + qint32(i)] = m_dense[i];
            m_dense.clear();
        }
        if (m_dense.empty() || mfn == denseEnd()) {
            if (m_dense.empty())
                m_first = mfn;
            m_dense.push_back(pointer);
            return;
        }
        m_others[mfn] = pointer;
    }
    const qint32* find(qint32 mfn) const
    {
        if (const qint32* p = const_cast<BatchPointers*>(this)->findDense(mfn))
            return p;
        auto it = m_others.find(mfn);
        return it == m_others.end() ? nullptr : &it->second;
    }
    bool empty() const { return m_dense.empty() && m_others.empty(); }
    // The lowest and the highest number with a pointer (not empty).
    qint32 first() const
    {
        return m_dense.empty() ? m_others.begin()->first
                               : (m_others.empty() ? m_first : std::min(m_first, m_others.begin()->first));
    }
    qint32 last() const
    {
        return m_dense.empty() ? m_others.rbegin()->first
                               : (m_others.empty() ? denseEnd() - 1 : std::max(denseEnd() - 1, m_others.rbegin()->first));
    }
    // f(mfn, pointer) for every pointer from `from` to `to` (both included).
    template <class F>
    void forEach(qint32 from, qint32 to, F&& f) const
    {
        for (qint32 mfn = std::max(from, m_first); mfn <= to && mfn < denseEnd(); ++mfn)
            if (const qint32 p = m_dense[size_t(mfn - m_first)]; p != 0)
                f(mfn, p);
        for (auto it = m_others.lower_bound(from); it != m_others.end() && it->first <= to; ++it)
            f(it->first, it->second);
    }

private:
    static constexpr size_t ShortRun = 64;
    qint32 denseEnd() const { return m_first + qint32(m_dense.size()); }
    qint32* findDense(qint32 mfn)
    {
        return mfn >= m_first && mfn < denseEnd() ? &m_dense[size_t(mfn - m_first)] : nullptr;
    }
    qint32 m_first = 0;
    std::deque<qint32> m_dense; // the pointer of m_first + i (never 0: a pointer names a copy)
    std::map<qint32, qint32> m_others;
};

} // namespace

struct IsisMasterFile::Files {
    std::unique_ptr<Fd> mst, xrf;
    bool writable = false;
    QByteArray mstName;            // the path checked for a replaced file
    dev_t dev = 0;
    ino_t ino = 0;
    Control control;
    bool haveControl = false;
    std::vector<char> buffer;      // record bytes, reused between reads
    Pending pending;               // copies of ours whose pointers are not yet synced
    // Batch mode.
    int batchDepth = 0;
    BatchPointers pendingPointers;              // mfn -> pointer not yet in the .xrf
    std::vector<qint64> pendingSuperseded;      // old copies to mark once the pointers are in
    bool pendingControl = false;
    QByteArray batchCopies;                     // new copies not yet in the master file
    qint64 batchCopiesAt = 0;                   // where they go
    bool batchFailed = false;
    int holds = 0;                 // IsisMasterFile::Hold
    // Under a hold, reads come through windows of the files read ahead (a
    // scan of a whole file keeps no more of it in memory than a window).
    struct Window {
        QByteArray bytes;
        qint64 at = -1;
    };
    Window mstWindow, xrfWindow;
    void dropWindows()
    {
        mstWindow = Window{};
        xrfWindow = Window{};
    }
    // Other reads come out of mappings of both files; the names are looked
    // at again after a replacement by this process, else once a clock tick.
    Mapping mstMap, xrfMap;
    quint64 lookedAtReplacements = 0;
    qint64 lookedAtTick = -1;
    void dropMappings()
    {
        mstMap.drop();
        xrfMap.drop();
    }
};

namespace {

// Up to n bytes at offset, as Fd::readSome gives them, through a window of
// `size` bytes read ahead (a scan reads its records with few system calls).
template <class Window>
qint64 readThrough(const Fd& fd, Window& w, qint64 offset, char* out, qint64 n, qint64 size)
{
    if (w.at < 0 || offset < w.at || offset + n > w.at + w.bytes.size()) {
        w.bytes.resize(qsizetype(std::max(size, n)));
        const qint64 got = fd.readSome(offset, w.bytes.data(), w.bytes.size());
        if (got < 0) {
            w = Window{};
            return -1;
        }
        w.bytes.truncate(qsizetype(got));
        w.at = offset;
    }
    const qint64 have = std::min<qint64>(n, w.at + w.bytes.size() - offset);
    std::memcpy(out, w.bytes.constData() + (offset - w.at), size_t(have));
    return have;
}

// The batch's copies into the master file, padded to the block boundary.
template <class Files>
bool flushCopies(Files& f)
{
    if (f.batchCopies.isEmpty())
        return true;
    f.dropWindows();
    const qint64 end = f.batchCopiesAt + f.batchCopies.size();
    f.batchCopies.append(qsizetype((end + BlockSize - 1) / BlockSize * BlockSize - end), '\0');
    if (!f.mst->writeAt(f.batchCopiesAt, f.batchCopies))
        f.batchFailed = true;
    // The buffer is kept for the next piece: made anew it grew by doubling
    // again, a megabyte copied over and over for every megabyte written.
    f.batchCopies.truncate(0);
    return !f.batchFailed;
}

// Whether a read looks at the names again (sameFile): after this process put
// a file in place of another, else at most once a tick of the coarse clock (a
// few milliseconds), so that a file another program puts in place of ours is
// opened within that time. A look costs a system call, which would be most of
// a read out of the mappings.
template <class Files>
bool lookDue(Files& f)
{
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    const qint64 tick = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    const quint64 replacements = GSafeFile::replacements();
    if (tick == f.lookedAtTick && replacements == f.lookedAtReplacements)
        return false;
    f.lookedAtTick = tick;
    f.lookedAtReplacements = replacements;
    return true;
}

// The master file is still the one opened (not replaced under its name).
template <class Files>
bool sameFile(const Files& f)
{
    struct stat st;
    return ::stat(f.mstName.constData(), &st) == 0 && st.st_dev == f.dev && st.st_ino == f.ino;
}

} // namespace

IsisMasterFile::IsisMasterFile(const QString& basePath, Access access)
    : m_basePath(basePath), m_access(access), m_files(std::make_unique<Files>())
{
}

IsisMasterFile::~IsisMasterFile()
{
    if (m_files->batchDepth > 0) {
        m_files->batchDepth = 0;
        commitBatch();
    }
    checkpoint();
}

// Syncs the pointers of the open stretch and closes it. The control record's
// mark is cleared without a sync: should that be lost, the next writer points
// the same copies again, which changes nothing.
int IsisMasterFile::checkpoint()
{
    Files& f = *m_files;
    if (f.pending.from == 0 || !f.mst)
        return IsisCode::Ok;
    if (!f.xrf->sync())
        return IsisCode::IoError;
    f.pending = Pending{};
    f.mst->writeKeepingTime(PendingAt, encodePending(f.pending));
    f.mst->lock(F_UNLCK);
    return IsisCode::Ok;
}

IsisMasterFile::Hold::Hold(const IsisMasterFile& file) : m_file(file)
{
    ++m_file.m_files->holds;
}

IsisMasterFile::Hold::~Hold()
{
    if (--m_file.m_files->holds == 0)
        m_file.m_files->dropWindows();
}

void IsisMasterFile::setCrashPoint(CrashPoint point)
{
    g_crashPoint = point;
}

QString IsisMasterFile::mstPath() const
{
    return findFile(m_basePath, QStringLiteral("mst"));
}

QString IsisMasterFile::xrfPath() const
{
    return findFile(m_basePath, QStringLiteral("xrf"));
}

int IsisMasterFile::attach(bool forWrite) const
{
    Files& f = *m_files;
    // Under a hold or a batch the files are looked at once (a batch's commit
    // looks again).
    if (f.mst && (f.holds > 0 || f.batchDepth > 0) && (!forWrite || f.writable))
        return IsisCode::Ok;
    if (f.mst) {
        const bool same = (!forWrite && !lookDue(f)) || sameFile(f);
        if (same && (!forWrite || f.writable))
            return IsisCode::Ok;
        if (f.batchDepth > 0)
            return IsisCode::IoError; // the files changed under a batch
        f.mst.reset();
        f.xrf.reset();
        f.dropWindows();
        f.dropMappings();
        f.haveControl = false;
        f.pending = Pending{}; // the files it named are gone
    }
    const QString mstName = mstPath();
    f.mstName = QFile::encodeName(mstName);
    const bool mayWrite = m_access == Access::ReadWrite;
    auto mst = std::make_unique<Fd>(mstName, mayWrite ? O_RDWR : O_RDONLY);
    bool writable = mayWrite && mst->ok();
    if (mayWrite && !writable && errno != ENOENT)
        mst = std::make_unique<Fd>(mstName, O_RDONLY);
    if (!mst->ok())
        return errno == ENOENT ? IsisCode::NoMasterFile : IsisCode::IoError;
    auto xrf = std::make_unique<Fd>(xrfPath(), writable ? O_RDWR : O_RDONLY);
    if (!xrf->ok())
        return errno == ENOENT ? IsisCode::CorruptFile : IsisCode::IoError;
    struct stat st;
    if (::fstat(mst->fd(), &st) != 0)
        return IsisCode::IoError;
    if (forWrite && !writable)
        return IsisCode::IoError;
    f.dev = st.st_dev;
    f.ino = st.st_ino;
    f.mst = std::move(mst);
    f.xrf = std::move(xrf);
    f.writable = writable;
    f.haveControl = false;
    if (writable)
        recover();
    return IsisCode::Ok;
}

// Points the cross-reference file again at the copies a crash may have left
// without their pointers (see Pending), unless a live writer owns them.
// Best effort: a stretch that cannot be followed is left as it is.
void IsisMasterFile::recover() const
{
    Files& f = *m_files;
    Fd& mst = *f.mst;
    Fd& xrf = *f.xrf;
    char head[ControlSize];
    if (!mst.readAt(0, head, ControlSize))
        return;
    const Pending p = decodePending(head + PendingAt);
    if (p.from == 0 || !mst.lock(F_WRLCK))
        return;
    Control c;
    const qint64 size = mst.size();
    const qint64 xrfSize = xrf.size();
    const qint64 lastEnd = p.lastAt + p.lastLength;
    bool ok = decodeControl(QByteArray::fromRawData(head, ControlSize), size, c) == IsisCode::Ok && xrfSize >= 0
              && controlFitsXrf(c, xrfSize) && p.from >= ControlSize && p.from <= p.lastAt
              && p.lastLength >= LeaderSize && lastEnd <= c.nextOffset() && lastEnd - p.from <= 64 * CheckpointSpan;
    std::vector<char> bytes;
    if (ok) {
        bytes.resize(size_t(lastEnd - p.from));
        ok = mst.readAt(p.from, bytes.data(), qint64(bytes.size()));
    }
    // A last copy whose bytes did not all reach the disk is left out.
    const qint64 walkEnd = ok && crc32(bytes.data() + (p.lastAt - p.from), p.lastLength) == p.lastCrc ? lastEnd : p.lastAt;
    for (qint64 at = p.from; ok && at < walkEnd; ) {
        char leader[WideLeaderSize] = {};
        const qint64 room = lastEnd - at;
        std::memcpy(leader, bytes.data() + (at - p.from), size_t(std::min<qint64>(room, WideLeaderSize)));
        const qint16 mfrl = qFromLittleEndian<qint16>(leader + 4);
        if (mfrl < 0)
            qToLittleEndian<qint16>(qint16(-mfrl), leader + 4); // superseded since
        Leader l;
        if (decodeLeader(leader, std::min<qint64>(room, WideLeaderSize), l) != IsisCode::Ok || l.mfrl > room
            || l.mfn < 1 || l.mfn >= c.nxtmfn)
            break;
        qint32 old = 0;
        char b[4];
        const qint64 got = xrf.readSome(xrfOffset(l.mfn), b, 4);
        if (got < 0)
            break;
        old = got == 4 ? qFromLittleEndian<qint32>(b) : 0;
        const bool named = old != 0 && old != PhysicallyDeleted;
        if (!named || pointerOffset(old) < at) {
            const qint32 flags = !named || (pointerFlags(old) & FlagNewRecord) ? FlagNewRecord : FlagUpdatePending;
            qToLittleEndian<qint32>(makePointer(at, flags, l.status == 1), b);
            if (!ensureXrfBlock(xrf, l.mfn) || !xrf.writeAt(xrfOffset(l.mfn), b, 4))
                break;
        }
        at = recordStart(at + l.mfrl);
    }
    if (xrf.sync()) {
        mst.writeKeepingTime(PendingAt, encodePending(Pending{}));
        mst.sync();
    }
    mst.lock(F_UNLCK);
}

// Reads the control record afresh, unless a batch holds a newer one in memory.
int IsisMasterFile::loadControl() const
{
    Files& f = *m_files;
    if (f.pendingControl)
        return IsisCode::Ok;
    const qint64 size = f.mst->size();
    const qint64 xrfSize = f.xrf->size();
    if (size < 0 || xrfSize < 0)
        return IsisCode::IoError;
    if (size < ControlSize)
        return IsisCode::CorruptFile;
    QByteArray b(ControlSize, '\0');
    if (!f.mst->readAt(0, b.data(), ControlSize))
        return IsisCode::IoError;
    Control c;
    const int rc = decodeControl(b, size, c);
    if (rc < 0)
        return rc;
    if (!controlFitsXrf(c, xrfSize))
        return IsisCode::CorruptFile;
    f.control = c;
    f.haveControl = true;
    return IsisCode::Ok;
}

// The pointer of mfn; 0 when the cross-reference file does not reach it.
int IsisMasterFile::pointerOf(int mfn, qint32& out) const
{
    Files& f = *m_files;
    if (f.batchDepth > 0) {
        if (const qint32* pending = f.pendingPointers.find(mfn)) {
            out = *pending;
            return IsisCode::Ok;
        }
    }
    char b[4];
    const qint64 got = f.holds > 0 ? readThrough(*f.xrf, f.xrfWindow, xrfOffset(mfn), b, 4, 8 * BlockSize)
                                   : f.xrfMap.readSome(*f.xrf, xrfOffset(mfn), b, 4);
    if (got < 0)
        return IsisCode::IoError;
    out = got == 4 ? qFromLittleEndian<qint32>(b) : 0;
    return IsisCode::Ok;
}

int IsisMasterFile::open() const
{
    const int rc = attach(false);
    return rc < 0 ? rc : loadControl();
}

int IsisMasterFile::create()
{
    if (m_files->batchDepth > 0 || m_access == Access::ReadOnly)
        return IsisCode::IoError;
    checkpoint();
    m_files->mst.reset();
    m_files->xrf.reset();
    m_files->dropWindows();
    m_files->dropMappings();
    m_files->haveControl = false;
    m_files->pending = Pending{};
    QByteArray mst = encodeControl(Control{});
    mst.resize(BlockSize, '\0');
    if (!writeWhole(mstPath(), mst) || !writeWhole(xrfPath(), xrfBlock(1, true)))
        return IsisCode::IoError;
    return IsisCode::Ok;
}

int IsisMasterFile::control(Control& out) const
{
    int rc = attach(false);
    if (rc == IsisCode::Ok)
        rc = loadControl();
    if (rc < 0)
        return rc;
    out = m_files->control;
    return IsisCode::Ok;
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
    constexpr qint64 KeptBuffer = 4096;
    int rc = attach(false);
    if (rc < 0)
        return rc;
    Files& f = *m_files;
    if (!flushCopies(f))
        return IsisCode::IoError;
    // Records only get added: the control record is read again only for a
    // number it did not yet count.
    if (!f.haveControl || mfn >= f.control.nxtmfn) {
        if ((rc = loadControl()) < 0)
            return rc;
    }
    if (mfn < 1 || mfn >= f.control.nxtmfn)
        return IsisCode::BadMfn;
    qint32 pointer = 0;
    if ((rc = pointerOf(mfn, pointer)) < 0)
        return rc;
    if (pointer == 0 || pointer == PhysicallyDeleted)
        return IsisCode::RecordAbsent;
    const qint64 at = pointerOffset(pointer);
    if (at < ControlSize || at % 2 != 0)
        return IsisCode::CorruptFile;

    const auto readSome = [&](qint64 offset, char* out, qint64 n) {
        return f.holds > 0 ? readThrough(*f.mst, f.mstWindow, offset, out, n, 64 * 1024)
                           : f.mstMap.readSome(*f.mst, offset, out, n);
    };
    char head[WideLeaderSize];
    qint64 got = readSome(at, head, WideLeaderSize);
    if (got < 0)
        return IsisCode::IoError;
    Leader l;
    if (decodeLeader(head, got, l) != IsisCode::Ok)
        return IsisCode::CorruptFile;
    if (l.mfrl > KeptBuffer) {
        // A long record must lie in the file before any room is made for it.
        const qint64 size = f.holds > 0 ? f.mst->size() : f.mstMap.sizeReaching(*f.mst, at + l.mfrl);
        if (size < 0)
            return IsisCode::IoError;
        if (at + l.mfrl > size)
            return IsisCode::CorruptFile;
    }
    f.buffer.resize(size_t(l.mfrl));
    got = readSome(at, f.buffer.data(), l.mfrl);
    if (got < 0)
        return IsisCode::IoError;
    if (got != l.mfrl)
        return IsisCode::CorruptFile;
    const int decoded = decodeRecord(f.buffer.data(), l.mfrl, mfn, out);
    if (f.buffer.size() > size_t(KeptBuffer))
        std::vector<char>().swap(f.buffer); // a large record's buffer is not kept
    if (decoded != IsisCode::Ok)
        return IsisCode::CorruptFile;
    // The pointer's sign says whether the record is deleted; the leader agrees
    // in a sound file.
    out.status = pointer < 0 ? 1 : out.status;
    return IsisCode::Ok;
}

int IsisMasterFile::write(IsisRecord& record)
{
    int rc = attach(true);
    if (rc < 0)
        return rc;
    Files& f = *m_files;
    f.dropWindows(); // what they hold may change now
    Fd& mst = *f.mst;
    Fd& xrf = *f.xrf;
    if ((rc = loadControl()) < 0)
        return rc;
    Control c = f.control;
    const qint32 mfn = record.mfn == 0 ? c.nxtmfn : record.mfn;
    if (mfn < 1 || mfn > c.nxtmfn)
        return IsisCode::BadMfn;
    const bool isNew = mfn == c.nxtmfn;

    // The pending-inversion bookkeeping: a record never inverted stays "new";
    // an update keeps naming the last inverted copy.
    qint32 oldPointer = 0;
    if (!isNew && (rc = pointerOf(mfn, oldPointer)) < 0)
        return rc;
    qint32 flags = FlagNewRecord, mfbwb = 0, mfbwp = 0;
    qint64 oldAt = -1;
    if (oldPointer != 0 && oldPointer != PhysicallyDeleted) {
        oldAt = pointerOffset(oldPointer);
        if (oldAt < ControlSize || oldAt >= c.nextOffset())
            return IsisCode::CorruptFile;
        const qint32 oldFlags = pointerFlags(oldPointer);
        if (oldFlags & FlagNewRecord) {
            flags = FlagNewRecord;
        } else if (oldFlags & FlagUpdatePending) {
            flags = FlagUpdatePending;
            char head[LeaderSize];
            if (!flushCopies(f) || !mst.readAt(oldAt, head, LeaderSize))
                return IsisCode::CorruptFile;
            mfbwb = qFromLittleEndian<qint32>(head + 6);
            mfbwp = qFromLittleEndian<qint16>(head + 10);
        } else {
            flags = FlagUpdatePending;
            backPointer(oldAt, mfbwb, mfbwp);
        }
    }

    const QByteArray bytes = encodeRecord(record, mfn, mfbwb, mfbwp);
    const qint64 at = recordStart(c.nextOffset());
    const qint64 end = at + bytes.size();
    if (f.batchDepth > 0 && g_crashPoint == CrashPoint::None) {
        // A batch's copies go to the file in large pieces; nothing points at them before the commit.
        if (end > qint64(std::numeric_limits<qint32>::max() - 1) * BlockSize)
            return IsisCode::IoError;
        if (f.batchCopies.isEmpty()) {
            f.batchCopiesAt = at;
            // Room for a whole piece at once: grown by doubling it would end near twice that.
            f.batchCopies.reserve(BatchPiece + std::max<qsizetype>(bytes.size(), qsizetype(1) << 16));
        }
        f.batchCopies.append(qsizetype(at - (f.batchCopiesAt + f.batchCopies.size())), '\0');
        f.batchCopies.append(bytes);
        if (f.batchCopies.size() >= BatchPiece && !flushCopies(f))
            return IsisCode::IoError;
        c.setNextOffset(end);
        if (isNew)
            c.nxtmfn = mfn + 1;
        f.control = c;
        f.pendingControl = true;
        f.pendingPointers.set(mfn, makePointer(at, flags, record.status == 1));
        if (oldAt >= 0)
            f.pendingSuperseded.push_back(oldAt);
        record.mfn = mfn;
        return IsisCode::Ok;
    }
    if (!flushCopies(f)) // a crash point's copy must not fall under their padding
        return IsisCode::IoError;
    QByteArray padded = bytes;
    const qint64 blockEnd = (end + BlockSize - 1) / BlockSize * BlockSize;
    padded.append(qsizetype(blockEnd - end), '\0');
    if (blockEnd > qint64(std::numeric_limits<qint32>::max() - 1) * BlockSize)
        return IsisCode::IoError; // the block numbers would overflow

    if (g_crashPoint == CrashPoint::HalfCopy) {
        mst.writeAt(at, padded.constData(), padded.size() / 2);
        return IsisCode::IoError;
    }
    if (!mst.writeAt(at, padded))
        return IsisCode::IoError;
    if (g_crashPoint == CrashPoint::BeforeControl)
        return IsisCode::IoError;

    c.setNextOffset(end);
    if (isNew)
        c.nxtmfn = mfn + 1;
    const qint32 pointer = makePointer(at, flags, record.status == 1);

    if (f.batchDepth > 0) {
        f.control = c;
        f.pendingControl = true;
        f.pendingPointers.set(mfn, pointer);
        if (oldAt >= 0)
            f.pendingSuperseded.push_back(oldAt);
        record.mfn = mfn;
        return IsisCode::Ok;
    }

    // The cross-reference file grows (every 127 records) with a sync of its
    // own, so that the control record never counts records far past it.
    const qint64 xrfSize = xrf.size();
    if (xrfSize < 0)
        return IsisCode::IoError;
    if (xrfSize / BlockSize < xrfBlockOf(mfn) && (!ensureXrfBlock(xrf, mfn) || !xrf.sync()))
        return IsisCode::IoError;
    // A long open stretch is closed first, which bounds what a crash leaves to redo.
    if (f.pending.from != 0 && at - f.pending.from > CheckpointSpan && checkpoint() != IsisCode::Ok)
        return IsisCode::IoError;
    // While another writer's stretch is open, its mark stays and this write
    // syncs its pointer itself.
    const bool own = f.pending.from != 0 || mst.lock(F_WRLCK);
    Pending pending = f.pending;
    if (own) {
        if (pending.from == 0)
            pending.from = at;
        pending.lastAt = at;
        pending.lastLength = qint32(bytes.size());
        pending.lastCrc = crc32(bytes.constData(), bytes.size());
    }

    // One sync makes the new copy and the control record durable before the
    // pointer names the copy.
    const QByteArray head = encodeControl(c).left(PendingAt) + (own ? encodePending(pending) : QByteArray());
    if (!mst.writeAt(0, head) || !mst.sync())
        return IsisCode::IoError;
    f.control = c;
    if (own)
        f.pending = pending;
    if (g_crashPoint == CrashPoint::BeforePointer)
        return IsisCode::IoError;

    char bytesOfPointer[4];
    qToLittleEndian<qint32>(pointer, bytesOfPointer);
    if (!xrf.writeAt(xrfOffset(mfn), bytesOfPointer, 4) || (!own && !xrf.sync()))
        return IsisCode::IoError;

    // Mark the old copy superseded; losing this mark harms nothing.
    if (oldAt >= 0)
        markSuperseded(mst, oldAt);
    record.mfn = mfn;
    return IsisCode::Ok;
}

void IsisMasterFile::beginBatch()
{
    // The batch's copies must not fall in an open stretch: were its commit to
    // fail, a later recovery would point at them.
    if (m_files->batchDepth++ == 0)
        checkpoint();
}

bool IsisMasterFile::inBatch() const
{
    return m_files->batchDepth > 0;
}

int IsisMasterFile::endBatch()
{
    Files& f = *m_files;
    if (f.batchDepth == 0)
        return IsisCode::Ok;
    if (--f.batchDepth > 0)
        return IsisCode::Ok;
    return commitBatch();
}

int IsisMasterFile::commitBatch()
{
    Files& f = *m_files;
    const bool anything = f.pendingControl;
    const BatchPointers pointers = std::move(f.pendingPointers);
    f.pendingPointers = BatchPointers{};
    std::vector<qint64> superseded;
    superseded.swap(f.pendingSuperseded);
    f.pendingControl = false;
    f.haveControl = false;
    const bool flushed = !f.mst || flushCopies(f);
    const bool failed = f.batchFailed;
    f.batchCopies = QByteArray();
    f.batchFailed = false;
    if (!anything || !f.mst)
        return IsisCode::Ok;
    if (!flushed || failed || !sameFile(f))
        return IsisCode::IoError; // the copies did not all reach the file, or it was replaced
    Fd& mst = *f.mst;
    Fd& xrf = *f.xrf;
    // The cross-reference file first gets (empty) blocks for every record the
    // control record will count, so that a crash never leaves it counting
    // records far past the file.
    const qint32 last = pointers.last();
    const qint64 xrfSize = xrf.size();
    if (xrfSize < 0)
        return IsisCode::IoError;
    if (xrfSize / BlockSize < xrfBlockOf(last) && (!ensureXrfBlock(xrf, last) || !xrf.sync()))
        return IsisCode::IoError;
    if (!mst.writeAt(0, encodeControl(f.control).left(32)) || !mst.sync())
        return IsisCode::IoError;
    if (g_crashPoint == CrashPoint::BeforePointer)
        return IsisCode::IoError;

    // The pointers go in by stretches of the cross-reference file of at most
    // PieceBlocks blocks, each read, patched in memory and written back.
    QByteArray stretch;
    for (qint32 first = pointers.first(); first <= last;) {
        const qint32 end = qint32(std::min<qint64>(qint64(first) + PieceBlocks * PointersPerXrfBlock - 1, last));
        const qint64 at = xrfOffset(first);
        stretch.resize(qsizetype(xrfOffset(end) + 4 - at));
        if (!xrf.readAt(at, stretch.data(), stretch.size()))
            return IsisCode::IoError;
        pointers.forEach(first, end, [&](qint32 mfn, qint32 pointer) {
            qToLittleEndian<qint32>(pointer, stretch.data() + (xrfOffset(mfn) - at));
        });
        if (!xrf.writeAt(at, stretch))
            return IsisCode::IoError;
        if (end == last)
            break;
        first = end + 1;
    }
    if (!xrf.sync())
        return IsisCode::IoError;
    for (qint64 oldAt : superseded)
        markSuperseded(mst, oldAt);
    return IsisCode::Ok;
}

int IsisMasterFile::check() const
{
    QFile mstFile(mstPath()), xrfFile(xrfPath());
    if (!mstFile.exists())
        return IsisCode::NoMasterFile;
    if (!xrfFile.exists())
        return IsisCode::CorruptFile;
    if (!mstFile.open(QIODevice::ReadOnly) || !xrfFile.open(QIODevice::ReadOnly))
        return IsisCode::IoError;
    const QByteArray mst = mstFile.readAll();
    const QByteArray xrf = xrfFile.readAll();
    if (mstFile.error() != QFileDevice::NoError || xrfFile.error() != QFileDevice::NoError)
        return IsisCode::IoError;
    Control c;
    if (mst.size() < ControlSize || mst.size() % BlockSize != 0 || xrf.size() < BlockSize
        || xrf.size() % BlockSize != 0 || decodeControl(mst.left(ControlSize), mst.size(), c) != IsisCode::Ok
        || !controlFitsXrf(c, xrf.size()) || c.nextOffset() > mst.size())
        return IsisCode::CorruptFile;
    for (qint64 b = 0; b < xrf.size() / BlockSize; ++b)
        if (std::abs(qFromLittleEndian<qint32>(xrf.constData() + b * BlockSize)) != b + 1)
            return IsisCode::CorruptFile;

    // Every copy, in file order: each must be what encoding its own record gives.
    std::map<qint64, qint32> copies; // where a copy starts -> its record number
    const qint64 end = c.nextOffset();
    for (qint64 at = ControlSize; at < end; ) {
        at = recordStart(at);
        if (at >= end)
            break;
        const qint64 room = end - at;
        if (room < LeaderSize)
            return IsisCode::CorruptFile;
        // Only the copy itself is taken out: the rest of the file is not
        // copied for every record.
        const auto unsuperseded = [&](qint64 length) {
            QByteArray bytes = mst.mid(at, length);
            const qint16 mfrl16 = qFromLittleEndian<qint16>(bytes.constData() + 4);
            if (mfrl16 < 0)
                qToLittleEndian<qint16>(qint16(-mfrl16), bytes.data() + 4); // superseded since
            return bytes;
        };
        const QByteArray head = unsuperseded(std::min<qint64>(room, WideLeaderSize));
        Leader l;
        if (decodeLeader(head.constData(), head.size(), l) != IsisCode::Ok || l.mfrl > room || l.mfrl < LeaderSize
            || l.mfn < 1 || l.mfn >= c.nxtmfn)
            return IsisCode::CorruptFile;
        const QByteArray copy = unsuperseded(l.mfrl);
        IsisRecord r;
        if (decodeRecord(copy.constData(), l.mfrl, l.mfn, r) != IsisCode::Ok
            || encodeRecord(r, l.mfn, l.mfbwb, l.mfbwp) != copy)
            return IsisCode::CorruptFile;
        copies[at] = l.mfn;
        at += l.mfrl;
    }
    for (qint32 mfn = 1; mfn < c.nxtmfn; ++mfn) {
        // A crash may leave the last block unwritten: its numbers read as absent.
        const qint64 where = xrfOffset(mfn);
        const qint32 pointer = where + 4 <= xrf.size() ? qFromLittleEndian<qint32>(xrf.constData() + where) : 0;
        if (pointer == 0 || pointer == PhysicallyDeleted)
            continue;
        const auto it = copies.find(pointerOffset(pointer));
        if (it == copies.end() || it->second != mfn)
            return IsisCode::CorruptFile;
    }
    return IsisCode::Ok;
}
