/*
 * Exercises the record calls through their handles: an application owns spaces, and a space has
 * numbered shelves that each hold one record. A shelf is filled by a read, by dump text or by
 * field commands, and its record then goes to the master file or to an ISO file. The tests check
 * the returned code or count and then what the shelf or file holds, often as dump text. Error
 * codes matter as much as results here, since a refused call has to leave the shelf as it was.
 */
#include "IsisTestSupport.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisMasterFile.h"

#include <QFile>

namespace {

const QString Section = QStringLiteral("\u00a7");

// A failed dump and an empty record both come back as an empty string, so a comparison with ""
// does not tell them apart. Text past 1 << 20 characters would be cut.
QString dumpOf(int space, int shelf)
{
    QString buffer;
    const int n = IsisRecDump(space, shelf, buffer, 1 << 20);
    return n < 0 ? QString() : buffer.left(n);
}

} // namespace

TEST(IsisHandles, BadHandlesGiveTheirCodes)
{
    QString buffer;
    IsisControl control;
    IsisLeader leader;
    // 987654 was not handed out by IsisAppNew or IsisSpaNew in this test, so it stands for a
    // handle that does not exist.
    EXPECT_EQ(IsisSpaNew(987654), IsisCode::BadApplication);
    EXPECT_EQ(IsisAppDebug(987654, 0), IsisCode::BadApplication);
    EXPECT_EQ(IsisAppDelete(987654), IsisCode::BadApplication);
    EXPECT_EQ(IsisSpaDelete(987654), IsisCode::BadSpace);
    EXPECT_EQ(IsisSpaMf(987654, "x"), IsisCode::BadSpace);
    EXPECT_EQ(IsisRecRead(987654, 0, 1), IsisCode::BadSpace);
    EXPECT_EQ(IsisRecField(987654, 0, 10, 1, buffer, 10), IsisCode::BadSpace);
    EXPECT_EQ(IsisRecControlMap(987654, control), IsisCode::BadSpace);
    EXPECT_EQ(IsisRecLeaderMap(987654, 0, leader), IsisCode::BadSpace);

    const int app = IsisAppNew();
    const int space = IsisSpaNew(app);
    EXPECT_EQ(IsisAppDebug(app, 0), 0);
    // A new space starts with shelf 0 alone. After IsisSpaRecShelves(space, 3) the valid shelves
    // are 0 to 2, so 3 and -1 are still refused.
    EXPECT_EQ(IsisRecDummy(space, 0), 0);
    EXPECT_EQ(IsisRecDummy(space, 1), IsisCode::BadShelf);
    EXPECT_EQ(IsisSpaRecShelves(space, 3), 0);
    EXPECT_EQ(IsisRecDummy(space, 2), 0);
    EXPECT_EQ(IsisRecDummy(space, 3), IsisCode::BadShelf);
    EXPECT_EQ(IsisRecDummy(space, -1), IsisCode::BadShelf);
    EXPECT_EQ(IsisSpaTrmShelves(space, 3), 0);
    EXPECT_EQ(IsisRecShelfSize(space, 0, 32767), 0);
    // No master file bound yet.
    EXPECT_EQ(IsisRecNew(space, 0), IsisCode::NoMasterFile);
    EXPECT_EQ(IsisRecWrite(space, 0), IsisCode::NoMasterFile);
    EXPECT_EQ(IsisRecControlMap(space, control), IsisCode::NoMasterFile);
    EXPECT_EQ(IsisRecLeaderMap(space, 0, leader), IsisCode::NoMasterFile);
    EXPECT_EQ(IsisSpaMfCreate(space), IsisCode::NoMasterFile);

    // Deleting the application releases its spaces; handles are not reused.
    EXPECT_EQ(IsisAppDelete(app), 0);
    EXPECT_EQ(IsisRecDummy(space, 0), IsisCode::BadSpace);
    // This compares an application handle with an older space handle, so it holds only if both
    // kinds draw on one rising sequence of numbers.
    EXPECT_GT(IsisAppNew(), space);
}

TEST_F(IsisFixture, MissingMasterFileIsReportedAndCreatedOnRequest)
{
    const int other = IsisSpaNew(app);
    // The bind fails but the space keeps the name: IsisSpaMfCreate takes no path and creates the
    // files under this one. A space that was never given a name gets NoMasterFile from it instead.
    EXPECT_EQ(IsisSpaMf(other, dir.filePath("absent")), IsisCode::NoMasterFile);
    IsisLeader leader;
    EXPECT_EQ(IsisRecLeaderMap(other, 0, leader), IsisCode::NoMasterFile);
    EXPECT_EQ(IsisRecRead(other, 0, 1), IsisCode::NoMasterFile);
    EXPECT_EQ(IsisSpaMfCreate(other), 0);
    EXPECT_EQ(IsisRecLeaderMap(other, 0, leader), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("absent.mst")));
    EXPECT_TRUE(QFile::exists(dir.filePath("absent.xrf")));
    EXPECT_EQ(IsisSpaMf(other, dir.filePath("absent")), 0);

    // A master file whose cross-reference file is gone is not "missing": taking
    // it for missing would let the caller create it anew over the records.
    QFile::remove(dir.filePath("absent.xrf"));
    EXPECT_EQ(IsisSpaMf(other, dir.filePath("absent")), IsisCode::CorruptFile);
}

TEST_F(IsisFixture, NewRecordsAreNumberedWrittenAndReadBack)
{
    IsisControl control;
    // The result is the next free record number: 1 for an empty file, and 3 once two records are
    // written, the same as control.nxtmfn.
    EXPECT_EQ(IsisRecControlMap(space, control), 1);
    EXPECT_EQ(IsisRecNew(space, 0), 1);
    IsisLeader leader;
    EXPECT_EQ(IsisRecLeaderMap(space, 0, leader), 0);  // no field yet

    // IsisRecNew above already answered 1, yet this record still gets 1: preparing a new record
    // reserves no number, only writing it does.
    const int first = writeNew({{10, "^nAnn^aSmith"}, {20, "^tcasa^z555"}, {20, "^tmóvil^z666"}});
    const int second = writeNew({{24, "ann@example.com"}});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(IsisRecControlMap(space, control), 3);
    EXPECT_EQ(control.nxtmfn, 3);

    ASSERT_EQ(IsisRecRead(space, 1, 1), 0);
    EXPECT_EQ(IsisRecLeaderMap(space, 1, leader), 3);
    EXPECT_EQ(leader.mfn, 1);
    // The data starts after an 18-byte leader and one 6-byte directory entry per field, so three
    // fields give 18 + 18 = 36.
    EXPECT_EQ(leader.base, 18 + 6 * 3);
    EXPECT_EQ(IsisRecFieldOcc(space, 1, 20), 2);
    EXPECT_EQ(IsisRecFieldOcc(space, 1, 99), 0);
    // Occurrences count from 1. With two fields of tag 20, occurrences 0 and 3 both miss, as does
    // a tag the record lacks; the helper then gives the code as text.
    EXPECT_EQ(field(20, 2, 1), "^tmóvil^z666");
    EXPECT_EQ(field(20, 3, 1), "<-507>");
    EXPECT_EQ(field(20, 0, 1), "<-507>");
    EXPECT_EQ(field(99, 1, 1), "<-507>");

    // Readable numbers run from 1 to nxtmfn - 1. With nxtmfn at 3, both 0 and 3 fall outside.
    EXPECT_EQ(IsisRecRead(space, 1, 0), IsisCode::BadMfn);
    EXPECT_EQ(IsisRecRead(space, 1, 3), IsisCode::BadMfn);
}

TEST_F(IsisFixture, UpdatesReplaceTheRecordAndKeepOthers)
{
    writeNew({{10, "one"}});
    writeNew({{10, "two"}});
    ASSERT_EQ(IsisRecRead(space, 0, 1), 0);
    // Commands run from left to right: d10 removes the old field first, so the a10 after it leaves
    // one occurrence instead of two.
    ASSERT_EQ(IsisRecFieldUpdate(space, 0, "d10a10#uno#a11#más#"), 0);
    ASSERT_EQ(IsisRecWrite(space, 0), 0);

    // A second space on the same file sees the update at once.
    const int other = IsisSpaNew(app);
    ASSERT_EQ(IsisSpaMf(other, base), 0);
    ASSERT_EQ(IsisRecRead(other, 0, 1), 0);
    EXPECT_EQ(dumpOf(other, 0), "<10>uno</10>\r\n<11>más</11>\r\n");
    ASSERT_EQ(IsisRecRead(other, 0, 2), 0);
    EXPECT_EQ(dumpOf(other, 0), "<10>two</10>\r\n");
    IsisControl control;
    // Still 3: rewriting record 1 keeps its number and must not use up a new one.
    EXPECT_EQ(IsisRecControlMap(other, control), 3);

    // A record read from a dummy shelf (number 0) is written as a new one.
    ASSERT_EQ(IsisRecDummy(space, 2), 0);
    ASSERT_EQ(IsisRecFieldAppend(space, 2, 5, "new"), 0);
    ASSERT_EQ(IsisRecWrite(space, 2), 0);
    EXPECT_EQ(IsisRecControlMap(space, control), 4);
}

TEST_F(IsisFixture, DeletedRecordReadsWithItsStatus)
{
    writeNew({{10, "gone"}});
    // The shelf still holds the record just written, with its number, so the next write updates
    // record 1 instead of adding a record.
    IsisEngine::shelfRecord(space, 0)->status = 1;
    ASSERT_EQ(IsisRecWrite(space, 0), 0);
    // A logically deleted record is read with result 0 and its fields intact. Callers have to look
    // at the status, because the return code does not tell.
    ASSERT_EQ(IsisRecRead(space, 1, 1), 0);
    EXPECT_EQ(IsisEngine::shelfRecord(space, 1)->status, 1);
    EXPECT_EQ(field(10, 1, 1), "gone");
}

TEST_F(IsisFixture, CopyAndDummyWorkAcrossShelvesAndSpaces)
{
    ASSERT_EQ(IsisRecDummy(space, 0), 0);
    ASSERT_EQ(IsisRecFieldUpdate(space, 0, "a10§x§"), 0);
    const int other = IsisSpaNew(app);
    ASSERT_EQ(IsisRecCopy(space, 0, other, 0), 0);
    // Source and target are the same shelf here, which the call has to accept.
    ASSERT_EQ(IsisRecCopy(space, 0, space, 0), 0);
    EXPECT_EQ(dumpOf(other, 0), "<10>x</10>\r\n");
    // The other space never asked for more shelves, so it has only shelf 0.
    EXPECT_EQ(IsisRecCopy(space, 0, other, 5), IsisCode::BadShelf);
    ASSERT_EQ(IsisRecDummy(other, 0), 0);
    EXPECT_EQ(dumpOf(other, 0), "");
}

// One row of the command table. Rows do not depend on each other, because "before" replaces the
// whole shelf record first.
struct CommandCase {
    const char* before;   // dump text of the shelf
    QString commands;
    int result;
    const char* after;
};

TEST_F(IsisFixture, FieldUpdateCommands)
{
    // In the rows with an error, "after" repeats "before". "d10a20#x" shows why: d10 is valid by
    // itself, but the unclosed a20 makes the whole text fail, so field 10 must survive. Tags run
    // from 1 to 65535, hence the refusals of 0 and 65536. Deleting an absent tag succeeds and
    // changes nothing, and sorting keeps equal tags in order, "b" before "d".
    const CommandCase cases[] = {
        {"", "a60" + Section + "^tEnglish^zFluent" + Section + "a60" + Section + "^tFrench^zBasic" + Section, 0,
         "<60>^tEnglish^zFluent</60>\r\n<60>^tFrench^zBasic</60>\r\n"},
        {"", "a66§First line\\par second line§", 0, "<66>First line\\par second line</66>\r\n"},
        {"", "a5#foo#a10#3#", 0, "<5>foo</5>\r\n<10>3</10>\r\n"},
        {"", "a7|a#b|", 0, "<7>a#b</7>\r\n"},  // the delimiter is whatever follows the tag
        {"", "a7##", 0, "<7></7>\r\n"},        // an empty occurrence is kept
        {"<10>a</10>\r\n<20>b</20>\r\n<10>c</10>\r\n", "d10", 0, "<20>b</20>\r\n"},
        {"<10>a</10>\r\n<20>b</20>\r\n", "d*", 0, ""},
        {"<10>a</10>\r\n", "d99", 0, "<10>a</10>\r\n"},
        {"<30>a</30>\r\n<10>b</10>\r\n<20>c</20>\r\n<10>d</10>\r\n", "s", 0,
         "<10>b</10>\r\n<10>d</10>\r\n<20>c</20>\r\n<30>a</30>\r\n"},
        {"<10>a</10>\r\n", "d*a20#x#s", 0, "<20>x</20>\r\n"},
        {"", "", 0, ""},
        // Malformed: nothing of the text is applied.
        {"<10>a</10>\r\n", "d10a20#x", IsisCode::BadArgument, "<10>a</10>\r\n"},
        {"<10>a</10>\r\n", "a#x#", IsisCode::BadArgument, "<10>a</10>\r\n"},
        {"<10>a</10>\r\n", "a10", IsisCode::BadArgument, "<10>a</10>\r\n"},
        {"<10>a</10>\r\n", "a0#x#", IsisCode::BadArgument, "<10>a</10>\r\n"},
        {"<10>a</10>\r\n", "a65536#x#", IsisCode::BadArgument, "<10>a</10>\r\n"},
        {"<10>a</10>\r\n", "d", IsisCode::BadArgument, "<10>a</10>\r\n"},
        {"<10>a</10>\r\n", "x10", IsisCode::BadArgument, "<10>a</10>\r\n"},
        {"<10>a</10>\r\n", "d10 d20", IsisCode::BadArgument, "<10>a</10>\r\n"},
    };
    for (const CommandCase& c : cases) {
        const qint32 written = IsisRecUpdate(space, 0, QString::fromUtf8(c.before));
        EXPECT_EQ(written, 0) << c.before;
        // The shelf would still hold an earlier row's record, and the checks below would report
        // misleading differences.
        if (written != 0)
            continue;
        EXPECT_EQ(IsisRecFieldUpdate(space, 0, c.commands), c.result) << c.commands.toStdString();
        EXPECT_EQ(dumpOf(space, 0), QString::fromUtf8(c.after)) << c.commands.toStdString();
    }
}

TEST_F(IsisFixture, StructuredFieldWriteTakesTextAsItIs)
{
    ASSERT_EQ(IsisRecDummy(space, 0), 0);
    // The text holds both command delimiters, an add command for tag 99 and a closing dump tag.
    // Were it passed through command or dump text, it would be split or would create a field 99.
    const QString hostile = "x§a99§y#d*s</10>";
    ASSERT_EQ(IsisRecFieldAppend(space, 0, 10, hostile), 0);
    EXPECT_EQ(IsisRecFieldOcc(space, 0, 10), 1);
    EXPECT_EQ(IsisRecFieldOcc(space, 0, 99), 0);
    EXPECT_EQ(field(10, 1), hostile);
    EXPECT_EQ(IsisRecFieldAppend(space, 0, 0, "x"), IsisCode::BadArgument);
    EXPECT_EQ(IsisRecFieldAppend(space, 0, 70000, "x"), IsisCode::BadArgument);
}

TEST_F(IsisFixture, RecordUpdateReplacesTheWholeRecordFromDumpText)
{
    ASSERT_EQ(IsisRecUpdate(space, 0, "<10>a</10>\r\n<20>b</20>\r\n"), 0);
    // The parser takes \r\n, a bare \n, blank lines and a missing last line break. The value "<x>"
    // is kept, as only the matching closing tag ends a field; the dump then ends each line with
    // \r\n.
    ASSERT_EQ(IsisRecUpdate(space, 0, "<851>ES</851>\r\n\r\n<1000>t</1000>\n<10><x></10>"), 0);
    EXPECT_EQ(dumpOf(space, 0), "<851>ES</851>\r\n<1000>t</1000>\r\n<10><x></10>\r\n");
    // The dump of a record is a text the update takes back unchanged.
    ASSERT_EQ(IsisRecUpdate(space, 1, dumpOf(space, 0)), 0);
    EXPECT_EQ(dumpOf(space, 1), dumpOf(space, 0));

    // A refused text must leave the record loaded above in place, which the loop checks through
    // its single field 851.
    const char* bad[] = {"<10>a", "<10>a</20>", "10>a</10>", "<>a</>", "<10a</10>", "<10>a</10>x", "<1"};
    for (const char* text : bad) {
        EXPECT_EQ(IsisRecUpdate(space, 0, QString::fromUtf8(text)), IsisCode::BadArgument) << text;
        EXPECT_EQ(IsisRecFieldOcc(space, 0, 851), 1) << text;
    }
}

TEST_F(IsisFixture, OutputHonoursTheCallersBufferSize)
{
    ASSERT_EQ(IsisRecUpdate(space, 0, QString::fromUtf8("<10>abcdef</10>\r\n<11>a\U0001F600b</11>\r\n")), 0);
    // Sizes count UTF-16 units. In "a\U0001F600b" the emoji takes units 1 and 2, so size 2 has
    // room for only half of it and yields 1, while size 3 yields 3.
    struct BufferCase { int tag; int size; int result; const char* text; };
    const BufferCase cases[] = {
        {10, 100, 6, "abcdef"}, {10, 6, 6, "abcdef"}, {10, 3, 3, "abc"}, {10, 0, 0, ""},
        {10, -1, IsisCode::BadArgument, ""},
        {11, 2, 1, "a"},  // a surrogate pair is never cut in two
        {11, 3, 3, "a\U0001F600"},
    };
    for (const BufferCase& c : cases) {
        // The buffer starts as eight stars, so that the terminator and any character written too
        // far both show up.
        QString buffer(8, QChar(u'*'));
        const int n = IsisRecField(space, 0, c.tag, 1, buffer, c.size);
        EXPECT_EQ(n, c.result) << c.tag << " " << c.size;
        if (n >= 0) {
            EXPECT_EQ(buffer.left(n), QString::fromUtf8(c.text));
            // The NUL is written only where there is room: size 100 with 6 characters has one at
            // index 6, size 6 has none.
            if (n < c.size) {
                EXPECT_EQ(buffer.at(n), QChar(0)) << "NUL after the text";
            }
            // Index n is the first one past the given size. The limit of 8 keeps it within the
            // stars put there at the start.
            if (c.size < 8 && n == c.size) {
                EXPECT_EQ(buffer.at(n), QChar(u'*')) << "nothing written past the size";
            }
        }
    }
    QString buffer;
    EXPECT_EQ(IsisRecDump(space, 0, buffer, 5), 5);
    EXPECT_EQ(buffer.left(5), "<10>a");
}

TEST_F(IsisFixture, IsoExportAndImportRoundTrip)
{
    // The set covers multi-byte text, an empty occurrence, a value of 301 characters that has to
    // run over several 80-byte lines, and 999, the largest tag of three digits.
    const std::vector<IsisField> fields = {
        {10, "^nAnn^aSmith"}, {20, "ñandú €"}, {20, ""}, {66, QString(300, QChar(u'x')) + "y"}, {999, "last"}};
    writeNew(fields);
    writeNew({{1, "a"}, {555, "test"}});
    const QString iso = dir.filePath("out");
    ASSERT_EQ(IsisSpaIsoOut(space, iso), 0);
    for (int mfn : {1, 2}) {
        ASSERT_EQ(IsisRecRead(space, 0, mfn), 0);
        ASSERT_EQ(IsisRecIsoWrite(space, 0), 0);
    }
    // Nothing ends the export before this read, so each IsisRecIsoWrite must have put its record
    // in the file by the time it returns.
    QFile file(iso + ".iso");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The record expected below adds up as follows: a leader of 24, two directory entries of 12
    // and a separator put the data at 49. "a#" and "test#" take 7 bytes and the closing "#" one
    // more, which gives the length 57.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines)
        EXPECT_LE(line.size(), 81);  // 80 bytes and the CR
    // The second record as ISIS writes it.
    EXPECT_TRUE(lines.contains("000570000000000490004500001000200000555000500002#a#test##\r"));

    ASSERT_EQ(IsisSpaIsoIn(space, iso), 0);
    ASSERT_EQ(IsisRecIsoRead(space, 1), 0);
    EXPECT_EQ(IsisEngine::shelfRecord(space, 1)->fields, fields);
    // An imported record carries no number, so writing it to a master file would add it as a new
    // one.
    EXPECT_EQ(IsisEngine::shelfRecord(space, 1)->mfn, 0);
    // Each read moves on to the next record in the file; the third finds none left and gives
    // IsoEnd.
    ASSERT_EQ(IsisRecIsoRead(space, 1), 0);
    EXPECT_EQ(dumpOf(space, 1), "<1>a</1>\r\n<555>test</555>\r\n");
    EXPECT_EQ(IsisRecIsoRead(space, 1), IsisCode::IsoEnd);

    EXPECT_EQ(IsisSpaIsoIn(space, dir.filePath("none")), IsisCode::NoIsoFile);
    // The failed bind also drops the earlier input file; otherwise this read would give IsoEnd
    // again.
    EXPECT_EQ(IsisRecIsoRead(space, 1), IsisCode::NoIsoFile);
}

TEST_F(IsisFixture, IsoKeepsLongFieldsAndRefusesWhatItCannotHold)
{
    ASSERT_EQ(IsisSpaIsoOut(space, dir.filePath("big")), 0);
    ASSERT_EQ(IsisRecDummy(space, 0), 0);
    // 20000 needs five digits, one more than the four-digit field lengths of the usual directory
    // entry.
    const QString longText(20000, QChar(u'z'));
    ASSERT_EQ(IsisRecFieldAppend(space, 0, 43, longText), 0);
    ASSERT_EQ(IsisRecIsoWrite(space, 0), 0);  // wider length digits, as the leader says
    // Tag 1000 does not fit the three digits a directory entry has for it, so the whole record is
    // refused although its first field could be written.
    ASSERT_EQ(IsisRecFieldAppend(space, 0, 1000, "runtime"), 0);
    EXPECT_EQ(IsisRecIsoWrite(space, 0), IsisCode::IsoTooLarge);
    // The total length has five digits, at most 99999, and this field's data alone is longer.
    ASSERT_EQ(IsisRecUpdate(space, 0, QStringLiteral("<1>%1</1>").arg(QString(100000, QChar(u'q')))), 0);
    EXPECT_EQ(IsisRecIsoWrite(space, 0), IsisCode::IsoTooLarge);

    ASSERT_EQ(IsisSpaIsoIn(space, dir.filePath("big")), 0);
    ASSERT_EQ(IsisRecIsoRead(space, 1), 0);
    EXPECT_EQ(field(43, 1, 1), longText);
    // One record in the file and no more: the two refused writes left nothing behind, not even a
    // partial record.
    EXPECT_EQ(IsisRecIsoRead(space, 1), IsisCode::IsoEnd);
}

TEST_F(IsisFixture, LargeRecordsAreNeverCutOrRefused)
{
    // Past the classic 16-bit lengths the record is stored in the wide form.
    std::vector<IsisField> fields;
    // Each field holds over 4000 bytes of UTF-8, since "é" takes two, so the forty make more than
    // 160000 bytes, far beyond 16 bits.
    for (int i = 0; i < 40; ++i)
        fields.push_back({52, QStringLiteral("^aexperiencia %1 ").arg(i) + QString(2000, QChar(u'é'))});
    const int mfn = writeNew(fields);
    writeNew({{10, "small"}});
    ASSERT_EQ(IsisRecRead(space, 1, mfn), 0);
    EXPECT_EQ(IsisEngine::shelfRecord(space, 1)->fields, fields);
    // And updated back to a small one.
    ASSERT_EQ(IsisRecFieldUpdate(space, 1, "d52a52#short#"), 0);
    ASSERT_EQ(IsisRecWrite(space, 1), 0);
    // Reading onto a shelf not used so far shows that the short record comes from the file and not
    // from what shelf 1 still holds.
    ASSERT_EQ(IsisRecRead(space, 2, mfn), 0);
    EXPECT_EQ(field(52, 1, 2), "short");
}
