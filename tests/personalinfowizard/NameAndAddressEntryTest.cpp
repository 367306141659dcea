/*
 * Checks how names and addresses typed as one text are split into subfields, confirmed in a window
 * and edited in boxes. The fake rules give fixed parts and a chosen degree of doubt, so the
 * outcome depends on the confirming code and not on real splitting. DetailsAnswer stands in for
 * the person: its function gets the opened window, may edit it, and returns 1 for OK or 2 for
 * Cancel. The last tests use the details window and the two entry widgets directly, without rules.
 */
#include "CareerLogFixture.h"
#include "DetailsAnswer.h"
#include "TestSupport.h"

#include "model/careerdata/IAddressRules.h"
#include "model/careerdata/INameRules.h"
#include "controls/GUnits.h"
#include "core/CString.h"
#include "services/GModalHook.h"
#include "wizard/CAddressDetails.h"
#include "wizard/CNameDetails.h"
#include "widgets/common/VelmCountryCombo.h"
#include "wizard/GParseAndConfirm.h"
#include "wizard/USimpleAddress.h"
#include "wizard/USimpleName.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Splits nothing: answers the parts it was made with.
class FakeNameRules : public INameRules {
public:
    // The parts come as treatment, first name, last name and suffix. The getters index the list
    // unchecked, so it must hold four, with an empty string for a missing one.
    FakeNameRules(QStringList parts, bool weird) : m_parts(std::move(parts)), m_weird(weird) {}
    void analize(const QString& raw) override { analysed = raw; }
    QString Treatment() const override { return m_parts[0]; }
    QString FirstName() const override { return m_parts[1]; }
    QString LastName() const override { return m_parts[2]; }
    QString SUFFIX() const override { return m_parts[3]; }
    bool IsWeird() const override { return m_weird; }
    QVariant Treatments() const override { return QStringList{QStringLiteral("Sr."), QStringLiteral("Sra.")}; }
    QVariant Suffixes() const override { return QStringList{QStringLiteral("jr.")}; }
    // Keeps the text handed to analize(), so a test can see what the caller did to it beforehand.
    QString analysed;

private:
    QStringList m_parts;
    bool m_weird;
};

// Gives the same Madrid address whatever lines it receives; only the doubt varies.
class FakeAddressRules : public IAddressRules {
public:
    explicit FakeAddressRules(bool weird) : m_weird(weird) {}
    void AnalyseAddress(CStringList&) override {}
    QString Street() const override { return QStringLiteral("Calle Mayor, 3"); }
    QString City() const override { return QStringLiteral("Madrid"); }
    QString ZIPCode() const override { return QStringLiteral("28013"); }
    QString State() const override { return QStringLiteral("Madrid"); }
    QString Country() const override { return QStringLiteral("España"); }
    bool IsWeird() const override { return m_weird; }

private:
    bool m_weird;
};

} // namespace

// The window opens when the split is doubtful or the caller forces it. Cancel keeps the split of
// the rules, "Ana", and does not bring back the old "Vieja".
TEST(ParseAndConfirmName, TheWindowOpensOnlyWhenDoubtfulOrAskedFor)
{
    struct Case {
        const char* what;
        bool weird;
        bool forced;
        int answer; // 1 OK (after editing the first name), 2 Cancel
        bool asked;
        // The whole field afterwards: ^n is replaced where it stood, the unrelated ^x stays, and
        // ^d, ^a and ^s are added behind, the empty suffix too.
        const char* field;
    };
    const Case cases[] = {
        {"a clear split", false, false, 1, false, "^nAna^xotro^dSra.^aRuiz^s"},
        {"a doubtful split accepted", true, false, 1, true, "^nAna María^xotro^dSra.^aRuiz^s"},
        {"a doubtful split cancelled", true, false, 2, true, "^nAna^xotro^dSra.^aRuiz^s"},
        {"a forced window", false, true, 1, true, "^nAna María^xotro^dSra.^aRuiz^s"},
    };
    for (const Case& c : cases) {
        const auto rules = std::make_shared<FakeNameRules>(
            QStringList{QStringLiteral("Sra."), QStringLiteral("Ana"), QStringLiteral("Ruiz"), QString()}, c.weird);
        // Has to exist before name() is called, because the window is opened and answered within
        // that call. The blanks around the typed name are there to show that accepted names are
        // trimmed.
        DetailsAnswer answer([&](QDialog* window) {
            window->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral(" Ana María "));
            return c.answer;
        });
        CString field(QStringLiteral("^nVieja^xotro"));
        GParseAndConfirm::name(QStringLiteral("  Sra. Ana Ruiz  "), field, c.forced, nullptr, [&] { return rules; });
        // The rules get the text without its outer blanks. The test shares ownership of them, so
        // they can still be read after the call.
        EXPECT_EQ(rules->analysed, QStringLiteral("Sra. Ana Ruiz")) << c.what;
        EXPECT_EQ(answer.asked.size(), c.asked ? 1 : 0) << c.what;
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.field)) << c.what;
    }
}

// Unlike names, accepted address parts keep their blanks: the one typed after "Henares" is still
// there before ^p in the stored field.
TEST(ParseAndConfirmAddress, AcceptedValuesComeBackUntrimmed)
{
    DetailsAnswer answer([](QDialog* window) {
        window->findChild<QLineEdit*>(QStringLiteral("txtData2"))->setText(QStringLiteral("Alcalá de Henares "));
        return 1;
    });
    CString field(QStringLiteral("^sVieja^xotro"));
    GParseAndConfirm::address(QStringLiteral("Calle Mayor, 3\r\n28013 Madrid"), field, false, nullptr,
                              [] { return std::make_shared<FakeAddressRules>(true); });
    EXPECT_EQ(answer.asked, QStringList{QStringLiteral("CAddressDetails")});
    EXPECT_EQ(field.Text(), QStringLiteral("^sCalle Mayor, 3^xotro^z28013^vAlcalá de Henares ^pMadrid^cEspaña"));
}

// The fake would answer "Calle Mayor, 3", yet the entries are empty, so an empty address must not
// be filled from the rules. Cancelling still writes the five marks, even into a field that had
// none.
TEST(ParseAndConfirmAddress, AForcedWindowForAnEmptyAddressShowsFiveEmptyEntries)
{
    QStringList shown;
    DetailsAnswer answer([&](QDialog* window) {
        shown << window->findChild<QPlainTextEdit*>(QStringLiteral("txtData0"))->toPlainText();
        for (const char* name : {"txtData1", "txtData2"})
            shown << window->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        for (const char* name : {"cboData0", "cboData1"})
            shown << window->findChild<QComboBox*>(QString::fromLatin1(name))->currentText();
        return 2;
    });
    CString field;
    GParseAndConfirm::address(QString(), field, true, nullptr, [] { return std::make_shared<FakeAddressRules>(false); });
    // QStringList(5) is a list of five empty strings, one for each entry read above.
    EXPECT_EQ(shown, QStringList(5));
    EXPECT_EQ(field.Text(), QStringLiteral("^s^z^v^p^c"));
}

TEST(NameDetails, CancelGivesFourEmptyPartsAndEditsSwapThePictureOnce)
{
    DetailsAnswer cancel([](QDialog* window) {
        // The cast holds because the only window opened here is the CNameDetails made below, shown
        // by getName().
        auto* details = static_cast<CNameDetails*>(window);
        window->findChild<QLineEdit*>(QStringLiteral("txtSurname"))->setText(QStringLiteral("Gil Pérez"));
        EXPECT_TRUE(details->imageSwapped());
        return 2;
    });
    CNameDetails details;
    details.Create(QStringLiteral("Sr."), QStringLiteral("Luis"), QStringLiteral("Gil"), QString(),
                   QStringList{QStringLiteral("Sr."), QStringLiteral("Dr.")}, QVariant());
    EXPECT_EQ(details.findChild<QComboBox*>(QStringLiteral("cboTreat"))->currentText(), QStringLiteral("Sr."));
    // The current treatment "Sr." is already among the two offered, so it is not added again.
    EXPECT_EQ(details.findChild<QComboBox*>(QStringLiteral("cboTreat"))->count(), 2);
    QStringList parts{QStringLiteral("x")};
    EXPECT_EQ(details.getName(parts), 2);
    // Cancel replaces the caller's list, the "x" included, with four empty parts. Whoever calls
    // getName() must look at the returned 2 before using them.
    EXPECT_EQ(parts, QStringList(4));
}

TEST(SimpleName, LaysItsBoxesOutAfterTheCaptions)
{
    USimpleName name;
    name.resize(GUnits::toPixelsX(9690), name.height());
    name.setCaptionWidth(2000);
    // The two distances are converted separately and then added; converting 2040 at once could
    // round to another pixel.
    EXPECT_EQ(name.firstNameBox()->x(), GUnits::toPixelsX(2000) + GUnits::toPixelsX(40));
    EXPECT_EQ(name.lastNameBox()->width(), name.width() - name.lastNameBox()->x() - GUnits::toPixelsX(40));
    // The blank between first and last name stays even when both are empty, so an empty FullName()
    // is not an empty string.
    EXPECT_EQ(name.FullName(), QStringLiteral(" "));
    name.setFirstName(QStringLiteral("  Ana "));
    name.setLastName(QStringLiteral("Ruiz  "));
    EXPECT_EQ(name.FirstName(), QStringLiteral("Ana"));
    EXPECT_EQ(name.FullName(), QStringLiteral("Ana Ruiz"));
    // The reserved characters never get in.
    name.lastNameBox()->setText(QStringLiteral("Ru^iz"));
    // A caret opens a subfield in the stored text, so "Ru^iz" kept as typed would read as a
    // surname "Ru" followed by a subfield ^i.
    EXPECT_EQ(name.LastName(), QStringLiteral("Ruiz"));
}

TEST(SimpleAddress, TrimsWhatItIsGivenExceptTheCityAndReportsEveryChange)
{
    USimpleAddress address;
    int changes = 0;
    QObject::connect(&address, &USimpleAddress::OnChange, [&](USimpleAddress*) { ++changes; });
    address.setAddress1(QStringLiteral("  Calle Mayor, 3 "));
    address.setCity(QStringLiteral(" Madrid "));
    address.setCountry(QStringLiteral(" Portugal "));
    EXPECT_EQ(address.Address1(), QStringLiteral("Calle Mayor, 3"));
    EXPECT_EQ(address.City(), QStringLiteral(" Madrid "));
    EXPECT_EQ(address.Country(), QStringLiteral("Portugal"));
    // A lower bound, since one setter may report more than once; what counts is that the three
    // calls gave at least three reports.
    EXPECT_GE(changes, 3);
    const int before = changes;
    // Choosing from the list is another way in than setCountry() and must report as well.
    // findText() gives -1 for a missing country, which would clear the choice and fail the last
    // check.
    address.CountryCombo()->setCurrentIndex(address.CountryCombo()->findText(QStringLiteral("Francia")));
    EXPECT_GT(changes, before);
    EXPECT_EQ(address.Country(), QStringLiteral("Francia"));
}
