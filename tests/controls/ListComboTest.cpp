/*
 * Pins down the helpers for combo boxes and check lists, and a combo that remembers earlier
 * entries in the registry. The helper tests fill a plain Qt widget, call one static function and
 * compare the rows left behind. The list functions answer twice, through a return code and through
 * an output array, so both are checked. The memory combo tests share a fixture that stores a known
 * value first, then follow the text from the registry into the combo and back.
 */
#include "controls/GCombo.h"
#include "controls/GListBox.h"
#include "controls/UMemoCombo.h"
#include "core/CStringList.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

QStringList itemsOf(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// AddTail keeps the order of the texts, on which the duplicate checks rely.
std::shared_ptr<CStringList> listOf(const QStringList& texts)
{
    auto list = std::make_shared<CStringList>();
    for (const QString& t : texts)
        list->AddTail(t);
    return list;
}

// Constructing an item with the list as parent also appends it. Setting a check state, even
// Unchecked, is what gives the item a check box, and value(i) yields false where the flags run
// out. The parent owns the list.
QListWidget* checkList(QWidget* parent, const QStringList& texts, const QList<bool>& checked)
{
    auto* list = new QListWidget(parent);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* item = new QListWidgetItem(texts[i], list);
        item->setCheckState(checked.value(i) ? Qt::Checked : Qt::Unchecked);
    }
    return list;
}

// Qt 6.4 compares two empty integer lists with a null pointer; compare them as vectors.
std::vector<qint32> vec(const QList<qint32>& list) { return std::vector<qint32>(list.begin(), list.end()); }

} // namespace

TEST(GCombo, LoadSubFieldToComboSkipsEmptiesAndDuplicates)
{
    struct Case {
        QStringList strings;
        const char* delim;
        QStringList expected;
    };
    // With the delimiter "t", the text after ^t up to the next ^ is taken, so "^tMóvil^z600" gives
    // "Móvil". An entry without that field adds nothing, and a repeated one is added once. An
    // empty delimiter takes the whole string.
    const Case cases[] = {
        {{QStringLiteral("^tMóvil^z600"), QStringLiteral("^tCasa^z91"), QStringLiteral("^tMóvil^z601")}, "t",
         {QStringLiteral("Móvil"), QStringLiteral("Casa")}},
        {{}, "t", {}},
        {{QStringLiteral("^z600"), QStringLiteral("^tCasa")}, "t", {QStringLiteral("Casa")}},
        {{QStringLiteral("Soltero"), QStringLiteral("Soltero")}, "", {QStringLiteral("Soltero")}},
        {{QString()}, "", {}},
    };
    for (const auto& c : cases) {
        QComboBox combo;
        GCombo::loadSubFieldToCombo(*listOf(c.strings), QString::fromUtf8(c.delim), &combo);
        EXPECT_EQ(itemsOf(combo), c.expected) << c.strings.join(QLatin1Char(',')).toStdString();
    }
}

// Árabe has to land next to Alemán and esperanto before Tagalo, which a plain comparison of
// character codes would not give. The typed text matches no row, so it would be lost if sorting
// replaced it with an item.
TEST(GCombo, SortItemsKeepsTheShownText)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Tagalo"), QStringLiteral("Árabe"), QStringLiteral("esperanto"),
                    QStringLiteral("Alemán"), QStringLiteral("Esperanto")});
    combo.setEditText(QStringLiteral("Ruso a medias"));
    GCombo::sortItems(&combo);
    EXPECT_EQ(itemsOf(combo), (QStringList{QStringLiteral("Alemán"), QStringLiteral("Árabe"), QStringLiteral("esperanto"),
                                           QStringLiteral("Esperanto"), QStringLiteral("Tagalo")}));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Ruso a medias"));
}

// A difference in case makes a new row, an exact repeat does not, and an empty text is not added.
TEST(GCombo, AddDistinctItemComparesWithLetterCase)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("casa"));
    GCombo::addDistinctItem(&combo, QStringLiteral("Casa"));
    GCombo::addDistinctItem(&combo, QStringLiteral("casa"));
    GCombo::addDistinctItem(&combo, QString());
    EXPECT_EQ(itemsOf(combo), (QStringList{QStringLiteral("casa"), QStringLiteral("Casa")}));
}

TEST(GCombo, LoadComboFromResKeepsOrderAndDuplicates)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("Fax"));
    // Loading appends to what the combo already holds and doesn't filter, so "Fax" appears twice:
    // once from before and once from the table.
    GCombo::loadComboFromRes(2049, &combo);
    EXPECT_EQ(itemsOf(combo), (QStringList{QStringLiteral("Fax"), QStringLiteral("Teléfono fijo"),
                                           QStringLiteral("Fax"), QStringLiteral("Móvil")}));

    TestSupport::ReportRecorder recorder;
    QComboBox missing;
    GCombo::loadComboFromRes(1, &missing); // the string table lacks this entry
    EXPECT_EQ(missing.count(), 0);
    EXPECT_FALSE(recorder.reports().empty());
    // The width comes from the items: above zero for the filled combo, exactly zero for the empty
    // one.
    EXPECT_GT(GCombo::getMaxWidthInTwips(&combo), 0);
    EXPECT_EQ(GCombo::getMaxWidthInTwips(&missing), 0);
}

TEST(GListBox, SelectedAndUnselectedItemsOfACheckList)
{
    QWidget parent;
    const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    struct Case {
        QList<bool> checked;
        qint32 selCount;
        QList<qint32> sel;
        qint32 unselCount;
        QList<qint32> unsel;
    };
    // The two functions treat the extremes differently. With three of three checked, the
    // unselected call returns -1 and empties its array; with none checked it returns 0 and doesn't
    // touch the array. In the mixed case the count equals the array's size, as with 2 and {0, 2}.
    const Case cases[] = {
        {{true, true, true}, 3, {0, 1, 2}, -1, {}},
        {{false, false, false}, 0, {}, 0, {99}}, // nothing selected: the array is left alone
        {{false, true, false}, 1, {1}, 2, {0, 2}},
    };
    for (const auto& c : cases) {
        QListWidget* list = checkList(&parent, names, c.checked);
        SCOPED_TRACE(testing::Message() << "checked " << c.checked[0] << c.checked[1] << c.checked[2]);
        // The 99 is a marker no row number can match, so an array that was emptied can be told
        // from one left alone.
        QList<qint32> sel{99}, unsel{99};
        EXPECT_EQ(GListBox::lstGetSelItems(list, sel), c.selCount);
        EXPECT_EQ(vec(sel), vec(c.sel));
        EXPECT_EQ(GListBox::lstGetUnSelItems(list, unsel), c.unselCount);
        EXPECT_EQ(vec(unsel), vec(c.unsel));
    }

    // A list in Qt's default single selection mode, whose items have no check state, is refused
    // with -1 by both calls. The selected call still empties its array, while the unselected call
    // leaves the 99 in place.
    QListWidget single;
    single.addItems(names);
    QList<qint32> sel{99}, unsel{99};
    EXPECT_EQ(GListBox::lstGetSelItems(&single, sel), -1);
    EXPECT_TRUE(sel.isEmpty());
    EXPECT_EQ(GListBox::lstGetUnSelItems(&single, unsel), -1);
    EXPECT_EQ(vec(unsel), std::vector<qint32>{99});
}

TEST(GListBox, CheckAllUncheckAllAndSelectByPrefix)
{
    QWidget parent;
    QListWidget* list = checkList(&parent, {QStringLiteral("avery 5160"), QStringLiteral("Avery 5162"),
                                            QStringLiteral("Zweckform")}, {false, false, true});
    GListBox::lstCheckAll(list);
    QList<qint32> sel;
    EXPECT_EQ(GListBox::lstGetSelItems(list, sel), 3);
    // Checking every row must not make one of them current.
    EXPECT_EQ(list->currentRow(), -1);
    // The prefix is compared without regard to case, so "Avery" finds "avery 5160" in row 0 before
    // "Avery 5162" in row 1. The first match becomes the only checked row. When nothing matches,
    // the result is -1 and the earlier check is removed as well.
    EXPECT_EQ(GListBox::lstSelect(QStringLiteral("Avery"), list), 0);
    EXPECT_EQ(GListBox::lstGetSelItems(list, sel), 1);
    EXPECT_EQ(vec(sel), std::vector<qint32>{0});
    EXPECT_EQ(GListBox::lstSelect(QStringLiteral("Herma"), list), -1);
    EXPECT_EQ(GListBox::lstGetSelItems(list, sel), 0);
    GListBox::lstCheckAll(list);
    GListBox::lstUncheckAll(list);
    EXPECT_EQ(GListBox::lstGetSelItems(list, sel), 0);
    // The number is how many rows stay, not how many go: three rows become one.
    GListBox::removeTail(list, 1);
    EXPECT_EQ(list->count(), 1);
}

TEST(GListBox, MoveItemKeepsItsData)
{
    QListWidget list;
    for (int i = 0; i < 3; ++i) {
        auto* item = new QListWidgetItem(QString::number(i), &list);
        // Data of ten times the row number shows which item really moved, apart from its text.
        item->setData(Qt::UserRole, i * 10);
    }
    list.setCurrentRow(1);
    // Direction 0 moves the current row up and 1 moves it down. Row 1 swaps with row 0, so the
    // data reads 10, 0, 20 afterwards.
    GListBox::lstMoveItem(&list, 0);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("0"));
    QVariantList data;
    GListBox::getItemData(&list, {0, 1, 2}, data);
    EXPECT_EQ(data, (QVariantList{10, 0, 20}));
    list.setCurrentRow(2);
    GListBox::lstMoveItem(&list, 1); // the last one: nothing
    EXPECT_EQ(list.item(2)->text(), QStringLiteral("2"));
}

// Each test starts with the stored value "A#B", where # separates the remembered texts. The
// registry member is constructed before SetUp runs, so it is in place when the key is created. A
// failed assertion in SetUp keeps the test body from running.
class UMemoComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GApp::createKey();
        CRegistry reg;
        ASSERT_TRUE(reg.OpenKey(GApp::RegistryRootKey()));
        reg.WriteString(QStringLiteral("CEmailView.efTo"), QStringLiteral("A#B"));
    }
    // Reads through a registry object of its own, so the result is what was really written and not
    // what the combo holds in memory.
    QString stored() const
    {
        CRegistry reg;
        reg.OpenKeyReadOnly(GApp::RegistryRootKey());
        return reg.ReadString(QStringLiteral("CEmailView.efTo"));
    }
    TempRegistry m_registry;
};

TEST_F(UMemoComboTest, NewTextGoesFirstAndIsSaved)
{
    UMemoCombo memo;
    memo.Create();
    memo.readFrom(QStringLiteral("CEmailView.efTo"));
    EXPECT_EQ(itemsOf(*memo.combo()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(memo.Text(), QStringLiteral("A"));

    // An unknown text is put in front and shown, which turns A, B into C, A, B.
    memo.setText(QStringLiteral("C"));
    EXPECT_EQ(memo.Text(), QStringLiteral("C"));
    EXPECT_EQ(memo.combo()->itemText(0), QStringLiteral("C"));
    memo.saveAs(QStringLiteral("CEmailView.efTo"));
    EXPECT_EQ(stored(), QStringLiteral("C#A#B"));

    // A text already in the list is only selected. It keeps its place, so saving again writes the
    // same order as before.
    memo.setText(QStringLiteral("B"));
    EXPECT_EQ(memo.Text(), QStringLiteral("B"));
    EXPECT_EQ(itemsOf(*memo.combo()), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    memo.saveAs(QStringLiteral("CEmailView.efTo"));
    EXPECT_EQ(stored(), QStringLiteral("C#A#B"));

    // A second combo proves that the saved value can be split again into the same rows.
    UMemoCombo again;
    again.Create();
    again.readFrom(QStringLiteral("CEmailView.efTo"));
    EXPECT_EQ(itemsOf(*again.combo()), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(UMemoComboTest, AddCurrentRemembersTheTrimmedTextAtTheEndOnce)
{
    UMemoCombo memo;
    memo.Create();
    memo.readFrom(QStringLiteral("CEmailView.efTo"));
    memo.combo()->setEditText(QStringLiteral("  ana@correo.es "));
    // The surrounding spaces are cut before the text is compared and added at the end, so the
    // second call finds it there and adds nothing.
    memo.addCurrent();
    memo.addCurrent();
    // A wildcard is a text like any other.
    memo.combo()->setEditText(QStringLiteral("*"));
    memo.addCurrent();
    EXPECT_EQ(itemsOf(*memo.combo()),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("ana@correo.es"), QStringLiteral("*")}));
    memo.saveAs(QStringLiteral("CEmailView.efTo"));
    EXPECT_EQ(stored(), QStringLiteral("A#B#ana@correo.es#*"));
}

TEST_F(UMemoComboTest, LeavingTheComboRemembersItsText)
{
    QWidget window;
    auto* memo = new UMemoCombo(&window);
    auto* other = new QLineEdit(&window);
    memo->Create();
    memo->readFrom(QStringLiteral("CEmailView.efTo"));
    window.show();
    // Qt delivers focus events only within the active window, so the window is shown and activated
    // first. Without that, moving to the line edit would send no focus-out and the text would not
    // be remembered.
    QApplication::setActiveWindow(&window);
    memo->setFocus();
    memo->combo()->setEditText(QStringLiteral("D"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(memo->combo()->itemText(memo->combo()->count() - 1), QStringLiteral("D"));
}

// A value that doesn't exist must not leave a blank row behind, as splitting an empty text easily
// could.
TEST_F(UMemoComboTest, ReadingAMissingValueLeavesTheComboEmpty)
{
    UMemoCombo memo;
    memo.Create();
    memo.readFrom(QStringLiteral("nothing.here"));
    EXPECT_EQ(memo.combo()->count(), 0);
    EXPECT_EQ(memo.Text(), QString());
}
