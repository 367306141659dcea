#include "PageRun.h"

#include "wizard/CPersonalInfoES.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct Opened {
    std::shared_ptr<CPersonalInfoES> page;
    std::shared_ptr<CPersonalInfoController> controller;
};

Opened open(CareerLogFixture& career)
{
    auto page = makePage<CPersonalInfoES>("CPersonalInfoES");
    auto controller = runPages(career, {page});
    return {page, controller};
}

QStringList items(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemText(i));
    return out;
}

} // namespace

TEST(SpanishDataPage, TheNationalityDecidesWhetherAWorkPermitIsAsked)
{
    struct Case {
        const char* nationality;
        bool asked;
        const char* permit;
    };
    const Case cases[] = {
        {"Española", false, ""},
        {"española", false, ""},
        {"Británica", true, "No"},
    };
    for (const Case& c : cases) {
        CareerLogFixture career;
        auto [page, controller] = open(career);
        page->nationality()->setEditText(QString::fromUtf8(c.nationality));
        EXPECT_EQ(page->workPermitFrame()->isEnabled(), c.asked) << c.nationality;
        page->workPermit()->button(1)->click();
        controller->silentClose();
        EXPECT_EQ(career.field(507), QString::fromUtf8(c.permit)) << c.nationality;
        EXPECT_EQ(career.field(504), QString::fromUtf8(c.nationality)) << c.nationality;
    }
}

// A Spanish national is not asked for a permit and the page says why; a permit already
// stored (as the career log shows it) stays open to change, shown in its own words.
TEST(SpanishDataPage, AStoredPermitStaysOpenAndAnUnaskedOneSaysWhy)
{
    struct Case {
        const char* nationality;
        const char* stored;
        bool enabled;
        int checked;
    };
    const Case cases[] = {
        {"Española", "", false, -1},
        {"Española", "Unión Europea", true, 3},
        {"Española", "No", true, 1},
        {"Británica", "", true, -1},
        {"Británica", "Unión Europea", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nationality) + " / " + c.stored);
        CareerLogFixture career;
        career.set(504, QString::fromUtf8(c.nationality));
        if (*c.stored)
            career.set(507, QString::fromUtf8(c.stored));
        const QString before = career.record();
        auto [page, controller] = open(career);
        EXPECT_EQ(page->workPermitFrame()->isEnabled(), c.enabled);
        EXPECT_EQ(page->workPermitNote()->isVisibleTo(page->workPermitNote()->window()), !c.enabled);
        EXPECT_EQ(page->workPermit()->checkedId(), c.checked);
        if (c.checked >= 0)
            EXPECT_EQ(page->workPermit()->checkedButton()->text(), QString::fromUtf8(c.stored));
        EXPECT_FALSE(page->photoNote()->text().isEmpty());
        controller->silentClose();
        EXPECT_EQ(career.record(), before);
    }
    // The stored permit's own option is one choice among the others.
    CareerLogFixture career;
    career.set(504, QStringLiteral("Española"));
    career.set(507, QStringLiteral("Unión Europea"));
    auto [page, controller] = open(career);
    page->workPermit()->button(0)->click();
    controller->silentClose();
    EXPECT_EQ(career.field(507), QStringLiteral("Sí"));
}

TEST(SpanishDataPage, ShowsWhatIsStored)
{
    CareerLogFixture career;
    career.set(506, QStringLiteral("nil"));
    career.set(507, QStringLiteral("NO"));
    career.set(502, QStringLiteral("Pareja de hecho"));
    career.set(500, QStringLiteral("19850317"));
    auto [page, controller] = open(career);
    EXPECT_EQ(items(page->marriage()).mid(0, 4), (QStringList{QStringLiteral("Casada"), QStringLiteral("Soltera"),
                                                             QStringLiteral("Divorciada"), QStringLiteral("Viuda")}));
    // A stored value the list lacks is offered too.
    EXPECT_EQ(page->marriage()->currentText(), QStringLiteral("Pareja de hecho"));
    EXPECT_EQ(page->workPermit()->checkedId(), 1);
    EXPECT_EQ(page->sex()->checkedId(), 1);
    EXPECT_EQ(page->dateOfBirth()->date(), QDate(1985, 3, 17));
    controller->silentClose();
}

TEST(SpanishDataPage, SavesWhatTheUserChose)
{
    CareerLogFixture career;
    career.set(501, QStringLiteral("B"));
    auto [page, controller] = open(career);
    page->documentType()->setEditText(QStringLiteral("DNI"));
    page->documentNumber()->setText(QStringLiteral("12345678Z"));
    page->drivingLicence()->setEditText(QStringLiteral("Ninguno"));
    page->sex()->button(0)->click();
    page->ownCar()->button(0)->click();
    controller->silentClose();
    EXPECT_EQ(career.field(505), QStringLiteral("^tDNI^n12345678Z"));
    // No licence: the field holds none.
    EXPECT_EQ(career.field(501), QString());
    EXPECT_EQ(career.field(506), QStringLiteral("t"));
    EXPECT_EQ(career.field(508), QStringLiteral("t"));
    // No date of birth was given, so none is made up.
    EXPECT_EQ(career.field(500), QString());

    auto again = open(career);
    again.page->dateOfBirth()->setDate(QDate(1990, 12, 1));
    again.controller->silentClose();
    EXPECT_EQ(career.field(500), QStringLiteral("19901201"));
}

TEST(SpanishDataPage, AVisitWithoutChangesLeavesTheRecordAsItWas)
{
    for (bool filled : {false, true}) {
        CareerLogFixture career;
        career.set(CareerLogTag::Email, QStringLiteral("ana@correo.example"));
        if (filled) {
            career.set(500, QStringLiteral("19850317"));
            career.set(501, QStringLiteral("B "));
            career.set(502, QStringLiteral("Soltera"));
            career.set(504, QStringLiteral("Británica"));
            career.set(505, QStringLiteral("^nX1234567^tNIE"));
            career.set(506, QStringLiteral("nil"));
            career.set(507, QStringLiteral("sí"));
        }
        const QString before = career.record();
        auto [page, controller] = open(career);
        controller->silentClose();
        EXPECT_EQ(career.record(), before) << (filled ? "filled" : "empty");
    }
}

// With nothing stored no option is chosen for the person, so each one picked is
// saved; the marital statuses follow the sex picked.
TEST(SpanishDataPage, OptionsNotStoredShowNoneChosenAndWhatIsPickedIsSaved)
{
    CareerLogFixture career;
    auto [page, controller] = open(career);
    EXPECT_EQ(page->sex()->checkedId(), -1);
    EXPECT_EQ(page->workPermit()->checkedId(), -1);
    EXPECT_EQ(page->ownCar()->checkedId(), -1);
    page->marriage()->setCurrentIndex(1);
    page->sex()->button(0)->click();
    EXPECT_EQ(page->marriage()->currentText(), QStringLiteral("Soltero"));
    page->sex()->button(1)->click();
    EXPECT_EQ(page->marriage()->currentText(), QStringLiteral("Soltera"));
    page->workPermit()->button(0)->click();
    page->ownCar()->button(1)->click();
    // A date typed digit by digit into the empty date box.
    for (const QChar digit : QStringLiteral("12031990")) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit));
        QApplication::sendEvent(page->dateOfBirth(), &key);
    }
    EXPECT_EQ(page->dateOfBirth()->date(), QDate(1990, 3, 12));
    controller->silentClose();
    EXPECT_EQ(career.field(506), QStringLiteral("nil"));
    EXPECT_EQ(career.field(502), QStringLiteral("Soltera"));
    EXPECT_EQ(career.field(507), QStringLiteral("Sí"));
    EXPECT_EQ(career.field(508), QStringLiteral("nil"));
    EXPECT_EQ(career.field(500), QStringLiteral("19900312"));
}
