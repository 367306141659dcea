// What the user ticks in the selection tree is what the documents show: every
// entry of the tree ticked alone reaches the résumé (and the letter when the
// letter shows that field), and the joins between header values stand only
// between values that are there.
#include "WizardFixture.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "dispatch/CNewDispatchPage0NoParser.h"
#include "dispatch/CNewDispatchPage1.h"
#include "dispatch/CNewDispatchPage2.h"
#include "dispatch/CVPersonalInfoPicker.h"
#include "generation/CVThemesPicker.h"
#include "model/documents/CTheme.h"
#include "widgets/common/FormatsPicker.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/TxTextControl.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTreeWidgetItemIterator>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// The subfields of each field whose text a document must show (none: the whole text).
struct FieldCase {
    int tag;
    QStringList letters;
    bool inLetter; // the letter shows this field too
};
const FieldCase kFields[] = {
    {CareerLogTag::Name, {"n", "a"}, true},
    {CareerLogTag::PostalAddress, {"s", "v"}, true},
    {CareerLogTag::Email, {}, true},
    {CareerLogTag::Phones, {"z"}, true},
    {CareerLogTag::WebPage, {}, true},
    {CareerLogTag::UndergraduateDegrees, {"b", "c"}, false},
    {CareerLogTag::CollegeDegrees, {"b", "c"}, false},
    {CareerLogTag::Courses, {"b", "c"}, false},
    {CareerLogTag::ComputerSkills, {"t"}, true},
    {CareerLogTag::Languages, {"t"}, true},
    {CareerLogTag::Profile, {"n"}, false},
    {CareerLogTag::ProfessionalExperience, {"j", "c"}, false},
    {CareerLogTag::References, {"n", "a"}, false},
    {CareerLogTag::RelatedExperience, {"c"}, false},
    {CareerLogTag::Events, {"a"}, false},
    {CareerLogTag::Honours, {}, false},
    {CareerLogTag::InternationalExposure, {}, false},
    {CareerLogTag::Publications, {"d"}, false},
    {CareerLogTag::Activities, {}, false},
};

const FieldCase* fieldCase(int tag)
{
    for (const FieldCase& c : kFields)
        if (c.tag == tag)
            return &c;
    return nullptr;
}

// The document's text as a reader sees it, blanks simplified.
QString textOf(const QString& rtf)
{
    TxTextControl reader;
    reader.load(rtf, ETextFormat::Rtf, false);
    return reader.wholeText().simplified();
}

QStringList valuesOf(const QString& occurrence, const QStringList& letters)
{
    if (letters.isEmpty())
        return {occurrence.simplified()};
    QStringList values;
    for (const QString& letter : letters) {
        const QString value = CString(occurrence).SubField(letter).simplified();
        if (!value.isEmpty())
            values << value;
    }
    return values;
}

class TickedValues : public WizardTest {
protected:
    // To the selection page of an answer to an offer.
    void toSelection(const QStringList& careerLog)
    {
        start(dtAnswerToPost, careerLog);
        auto* recipient = page<CNewDispatchPage0NoParser>();
        ASSERT_TRUE(recipient);
        recipient->companyNameBox()->setText(QStringLiteral("Acme"));
        recipient->jobTitleBox()->setText(QStringLiteral("Analista"));
        recipient->addressBox()->setPlainText(QStringLiteral("Calle Mayor 1"));
        next();
        ASSERT_TRUE(page<CNewDispatchPage1>());
    }
    // Ticks only the given entries, as the user's clicks do, and makes the documents.
    void makeDocuments(const QList<QTreeWidgetItem*>& ticked)
    {
        auto* selection = page<CNewDispatchPage1>();
        ASSERT_TRUE(selection);
        selection->picker()->checkNode(QStringLiteral("root"), true);
        for (QTreeWidgetItem* item : ticked)
            item->setCheckState(0, Qt::Checked);
        next();
        ASSERT_TRUE(page<CNewDispatchPage2>());
        if (!chosen) {
            chooseTheme();
            chosen = true;
        }
        resume = textOf(controller->ResumeData());
        letter = textOf(controller->CoverData());
        back();
    }
    QList<QTreeWidgetItem*> leaves() const
    {
        QList<QTreeWidgetItem*> out;
        QTreeWidget* tree = page<CNewDispatchPage1>()->tree();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (CVPersonalInfoPicker::occurrenceOf(*it) > 0)
                out << *it;
        return out;
    }

    bool chosen = false;
    QString resume, letter;
};

} // namespace

TEST_F(TickedValues, EveryEntryTickedAloneReachesTheDocuments)
{
    toSelection(CareerLogFixture::longCareer());
    const auto db = log->careerLog().DB();
    QSet<int> seen;
    for (QTreeWidgetItem* leaf : leaves()) {
        const int tag = CVPersonalInfoPicker::fieldTagOf(leaf);
        const int occ = CVPersonalInfoPicker::occurrenceOf(leaf);
        const FieldCase* field = fieldCase(tag);
        if (!field) {
            ADD_FAILURE() << "no case for field " << tag;
            continue;
        }
        seen.insert(tag);
        const QString stored = db->getFields(tag, CareerLogShelf::Stored, crlfBlank)->Item(occ);
        makeDocuments({leaf});
        for (const QString& value : valuesOf(stored, field->letters)) {
            SCOPED_TRACE(QStringLiteral("field %1, entry %2: %3").arg(tag).arg(occ).arg(value).toStdString());
            EXPECT_TRUE(resume.contains(value)) << resume.toStdString();
            // The letter shows the value as typed, full stops included ("2.º"),
            // languages in lower case as its sentences name them.
            const QString inLetter = tag == CareerLogTag::Languages ? value.left(1).toLower() + value.mid(1) : value;
            if (field->inLetter)
                EXPECT_TRUE(letter.contains(inLetter)) << letter.toStdString();
        }
    }
    // Every field of the long career has entries in the tree.
    for (const FieldCase& c : kFields)
        EXPECT_TRUE(seen.contains(c.tag)) << "field " << c.tag << " has no entry in the tree";
}

TEST_F(TickedValues, TheHeaderJoinsOnlyTheValuesThatAreThere)
{
    toSelection(CareerLogFixture::longCareer());
    QTreeWidget* tree = page<CNewDispatchPage1>()->tree();
    const auto byKey = [&](const char* key) { return page<CNewDispatchPage1>()->picker()->nodeOf(QString::fromLatin1(key)); };
    QTreeWidgetItem* name = byKey("name");
    QTreeWidgetItem* email = byKey("email");
    QTreeWidgetItem* url = byKey("url");
    QTreeWidgetItem* phones = byKey("phone");
    ASSERT_TRUE(name && email && url && phones && phones->childCount() == 2);
    QTreeWidgetItem* mobile = phones->child(0);
    QTreeWidgetItem* landline = phones->child(1);
    struct Case {
        const char* what;
        QList<QTreeWidgetItem*> ticked;
        const char* header; // the contact line as the documents show it
    };
    const Case cases[] = {
        // The web address stands on a line of its own, so it never breaks inside.
        {"everything", {name, mobile, landline, email, url},
         "Móvil: 654 321 987 · Fijo: 954 112 233 · javier.fernandez@example.com"},
        {"the second phone alone", {name, landline}, "Fijo: 954 112 233"},
        {"the second phone and the e-mail", {name, landline, email}, "Fijo: 954 112 233 · javier.fernandez@example.com"},
        {"the e-mail alone", {name, email}, "javier.fernandez@example.com"},
        {"the web page alone", {name, url}, "https://www.example.com/javierfernandez"},
        {"the first phone and the web page", {name, mobile, url}, "Móvil: 654 321 987"},
    };
    Q_UNUSED(tree);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeDocuments(c.ticked);
        // Where the line is too narrow for the next value, a line break stands
        // for its separator (read here as a blank).
        QStringList values = QString::fromUtf8(c.header).split(QStringLiteral(" · "));
        for (QString& v : values)
            v = QRegularExpression::escape(v);
        const QRegularExpression header(values.join(QStringLiteral("(?: · | )")));
        EXPECT_TRUE(resume.contains(header)) << resume.left(400).toStdString();
        EXPECT_TRUE(letter.contains(header)) << letter.left(400).toStdString();
        const bool web = c.ticked.contains(url);
        for (const QString& text : {resume, letter}) {
            EXPECT_EQ(text.contains(QStringLiteral("https://www.example.com/javierfernandez")), web);
            EXPECT_FALSE(text.contains(QStringLiteral("· https://"))) << "the web address has a line of its own";
        }
        // No join stands at either end of a line or next to another join.
        for (const QString& text : {resume, letter}) {
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)·\\s*·")))) << c.what;
            EXPECT_FALSE(text.contains(QStringLiteral("Fernández de la Torre ·"))) << c.what;
        }
    }
}

// The road of the report: the number went into the phone's kind box, so the
// stored phone has a kind and no number.
TEST_F(TickedValues, APhoneTypedIntoItsKindBoxStillReachesTheDocuments)
{
    toSelection({QStringLiteral("10\t^nLucía^aGómez Ruiz"), QStringLiteral("20\t^t612345678"),
                 QStringLiteral("20\t^tFax"), QStringLiteral("24\tlucia@correo.example"),
                 QStringLiteral("52\t^aVentas^b2015^fPresente^cEditorial Sur^jDirectora comercial")});
    QTreeWidgetItem* phones = page<CNewDispatchPage1>()->picker()->nodeOf(QStringLiteral("phone"));
    ASSERT_TRUE(phones && phones->childCount() == 2);
    makeDocuments({page<CNewDispatchPage1>()->picker()->nodeOf(QStringLiteral("name")), phones->child(0),
                   phones->child(1), page<CNewDispatchPage1>()->picker()->nodeOf(QStringLiteral("email"))});
    for (const QString& text : {resume, letter}) {
        EXPECT_TRUE(text.contains(QStringLiteral("612345678 · lucia@correo.example"))) << text.left(300).toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Fax"))) << "a kind without a number shows nothing";
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|Ruiz\\s*)·")))) << text.left(300).toStdString();
    }
    EXPECT_TRUE(letter.contains(QStringLiteral("en el teléfono 612345678"))) << letter.toStdString();
}

// A first-job seeker (the situation of a new career log) leaves the selection
// as it is ticked: the internship typed as related experience is in the résumé,
// whatever the theme.
TEST_F(TickedValues, AFirstJobSeekersRelatedExperienceIsInTheResumeAsTicked)
{
    toSelection({QStringLiteral("10\t^nLucía^aGómez Ruiz"), QStringLiteral("24\tlucia@correo.example"),
                 QStringLiteral("40\t^a2023^bBachillerato^cIES Zorrilla"),
                 QStringLiteral("43\t^aLaboratorio^b2024^e2025^cLaboratorios Duero^nAnálisis de muestras de "
                                "agua en prácticas."),
                 QStringLiteral("102\tt")});
    ASSERT_EQ(controller->JobSearchSituation(), 0);
    auto* picker = page<CNewDispatchPage1>()->picker();
    EXPECT_TRUE(CVPersonalInfoPicker::isTicked(picker->nodeOf(QStringLiteral("professional_experience"))));
    next();
    auto* themes = page<CNewDispatchPage2>();
    ASSERT_TRUE(themes && themes->picker() && !themes->picker()->Themes().empty());
    for (const auto* theme : {themes->picker()->Themes().front().get(), themes->picker()->Themes().back().get()}) {
        SCOPED_TRACE(theme->Name().toStdString());
        ASSERT_TRUE(themes->gallery()->clickItem(theme->Hash()));
        const QString text = textOf(controller->ResumeData());
        EXPECT_TRUE(text.contains(QStringLiteral("Laboratorios Duero"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Análisis de muestras de agua en prácticas"))) << text.toStdString();
    }
}
