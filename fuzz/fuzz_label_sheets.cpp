// The label-sheet catalogue from outside (a data folder copied in, a damaged
// disk): its master and cross-reference files opened and every sheet loaded,
// listed and made current. The first byte chooses the files:
//  - even: the rest is the two files (FuzzSupport::split);
//  - odd:  a catalogue written by the program itself whose control record and
//          cross-reference file are then grown to describe the number of sheets
//          the next three bytes give (up to 16 million), none of them stored: a
//          huge, valid .xrf of phantom sheets.
#include "FuzzSupport.h"

#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisMstLayout.h"
#include "printing/CLabels.h"
#include "services/GModalHook.h"

#include <QApplication>
#include <QListWidget>
#include <QtEndian>

namespace {

// Grows the catalogue at base to claim `sheets` records.
bool describePhantoms(const QString& base, qint32 sheets)
{
    using namespace IsisMstLayout;
    QFile mst(base + QStringLiteral(".mst"));
    if (!mst.open(QIODevice::ReadWrite))
        return false;
    const QByteArray head = mst.read(ControlSize);
    Control c;
    if (decodeControl(head, mst.size(), c) != 0)
        return false;
    c.nxtmfn = std::max(c.nxtmfn, sheets + 1);
    if (!mst.seek(0) || mst.write(encodeControl(c).left(32)) != 32)
        return false;
    mst.close();
    // Empty blocks numbered as xrfBlock numbers them (the last negative),
    // made in place: a per-block copy would cost more than the code under test.
    const qint32 blocks = xrfBlockOf(c.nxtmfn);
    QByteArray xrf(qsizetype(blocks) * BlockSize, '\0');
    for (qint32 b = 1; b <= blocks; ++b)
        qToLittleEndian<qint32>(b == blocks ? -b : b, xrf.data() + qsizetype(b - 1) * BlockSize);
    // The pointers of the records really written stay where they were.
    QFile old(base + QStringLiteral(".xrf"));
    if (!old.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kept = old.readAll();
    for (qsizetype block = 0; block * BlockSize < std::min(kept.size(), xrf.size()); ++block)
        std::memcpy(xrf.data() + block * BlockSize + 4, kept.constData() + block * BlockSize + 4,
                    size_t(std::min<qsizetype>(BlockSize - 4, kept.size() - block * BlockSize - 4)));
    return FuzzSupport::writeFile(base + QStringLiteral(".xrf"), xrf);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A database that cannot be opened is told in a box: nobody is there to answer.
    static const bool quiet = [] {
        FuzzSupport::application<QApplication>("fuzz_label_sheets");
        GModalHook::install([](const GModalHook::Request&) { return 7; });
        return true;
    }();
    Q_UNUSED(quiet);
    static const int isis = IsisAppNew();
    if (size < 1)
        return 0;

    const QString base = FuzzSupport::path(QStringLiteral("labels"));
    QFile::remove(base + QStringLiteral(".mst"));
    QFile::remove(base + QStringLiteral(".xrf"));
    const QByteArray in = FuzzSupport::bytes(data, size);
    if (quint8(in.at(0)) % 2 == 0) {
        QByteArray mst, xrf;
        FuzzSupport::split(in.mid(1), mst, xrf);
        if (!FuzzSupport::writeFile(base + QStringLiteral(".mst"), mst)
            || !FuzzSupport::writeFile(base + QStringLiteral(".xrf"), xrf))
            return 0;
    } else {
        if (in.size() < 4)
            return 0;
        const qint32 sheets = quint8(in.at(1)) | (quint8(in.at(2)) << 8) | (quint8(in.at(3)) << 16);
        CLabels made;
        made.Create(isis, base);
        if (!describePhantoms(base, sheets))
            return 0;
    }

    CLabels labels;
    labels.Create(isis, base);
    QListWidget list;
    labels.FillListBox(&list);
    FUZZ_CHECK(list.count() == labels.Count());
    for (qint32 id = 0; id <= std::min(labels.Count(), 50) + 1; ++id) {
        labels.SetCurrentLabel(id);
        if (const auto sheet = labels.Current())
            CLabels::ListText(*sheet);
    }
    return 0;
}
