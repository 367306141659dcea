// Archives (RAR, zip, 7z, tar): every member's name and data.
#include "FuzzSupport.h"

#include "platform/archive/ArchiveFile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = FuzzSupport::path(QStringLiteral("a.bin"));
    if (!FuzzSupport::writeFile(file, FuzzSupport::bytes(data, size)))
        return 0;
    ArchiveFile archive(file);
    if (archive.openResult() != 0)
        return 0;
    // Ends at the first header that does not return 0, or after 64 members, so an input with a
    // great many entries still finishes.
    for (int i = 0; i < 64 && archive.readHeader() == 0; ++i) {
        archive.memberName();
        archive.memberKind();
        QByteArray contents;
        // Members take turns between the two ways of reading: 0, 2, 4 go straight into the byte
        // array, 1, 3, 5 through a write-only device over it. The size limit below holds for both.
        if (i % 2 == 0) {
            archive.read(contents);
        } else {
            QBuffer out(&contents);
            out.open(QIODevice::WriteOnly);
            archive.readTo(out);
        }
        FUZZ_CHECK(contents.size() <= ArchiveFile::MaxMemberSize);
    }
    return 0;
}
