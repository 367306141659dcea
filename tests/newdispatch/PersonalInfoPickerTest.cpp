// The selection tree's tick rules, its text pane and the commit to the working shelf.
#include "CareerLogFixture.h"

#include "model/careerdata/CIsisPointer.h"
#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "dispatch/CVPersonalInfoPicker.h"
#include "model/careerdata/GVersion.h"
#include "editions/GEditions.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QStringList twoProfiles()
{
    return {QStringLiteral("10\t^nLucía^aMartínez Ortega"),
            QStringLiteral("20\t^tMóvil^z600 111 222"),
            QStringLiteral("20\t^tFijo^z910 333 444"),
            QStringLiteral("24\tlucia@example.com"),
            QStringLiteral("50\t^nDirectora comercial con quince años de experiencia."),
            QStringLiteral("50\t^nResponsable de equipos de ventas internacionales."),
            QStringLiteral("52\t^aVentas^b2015^fPresente^cEditorial Sur^jDirectora comercial"),
            QStringLiteral("52\t^aVentas^b2009^f2015^cLibros del Norte^jJefa de zona"),
            QStringLiteral("60\t^tInglés^zNivel alto."),
            QStringLiteral("67\tPremio a la mejor campaña comercial de 2019")};
}

class Picker : public ::testing::Test {
protected:
    explicit Picker(const QStringList& lines = twoProfiles()) : m_log(lines) {}
    void SetUp() override { picker.Create(&tree, &title, &contents, &picture, &m_log.careerLog()); }

    QTreeWidgetItem* node(const char* key) const { return picker.nodeOf(QString::fromLatin1(key)); }
    bool ticked(const char* key) const { return CVPersonalInfoPicker::isTicked(node(key)); }
    // What the tree does on a click in a node's box.
    static void click(QTreeWidgetItem* item)
    {
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    QList<bool> childTicks(const char* key) const
    {
        QList<bool> out;
        for (int i = 0; i < node(key)->childCount(); ++i)
            out << CVPersonalInfoPicker::isTicked(node(key)->child(i));
        return out;
    }
    CPersonalInfo& log() { return m_log.careerLog(); }

    CareerLogFixture m_log;
    QTreeWidget tree;
    QLineEdit title;
    QTextEdit contents;
    QLabel picture;
    CVPersonalInfoPicker picker;
};

} // namespace

TEST_F(Picker, ExactlyOneProfileStaysTicked)
{
    ASSERT_EQ(node("profile")->childCount(), 2);
    EXPECT_EQ(childTicks("profile"), (QList<bool>{true, false})) << "the default";
    struct Step { const char* what; int child; QList<bool> after; };
    const Step steps[] = {
        {"the second profile", 1, {false, true}},
        {"the ticked one again", 1, {false, true}},
        {"the first profile", 0, {true, false}},
    };
    for (const Step& s : steps) {
        click(node("profile")->child(s.child));
        EXPECT_EQ(childTicks("profile"), s.after) << s.what;
    }
    click(node("profile"));
    EXPECT_FALSE(ticked("profile")) << "the profile section itself cannot be ticked";
    EXPECT_EQ(childTicks("profile"), (QList<bool>{true, false}));
}

TEST_F(Picker, ASectionTicksOnlyLeavesWithContent)
{
    // References: no occurrence, so the section ticks as an empty group.
    click(node("references"));
    EXPECT_TRUE(ticked("references"));
    // Personal data: the web page is empty, so its leaf and the group stay clear.
    click(node("personal_data"));
    EXPECT_EQ(childTicks("personal_data"), (QList<bool>{true, false, true, true, false}))
        << "name, address, e-mail, phone, web";
    EXPECT_FALSE(ticked("personal_data"));
    EXPECT_TRUE(ticked("phone"));
}

TEST_F(Picker, ClearingALeafClearsItsAncestorsAndTickingItBackTicksThem)
{
    ASSERT_TRUE(ticked("languages")) << "a default";
    QTreeWidgetItem* english = node("languages")->child(0);
    click(english);
    for (const char* key : {"languages", "skills", "root"})
        EXPECT_FALSE(ticked(key)) << key;
    click(english);
    EXPECT_TRUE(ticked("languages"));
    EXPECT_FALSE(ticked("skills")) << "its empty computer-skills group stays clear";
    click(node("computer_skills"));
    EXPECT_TRUE(ticked("computer_skills")) << "an empty group ticks when clicked";
    EXPECT_TRUE(ticked("skills")) << "now every child is ticked";
    EXPECT_FALSE(ticked("root")) << "other groups are not all ticked";
}

TEST_F(Picker, TheTextPaneShowsTheEntryOrWhyThereIsNone)
{
    struct Case { const char* what; QTreeWidgetItem* item; QString shown; };
    const Case cases[] = {
        {"an empty section", node("references"), QStringLiteral("Este grupo está vacío.")},
        {"a section", node("employment_experience"),
         QStringLiteral("Puedes seleccionar toda la información, o solo aquello que te interese.")},
        {"the profiles", node("profile"),
         QStringLiteral("Selecciona el perfil que mejor se ajuste a la oferta de empleo a la que respondes.")},
        {"a phone", node("phone")->child(1), QStringLiteral("910 333 444")},
        {"a language", node("languages")->child(0), QStringLiteral("Nivel alto.")},
    };
    for (const Case& c : cases) {
        emit tree.itemClicked(c.item, 0);
        EXPECT_EQ(contents.toPlainText(), c.shown) << c.what;
        EXPECT_EQ(title.text(), c.item->text(0)) << c.what;
        // A title too long for the box reads from its beginning.
        EXPECT_EQ(title.cursorPosition(), 0) << c.what;
    }
}

TEST_F(Picker, TheCommitCopiesExactlyTheTickedOccurrences)
{
    picker.checkNode(QStringLiteral("root"), true);
    QTreeWidgetItem* landline = node("phone")->child(1);
    click(landline);
    for (int round = 0; round < 2; ++round) {
        picker.CommitToShelf();
        const auto selection = picker.SelectedPointers();
        ASSERT_EQ(selection->Count(), 1) << "round " << round;
        EXPECT_EQ(selection->Item(1)->Field(), 20);
        EXPECT_EQ(selection->Item(1)->Occ(), 2);
        const auto db = log().DB();
        const auto phones = db->getFields(20, 1, 0);
        ASSERT_EQ(phones->Count(), 1) << "round " << round;
        EXPECT_EQ(phones->Item(1), QStringLiteral("^tFijo^z910 333 444"));
        EXPECT_EQ(db->getFields(52, 1, 0)->Count(), 0);
        EXPECT_EQ(db->getField(102, 1, 0)->Text(), db->getField(102, 0, 0)->Text()) << "job-search flags";
        EXPECT_NE(db->dump(1), QStringLiteral("")) << "runtime fields";
    }
}

TEST_F(Picker, NothingTickedSelectsNothing)
{
    picker.checkNode(QStringLiteral("root"), true);
    picker.CommitToShelf();
    EXPECT_EQ(picker.SelectedPointers()->Count(), 0);
}

TEST_F(Picker, AGroupShowsWhetherAllSomeOrNoneOfItsEntriesAreTicked)
{
    struct Case { const char* key; Qt::CheckState state; };
    const auto expect = [&](const char* step, std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(node(c.key)->checkState(0), c.state) << step << ": " << c.key;
    };
    expect("the defaults", {{"phone", Qt::Checked},
                            {"employment_experience", Qt::Checked},
                            {"profile", Qt::PartiallyChecked},
                            {"personal_data", Qt::PartiallyChecked},
                            {"root", Qt::PartiallyChecked}});
    click(node("phone")->child(0));
    expect("one phone cleared", {{"phone", Qt::PartiallyChecked}, {"personal_data", Qt::PartiallyChecked}});
    click(node("phone")->child(1));
    expect("both phones cleared", {{"phone", Qt::Unchecked}, {"personal_data", Qt::PartiallyChecked}});
    click(node("phone")->child(0));
    click(node("phone")->child(1));
    expect("both ticked again one by one", {{"phone", Qt::Checked}});
    click(node("personal_data"));
    expect("a partly ticked group clicked ticks what has content",
           {{"personal_data", Qt::PartiallyChecked}, {"name", Qt::Checked}, {"email", Qt::Checked}});
    for (const char* key : {"name", "email", "phone"})
        click(node(key));
    expect("everything with content cleared", {{"personal_data", Qt::Unchecked}});
}

namespace {
// A first job seeker with secondary studies and a course and no degree: the
// default edition ticks each section of the education group by itself.
class FirstJobPicker : public Picker {
protected:
    FirstJobPicker()
        : Picker({QStringLiteral("10\t^nAna^aRuiz"), QStringLiteral("40\t^a2018^bBachillerato^cIES Murillo"),
                  QStringLiteral("42\t^a2020^bPrimeros auxilios^cCruz Roja"), QStringLiteral("102\tt")})
    {
    }
    void SetUp() override
    {
        GVersionTesting::setCurrent(GEditions::dispatchVersion(QStringLiteral("US")));
        Picker::SetUp();
    }
    void TearDown() override { GVersionTesting::setCurrent(nullptr); }
};
} // namespace

TEST_F(FirstJobPicker, AGroupWhoseSectionsAreAllTickedByDefaultIsTicked)
{
    for (const char* key : {"undergraduated", "college", "courses"})
        EXPECT_EQ(node(key)->checkState(0), Qt::Checked) << key;
    EXPECT_EQ(node("education")->checkState(0), Qt::Checked);
}

TEST_F(Picker, TheTextPaneFollowsTheSelectedNodeFromTheStart)
{
    // The root is selected at the start, and its pane is filled.
    EXPECT_EQ(tree.currentItem(), node("root"));
    EXPECT_EQ(title.text(), QStringLiteral("Perfil profesional"));
    EXPECT_EQ(contents.toPlainText(), QStringLiteral("Puedes seleccionar toda la información, o solo aquello que te interese."));
    // Moving with the keys selects without a click.
    tree.setCurrentItem(node("phone")->child(1));
    EXPECT_EQ(title.text(), node("phone")->child(1)->text(0));
    EXPECT_EQ(contents.toPlainText(), QStringLiteral("910 333 444"));
    tree.setCurrentItem(node("languages")->child(0));
    EXPECT_EQ(contents.toPlainText(), QStringLiteral("Nivel alto."));
}
