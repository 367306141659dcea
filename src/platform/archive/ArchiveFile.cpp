#include "platform/archive/ArchiveFile.h"

#include <QFile>
#include <QIODevice>

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

namespace {

// libarchive converts member names through the current locale; under the C locale
// an accented name cannot be converted at all. Every call runs under a UTF-8
// locale for this thread only.
class Utf8Locale {
public:
    Utf8Locale()
    {
        static const locale_t utf8 = [] {
            locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
            if (!l)
                l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
            return l;
        }();
        if (utf8)
            m_previous = uselocale(utf8);
    }
    ~Utf8Locale()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t m_previous = static_cast<locale_t>(nullptr);
};

} // namespace

struct ArchiveFile::Impl {
    archive* handle = nullptr;
    archive_entry* entry = nullptr;
    int openResult = ARCHIVE_FATAL;
    QString error;
    // The current member's bytes handed out so far, over every read of it, and
    // whether it was refused: a refused member stays refused.
    qint64 memberRead = 0;
    bool memberRefused = false;

    // Hands the member's data to `sink` in chunks of at most 64 KiB, refusing it
    // once it passes the size limit. A member whose header already says it is
    // larger is refused before anything is inflated, and one refused once is not
    // inflated again by a later read.
    template <class Sink>
    int readChunks(Sink&& sink)
    {
        if (!handle)
            return fail(ARCHIVE_FATAL);
        if (memberRefused || (entry && archive_entry_size_is_set(entry) && archive_entry_size(entry) > MaxMemberSize))
            return refuse();
        char buffer[64 * 1024];
        for (;;) {
            const la_ssize_t n = archive_read_data(handle, buffer, sizeof buffer);
            if (n <= 0)
                return int(n);
            memberRead += n;
            if (memberRead > MaxMemberSize)
                return refuse();
            if (!sink(buffer, qint64(n))) {
                error = QStringLiteral("cannot write the member's data");
                return ARCHIVE_FATAL;
            }
        }
    }

    int refuse()
    {
        memberRefused = true;
        error = QStringLiteral("member larger than %1 bytes").arg(MaxMemberSize);
        return TooLarge;
    }

    int fail(int code)
    {
        error = handle && archive_error_string(handle) ? QString::fromUtf8(archive_error_string(handle))
                                                       : QStringLiteral("archive error %1").arg(code);
        return code;
    }
};

ArchiveFile::ArchiveFile(const QString& path) : d(std::make_unique<Impl>())
{
    const Utf8Locale utf8;
    d->handle = archive_read_new();
    if (!d->handle) {
        d->error = QStringLiteral("out of memory");
        return;
    }
    // No compression filters: some would start outside programs.
    archive_read_support_filter_none(d->handle);
    archive_read_support_format_rar(d->handle);
    archive_read_support_format_rar5(d->handle);
    archive_read_support_format_zip(d->handle);
    archive_read_support_format_tar(d->handle);
    archive_read_support_format_gnutar(d->handle);
    archive_read_support_format_7zip(d->handle);
    const QByteArray name = QFile::encodeName(path);
    const int r = archive_read_open_filename(d->handle, name.constData(), 64 * 1024);
    d->openResult = r == ARCHIVE_OK ? 0 : d->fail(r);
}

ArchiveFile::~ArchiveFile()
{
    if (d->handle) {
        const Utf8Locale utf8;
        archive_read_free(d->handle);
    }
}

int ArchiveFile::openResult() const { return d->openResult; }

int ArchiveFile::readHeader()
{
    if (d->openResult != 0)
        return d->openResult;
    const Utf8Locale utf8;
    const int r = archive_read_next_header(d->handle, &d->entry);
    d->memberRead = 0;
    d->memberRefused = false;
    if (r == ARCHIVE_EOF) {
        d->entry = nullptr;
        return EndOfArchive;
    }
    if (r == ARCHIVE_OK || r == ARCHIVE_WARN)
        return 0;
    d->entry = nullptr;
    return d->fail(r);
}

QString ArchiveFile::memberName() const
{
    if (!d->entry)
        return {};
    const Utf8Locale utf8;
    if (const char* name = archive_entry_pathname_utf8(d->entry))
        return QString::fromUtf8(name);
    if (const char* name = archive_entry_pathname(d->entry))
        return QString::fromLocal8Bit(name);
    return {};
}

ArchiveFile::Kind ArchiveFile::memberKind() const
{
    if (!d->entry || archive_entry_hardlink(d->entry) || archive_entry_symlink(d->entry))
        return Kind::Other;
    switch (archive_entry_filetype(d->entry)) {
    case AE_IFREG:
        return Kind::File;
    case AE_IFDIR:
        return Kind::Folder;
    default:
        return Kind::Other;
    }
}

int ArchiveFile::skip()
{
    const Utf8Locale utf8;
    const int r = archive_read_data_skip(d->handle);
    return r == ARCHIVE_OK ? 0 : d->fail(r);
}

int ArchiveFile::read(QByteArray& contents)
{
    const Utf8Locale utf8;
    contents.clear();
    const int r = d->readChunks([&](const char* data, qint64 n) {
        contents.append(data, qsizetype(n));
        return true;
    });
    if (r == 0)
        return 0;
    contents.clear();
    return r < 0 ? d->fail(r) : r;
}

int ArchiveFile::readTo(QIODevice& out)
{
    const Utf8Locale utf8;
    const int r = d->readChunks([&](const char* data, qint64 n) { return out.write(data, n) == n; });
    if (r < 0 && r != ARCHIVE_FATAL)
        return d->fail(r);
    return r;
}

QString ArchiveFile::errorText() const { return d->error; }
