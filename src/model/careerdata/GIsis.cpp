#include "model/careerdata/GIsis.h"

#include "model/careerdata/CIsisTempSpace.h"
#include "core/CException.h"
#include "core/CMemoMap.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/GStringList.h"
#include "core/QXUTIL.h"
#include "platform/isis/IsisFormat.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"

namespace {
const QChar kUpdateChar(0x00A7); // "§"
const QChar kSubfieldChar(u'^');
constexpr int kFormatBuffer = 65000;
constexpr int kFirstSearchToFlush = 9001;
constexpr int kInvertedFileExists = -207;

// "a" + tag + "§" + text + "§".
QString addCommand(int tag, const QString& text)
{
    return QLatin1Char('a') + QString::number(tag) + kUpdateChar + text + kUpdateChar;
}

// One library call per item, each item sent as it is.
int addItems(int hSpace, int shelf, int tag, const CStringList& list)
{
    int result = 0;
    for (const QString& item : list.NewEnum())
        result = IsisRecFieldUpdate(hSpace, shelf, addCommand(tag, item));
    return result;
}

} // namespace

namespace GIsis {

int isisGetReg(int hIsisApp, int hSpace, int shelf, const QString& query)
{
    int code = 0;
    int search = 0;
    try {
        IsisSrcHeader header;
        search = IsisSrcSearch(hSpace, 0, query, header);
        if (search < 1) {
            code = -1;
        } else if (header.hits < 1) {
            code = -2;
        } else {
            std::vector<int> mfns;
            IsisSrcMfnMap(hIsisApp, 0, 0, 1, header.hits, mfns);
            code = !mfns.empty() && IsisRecRead(hSpace, shelf, mfns.front()) == 0 ? 0 : -3;
        }
    } catch (...) {
        ErrorGuard::reportCurrentException("GIsis", "isisGetReg");
    }
    // The library keeps a log of searches; it is emptied once it runs long.
    if (search >= kFirstSearchToFlush)
        IsisSrcLogFileFlush(hIsisApp, 0);
    return code;
}

QString updateChar()
{
    return QString(kUpdateChar);
}

int MaxUpdateChars()
{
    return 7000;
}

QStringList ForbiddenChars()
{
    return {QString(kSubfieldChar), QString(kUpdateChar)};
}

QString removeForbiddenChars(const QString& text)
{
    return guarded("GIsis", "removeForbiddenChars", QString(), [&] {
        QString out = text;
        for (const QString& c : ForbiddenChars())
            out.remove(c);
        return out;
    });
}

bool hasForbiddenChars(const QString& text)
{
    return guarded("GIsis", "hasForbiddenChars", false, [&] {
        for (const QString& c : ForbiddenChars())
            if (text.contains(c))
                return true;
        return false;
    });
}

void isisRemoveSplash()
{
}

QString rcFormat(int id)
{
    // Blanks around a print format mean nothing to the formatting language, so
    // the table's trimmed entry serves.
    return GString::rcString(id);
}

QStringList evilChars() { return QXUTIL::IsisEvilChars(); }
QList<int> evilCodes() { return QXUTIL::IsisEvilCodes(); }

QString encodeEvilChars(const QString& text)
{
    return guarded("GIsis", "encodeEvilChars", QString(), [&] { return QXUTIL::EncodeIsisEvilChars(text); });
}

QString decodeEvilChars(const QString& text)
{
    return guarded("GIsis", "decodeEvilChars", QString(), [&] { return QXUTIL::DecodeIsisEvilChars(text); });
}

QString getOcc(int hSpace, int tag, int occurrence, int shelf)
{
    return guarded("GIsis", "getOcc", QString(), [&] {
        QString buffer;
        const int n = IsisRecField(hSpace, shelf, tag, occurrence, buffer, GIsis::OccurrenceBuffer);
        return n < 1 ? QString() : decodeEvilChars(buffer.left(n));
    });
}

bool isFieldPresent(int hSpace, int shelf, int tag)
{
    return guarded("GIsis", "isFieldPresent", false, [&] {
        QString buffer;
        // An absent field answers with a negative code, which is no presence.
        return IsisRecField(hSpace, shelf, tag, 1, buffer, 2) > 0;
    });
}

bool IsFieldEmpty(int hSpace, int shelf, int tag)
{
    return guarded("GIsis", "IsFieldEmpty", false, [&] {
        QString buffer;
        const int n = IsisRecField(hSpace, shelf, tag, 1, buffer, GIsis::OccurrenceBuffer);
        if (n == 0)
            return true;
        const CString text(buffer.left(qMax(n, 0)));
        return text.IsisFormated() && text.allSubFieldsEmpty();
    });
}

std::shared_ptr<CStringList> loadFieldToStringList(int hSpace, int shelf, int tag)
{
    return guarded("GIsis", "loadFieldToStringList", std::make_shared<CStringList>(), [&] {
        auto list = std::make_shared<CStringList>();
        QString buffer;
        const int count = IsisRecFieldOcc(hSpace, shelf, tag);
        for (int occ = 1; occ <= count; ++occ) {
            const int n = IsisRecField(hSpace, shelf, tag, occ, buffer, GIsis::OccurrenceBuffer);
            list->AddTail(n > 0 ? buffer.left(n) : QString());
        }
        return list;
    });
}

int loadStringListToField(int hSpace, int shelf, int tag, const CStringList& list)
{
    return guarded("GIsis", "loadStringListToField", 0, [&] {
        const int deleted = IsisRecFieldUpdate(hSpace, shelf, QLatin1Char('d') + QString::number(tag));
        if (list.IsEmpty() || deleted != 0)
            return deleted;
        return addStringListToField(hSpace, shelf, tag, list);
    });
}

int addStringListToField(int hSpace, int shelf, int tag, const CStringList& list)
{
    return guarded("GIsis", "addStringListToField", 0, [&] {
        if (list.CharSize() > MaxUpdateChars() + 150)
            return addStringListInChunks(hSpace, shelf, tag, list);
        return addItems(hSpace, shelf, tag, list);
    });
}

int saveInField(int hSpace, int shelf, int tag, const QString& text)
{
    return guarded("GIsis", "saveInField", 0, [&] {
        CStringList list;
        list.AddTail(text.left(GIsis::OccurrenceBuffer));
        return loadStringListToField(hSpace, shelf, tag, list);
    });
}

int addDataToRecord(int hSpace, int shelf, const QString& text, int tag)
{
    return guarded("GIsis", "addDataToRecord", 0,
                   [&] { return IsisRecFieldUpdate(hSpace, shelf, addCommand(tag, encodeEvilChars(text))); });
}

int IsisRecFieldCopy(int hSpace, int shelf, int tag, int hSpace2, int shelf2, int tag2)
{
    return guarded("GIsis", "IsisRecFieldCopy", 0, [&] {
        int result = 0;
        QString buffer;
        const int count = IsisRecFieldOcc(hSpace, shelf, tag);
        for (int occ = 1; occ <= count; ++occ) {
            const int n = IsisRecField(hSpace, shelf, tag, occ, buffer, GIsis::OccurrenceBuffer);
            if (n > 0)
                result = IsisRecFieldUpdate(hSpace2, shelf2, addCommand(tag2, buffer.left(n)));
        }
        return result;
    });
}

int addStringListInChunks(int hSpace, int shelf, int tag, const CStringList& list)
{
    int result = 0;
    try {
        for (const auto& chunk : GStringList::splitBySize(list, MaxUpdateChars()))
            result = addItems(hSpace, shelf, tag, *chunk);
    } catch (...) {
    }
    return result;
}

int isisFullInv(int hSpace)
{
    return guarded("GIsis", "isisFullInv", 0, [&] {
        IsisControl control;
        IsisRecControlMap(hSpace, control);
        IsisSpaLnkFix(hSpace, 1, 0);
        int result = IsisSpaIfCreate(hSpace);
        if (result != 0 && result != kInvertedFileExists)
            return result;
        result = IsisRecLnk(hSpace, 1, control.nxtmfn - 1);
        if (result == 0) {
            IsisLnkSort(hSpace);
            result = IsisLnkIfLoad(hSpace);
        }
        return result;
    });
}

QString formatBigSpec(const QString& format, int hIsisApp, int hSpace, int shelf, CMemoMap& memo, int shelfSize)
{
    return guarded("GIsis", "formatBigSpec", QString(), [&] {
        const QString keyHead = QString::number(hSpace) + QLatin1Char('|') + QString::number(shelf) + QLatin1Char('|');
        QString result;
        for (const QString& piece : QXUTIL::Parse(format, QStringLiteral("{}"))) {
            const QString key = keyHead + piece;
            if (memo.Exists(key)) {
                result += memo.Item(key).toString();
                continue;
            }
            CIsisTempSpace temp;
            temp.Create(hIsisApp, 1, shelfSize, false);
            IsisRecCopy(hSpace, shelf, temp.Handle(), 0);
            IsisSpaPftCisis(temp.Handle(), piece);
            QString buffer;
            const int n = IsisRecFormatCisis(temp.Handle(), 0, buffer, kFormatBuffer);
            const QString output = n > 0 ? buffer.left(n) : QString();
            memo.Add(key, output);
            result += output;
        }
        return result;
    });
}

} // namespace GIsis
