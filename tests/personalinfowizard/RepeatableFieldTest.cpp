#include "CareerLogFixture.h"
#include "TestSupport.h"

#include "widgets/common/RepeatableNavX.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/IFieldSanitizer.h"
#include "core/CString.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kEmpty = QStringLiteral("^t^z");

// The phones section of a page: the kind in a combo box (t), the number in a text box (z).
class PhonesSection : public ::testing::Test {
public:
    // The question before a delete is answered yes unless a test says otherwise.
    PhonesSection() { TestSupport::setModalAnswer(6); }
    ~PhonesSection() override { TestSupport::setModalAnswer(0); }
    void open(const QStringList& stored, std::shared_ptr<IFieldSanitizer> sanitizer = {})
    {
        if (!stored.isEmpty())
            career.setAll(CareerLogTag::Phones, stored);
        before = career.record();
        kind = new QComboBox(&form);
        kind->setEditable(true);
        number = new QLineEdit(&form);
        bar = new RepeatableNavX(&form);
        field = std::make_shared<CVRepeatableField>();
        QObject::connect(field.get(), &CVRepeatableField::AfterNewOcc, [this](const QString& occ) { latest.append(occ); });
        field->Create({{QStringLiteral("z"), number}}, {{QStringLiteral("t"), kind}}, kEmpty, career.log.get(),
                      CareerLogTag::Phones, std::move(sanitizer));
        navigator = std::make_shared<CVRepeatableFieldNavigator>();
        navigator->Create(bar, field, QStringLiteral("teléfono"), QStringLiteral("teléfonos"));
    }
    void click(RepeatableNavX::Button b) { bar->button(b)->click(); }
    void type(const QString& k, const QString& n)
    {
        kind->setEditText(k);
        number->setText(n);
    }
    QString enabledButtons() const
    {
        QString out;
        for (int i = 0; i < 6; ++i)
            out += bar->isButtonEnabled(RepeatableNavX::Button(i)) ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }
    QString shown() const { return kind->currentText() + QLatin1Char('|') + number->text(); }
    void save()
    {
        field->UpdateContents();
        field->saveToShelf();
    }

    CareerLogFixture career;
    QWidget form;
    QComboBox* kind = nullptr;
    QLineEdit* number = nullptr;
    RepeatableNavX* bar = nullptr;
    std::shared_ptr<CVRepeatableField> field;
    std::shared_ptr<CVRepeatableFieldNavigator> navigator;
    QStringList latest;
    QString before;
};

const QStringList kThree = {QStringLiteral("^tFijo^z91 555 12 12"), QStringLiteral("^tMóvil^z600 111 222"),
                            QStringLiteral("^tFax^z91 555 12 13")};

} // namespace

TEST_F(PhonesSection, ShowsTheFirstOccurrenceInTheControlsOfItsLetters)
{
    open(kThree);
    EXPECT_EQ(shown(), QStringLiteral("Fijo|91 555 12 12"));
    EXPECT_EQ(field->Index(), 1);
    EXPECT_EQ(bar->position(), 1);
    EXPECT_EQ(bar->count(), 3);
    EXPECT_EQ(bar->caption(RepeatableNavX::New), QStringLiteral("Nuevo"));
    EXPECT_EQ(bar->howToText(), QStringLiteral("¿Cómo añadir teléfonos?"));
    EXPECT_EQ(bar->positionText(), QStringLiteral("1 de 3"));
}

// The bar follows the field through its five states; buttons First, Previous, Next, Last, New, Delete.
TEST_F(PhonesSection, TheBarFollowsTheFiveStates)
{
    struct Step {
        const char* what;
        std::function<void(PhonesSection&)> act;
        int state;
        const char* buttons;
        int index;
        int count;
    };
    open(kThree);
    const Step steps[] = {
        {"opened on three", [](PhonesSection&) {}, 1, "001111", 1, 3},
        {"next", [](PhonesSection& t) { t.click(RepeatableNavX::Next); }, 2, "111111", 2, 3},
        {"last", [](PhonesSection& t) { t.click(RepeatableNavX::Last); }, 3, "110011", 3, 3},
        {"delete the last of three", [](PhonesSection& t) { t.click(RepeatableNavX::Delete); }, 3, "110011", 2, 2},
        {"first", [](PhonesSection& t) { t.click(RepeatableNavX::First); }, 1, "001111", 1, 2},
        {"delete", [](PhonesSection& t) { t.click(RepeatableNavX::Delete); }, 4, "000011", 1, 1},
        {"delete the only one", [](PhonesSection& t) { t.click(RepeatableNavX::Delete); }, 5, "000010", 0, 0},
    };
    for (const Step& s : steps) {
        s.act(*this);
        EXPECT_EQ(navigator->State(), s.state) << s.what;
        EXPECT_EQ(enabledButtons(), QString::fromLatin1(s.buttons)) << s.what;
        EXPECT_EQ(field->Index(), s.index) << s.what;
        EXPECT_EQ(bar->position(), s.index) << s.what;
        EXPECT_EQ(bar->count(), s.count) << s.what;
    }
    EXPECT_EQ(shown(), QStringLiteral("|"));
}

// Delete asks first (Enter: no), naming the entry and its list; "No" keeps everything as it was.
TEST_F(PhonesSection, DeleteAsksFirstAndNoKeepsTheEntry)
{
    open(kThree);
    click(RepeatableNavX::Next);
    TestSupport::modalRequests().clear();
    for (int answer : {7, 0, 6}) {
        SCOPED_TRACE(answer);
        TestSupport::setModalAnswer(answer);
        click(RepeatableNavX::Delete);
        ASSERT_FALSE(TestSupport::modalRequests().empty());
        const auto asked = TestSupport::modalRequests().back();
        EXPECT_TRUE(asked.text.contains(QStringLiteral("la entrada 2 de 3 de la lista de teléfonos")))
            << asked.text.toStdString();
        EXPECT_EQ(asked.defaultAnswer, 7);
        EXPECT_EQ(field->Count(), answer == 6 ? 2 : 3);
    }
    EXPECT_EQ(TestSupport::modalRequests().size(), 3u);
    EXPECT_EQ(shown(), QStringLiteral("Fax|91 555 12 13"));
}

TEST_F(PhonesSection, DeleteOnTheLastOfThreeShowsTheSecond)
{
    open(kThree);
    click(RepeatableNavX::Last);
    click(RepeatableNavX::Delete);
    EXPECT_EQ(shown(), QStringLiteral("Móvil|600 111 222"));
}

TEST_F(PhonesSection, NewAddsAnEmptyOccurrenceAndCarriesTheOneBefore)
{
    open({QStringLiteral("^tMóvil^z600 111 222")});
    EXPECT_EQ(navigator->State(), 4);
    click(RepeatableNavX::New);
    EXPECT_EQ(navigator->State(), 3);
    EXPECT_EQ(field->Count(), 2);
    EXPECT_EQ(field->Index(), 2);
    EXPECT_EQ(shown(), QStringLiteral("|"));
    EXPECT_EQ(latest, QStringList{QStringLiteral("^tMóvil^z600 111 222")});

    type(QStringLiteral("Fijo"), QStringLiteral("91 555 12 12"));
    save();
    EXPECT_EQ(career.occurrences(CareerLogTag::Phones),
              (QStringList{QStringLiteral("^tMóvil^z600 111 222"), QStringLiteral("^tFijo^z91 555 12 12")}));
}

TEST_F(PhonesSection, AnEmptiedOnlyOccurrenceGoesBeforeNewAddsOne)
{
    open({QStringLiteral("^tMóvil^z600 111 222")});
    type(QString(), QString());
    click(RepeatableNavX::New);
    EXPECT_EQ(field->Count(), 1);
    EXPECT_EQ(field->Index(), 1);
    EXPECT_EQ(field->Occurrences().Item(1), kEmpty);
    // Left untouched, the new empty occurrence goes too: nothing is stored.
    save();
    EXPECT_TRUE(career.occurrences(CareerLogTag::Phones).isEmpty());
}

TEST_F(PhonesSection, TypingIntoAnEmptySectionMakesTheFirstOccurrence)
{
    open({});
    EXPECT_EQ(navigator->State(), 5);
    EXPECT_EQ(bar->positionText(), QStringLiteral("0 de 0"));
    const auto controller = std::make_shared<CPersonalInfoController>();
    QObject::connect(number, &QLineEdit::textChanged, [&] { controller->processChange(navigator.get(), nullptr, 122); });
    number->setText(QStringLiteral("600 111 222"));
    EXPECT_EQ(navigator->State(), 4);
    EXPECT_EQ(field->Count(), 1);
    kind->setEditText(QStringLiteral("Móvil"));
    save();
    EXPECT_EQ(career.occurrences(CareerLogTag::Phones), QStringList{QStringLiteral("^tMóvil^z600 111 222")});
}

TEST_F(PhonesSection, AVisitWithoutTypingLeavesTheRecordAsItWas)
{
    // Unsorted subfields, a subfield without a control and blanks around a value: all as stored.
    open({QStringLiteral("^z91 555 12 12 ^tFijo^xprivado"), QStringLiteral("^tMóvil^z600 111 222")});
    click(RepeatableNavX::Next);
    click(RepeatableNavX::First);
    click(RepeatableNavX::Last);
    save();
    EXPECT_EQ(career.record(), before);
}

TEST_F(PhonesSection, ChangingAnOccurrenceKeepsItsSubfieldsWithoutControls)
{
    open({QStringLiteral("^tFijo^z91 555 12 12^xprivado")});
    number->setText(QStringLiteral("91 555 99 99"));
    save();
    EXPECT_TRUE(field->Changed());
    EXPECT_EQ(career.occurrences(CareerLogTag::Phones), QStringList{QStringLiteral("^tFijo^xprivado^z91 555 99 99")});
}

TEST_F(PhonesSection, TwoEqualOccurrencesStayTwoAndSaveReplacesTheFieldInOrder)
{
    open({QStringLiteral("^tFijo^z1"), QStringLiteral("^tFijo^z1"), QStringLiteral("^tFax^z2")});
    click(RepeatableNavX::Last);
    number->setText(QStringLiteral("3"));
    save();
    EXPECT_EQ(career.occurrences(CareerLogTag::Phones),
              (QStringList{QStringLiteral("^tFijo^z1"), QStringLiteral("^tFijo^z1"), QStringLiteral("^tFax^z3")}));
}

TEST_F(PhonesSection, ThePositionStaysWithinTheCountWhenTheOccurrenceLeftIsRemoved)
{
    open(kThree);
    click(RepeatableNavX::Next);
    type(QString(), QString());
    // The emptied second goes; the next one is the former third.
    click(RepeatableNavX::Next);
    EXPECT_EQ(field->Count(), 2);
    EXPECT_EQ(field->Index(), 2);
    EXPECT_EQ(shown(), QStringLiteral("Fax|91 555 12 13"));

    click(RepeatableNavX::Last);
    type(QString(), QString());
    field->MoveNext();
    EXPECT_EQ(field->Count(), 1);
    EXPECT_EQ(field->Index(), 1);
    EXPECT_EQ(shown(), QStringLiteral("Fijo|91 555 12 12"));
}

namespace {
// Finds occurrences without a kind and gives them one.
class KindSanitizer : public IFieldSanitizer {
public:
    bool isBroken(const QString& field) override
    {
        seen.append(field);
        m_last = field;
        return CString(field).SubField(QStringLiteral("t")).isEmpty();
    }
    QString fixIt() override { return QString(m_last).replace(QLatin1String("^t"), QString()) + QStringLiteral("^tOtro"); }
    QStringList seen;

private:
    QString m_last;
};
} // namespace

TEST_F(PhonesSection, TheSanitizerSeesEachOccurrenceInReverseLetterOrderAndRepairsIt)
{
    const auto sanitizer = std::make_shared<KindSanitizer>();
    open({QStringLiteral("^tFijo^z1"), QStringLiteral("^t^z2")}, sanitizer);
    field->saveToShelf();
    EXPECT_EQ(sanitizer->seen, (QStringList{QStringLiteral("^z1^tFijo"), QStringLiteral("^z2^t")}));
    EXPECT_EQ(career.occurrences(CareerLogTag::Phones), (QStringList{QStringLiteral("^tFijo^z1"), QStringLiteral("^z2^tOtro")}));
}

namespace {

double meanAlpha(const QIcon& icon, QIcon::Mode mode)
{
    const QImage image = icon.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y));
    return sum / std::max(1, image.width() * image.height());
}

} // namespace

// A long list shows its whole position ("300 de 300"), and a button that cannot be
// used looks clearly fainter than one that can.
TEST(RepeatableNavBar, ShowsTheWholeCounterAndFaintDisabledButtons)
{
    QWidget page;
    auto* bar = new RepeatableNavX(&page);
    bar->setOfWord(QStringLiteral("de"));
    bar->setHowToText(QStringLiteral("¿Cómo añadir empleos?"));
    bar->setOneRow(true);
    // A bar narrower than all it holds: the counter is the last thing to give way.
    bar->setGeometry(0, 0, 260, 22);
    page.resize(280, 40);
    page.show();
    bar->setCount(300);
    bar->setPosition(300);
    QApplication::processEvents();
    auto* counter = bar->findChild<QLabel*>(QStringLiteral("lblPosition"));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->text(), QStringLiteral("300 de 300"));
    EXPECT_GE(counter->width(), counter->fontMetrics().horizontalAdvance(counter->text()));
    for (int i = 0; i < 6; ++i) {
        const QIcon icon = bar->button(RepeatableNavX::Button(i))->icon();
        EXPECT_LT(meanAlpha(icon, QIcon::Disabled), 0.5 * meanAlpha(icon, QIcon::Normal)) << i;
    }
}
