/*
 * Checks string lists loaded from the string table and the splitting of a list into chunks by text
 * size. Two helpers convert between QStringList and CStringList, so that cases can be written and
 * compared as plain Qt lists.
 */
#include "ReportRecorder.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "core/GString.h"
#include "core/GStringList.h"

#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

std::shared_ptr<CStringList> stringListTestListOf(const QStringList& items)
{
    auto list = std::make_shared<CStringList>();
    for (const QString& item : items)
        list->AddTail(item);
    return list;
}

// Unpacks each chunk into a QStringList, because comparing the shared pointers would compare
// addresses instead of contents.
QList<QStringList> chunksOf(const QStringList& items, int budget)
{
    QList<QStringList> out;
    for (const auto& chunk : GStringList::splitBySize(*stringListTestListOf(items), budget))
        out << chunk->NewEnum();
    return out;
}

} // namespace

TEST(GStringList, LoadsAStringTableList)
{
    EXPECT_EQ(GStringList::loadStringListFromRes(3004)->NewEnum(),
              (QStringList{QStringLiteral("Casado"), QStringLiteral("Soltero"),
                           QStringLiteral("Divorciado"), QStringLiteral("Viudo")}));
    // The separator is given by the caller here; the entry itself is one text, "Varón#Mujer".
    EXPECT_EQ(GString::rcStringList(3002, QStringLiteral("#"))->NewEnum(),
              (QStringList{QStringLiteral("Varón"), QStringLiteral("Mujer")}));
    EXPECT_EQ(GString::CString(QStringLiteral("abc"))->Text(), QStringLiteral("abc"));
}

TEST(GStringList, AMissingEntryGivesAnEmptyList)
{
    // Created before the lookup so that it catches the report. The caller still gets a usable list
    // with no items.
    ReportRecorder recorder;
    EXPECT_EQ(GStringList::loadStringListFromRes(999998)->Count(), 0);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GString"),
                                   QStringLiteral("rcString with ResId = 999998")));
}

struct ChunkCase {
    const char* what;
    QStringList items;
    int budget;
    QList<QStringList> chunks;
};

TEST(GStringList, SplitBySizeKeepsEachChunkBelowTheBudget)
{
    const QString four = QStringLiteral("abcd");
    const QString twelve = QStringLiteral("abcdefghijkl");
    // The sum of lengths must stay under the budget. With 10, two items of 4 make 8 and fit, a
    // third would make 12 and opens a new chunk; 5 and 5 reach exactly 10 and are separated. An
    // item of 12 is kept whole in a chunk of its own, while a budget of 0 gives no chunks.
    const ChunkCase cases[] = {
        {"two per chunk", {four, four, four, four, four}, 10,
         {{four, four}, {four, four}, {four}}},
        {"budget 0", {four}, 0, {}},
        {"empty list", {}, 10, {}},
        {"an item reaching the budget gets its own chunk", {four, twelve, four}, 10,
         {{four}, {twelve}, {four}}},
        {"exactly the budget starts a new chunk", {QStringLiteral("abcde"), QStringLiteral("abcde")},
         10, {{QStringLiteral("abcde")}, {QStringLiteral("abcde")}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chunksOf(c.items, c.budget), c.chunks) << c.what;
}
