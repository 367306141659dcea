// A target-companies dispatch end to end: its letter shows the current company
// merged in, keeps its placeholders when stored, keeps its companies (in order,
// with the current one) when reopened, and prints one merged letter per company.
#include "CompanyFixture.h"
#include "TestSupport.h"
#include "core/CSet.h"
#include "core/GString.h"
#include "TempRegistry.h"
#include "dispatch/CAddressList.h"
#include "dispatch/CDispatch.h"
#include "services/CRegistry.h"
#include "dispatch/CNewDispatchData.h"
#include "dispatch/INewDispatchController.h"
#include "model/wordproc/ETextFormat.h"
#include "printing/CPrintOutput.h"
#include "services/CCompanies.h"
#include "services/CCompany.h"
#include "services/GApp.h"
#include "services/GCompany.h"
#include "wordproc/CTextConverter.h"
#include "wordproc/CTxText.h"
#include "wordproc/TxTextControl.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kCover = QStringLiteral(
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 [@contact_name]\\par [@contact_position]\\par "
    "[@company_name]\\par [@company_address]\\par\\par [@greeting]\\par Me dirijo a [@company_name] para "
    "ofrecer mis servicios.\\par}");
const QString kResume = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Curr\\'edculo de Ana\\par}");

QString plain(const QString& rtf)
{
    CTextConverter converter;
    converter.setAsRtf(rtf);
    return converter.AsAnsi();
}


// What the editor hands back after showing the merged letter: its own native text.
QString throughTheEditor(const QString& rtf)
{
    CTxText editor;
    editor.TextControl()->load(rtf, ETextFormat::Rtf, false);
    return editor.TextControl()->saveText(ETextFormat::TxText);
}

class TargetCompaniesLetter : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::installModalRecorder();
        TestSupport::modalRequests().clear();
        QDir(GApp::DispatchPath()).removeRecursively();
        QDir().mkpath(GApp::DispatchPath());
        // Printing here has no main window to show.
        GNewDispatchWizard::setMainWindow([]() -> QWidget* { return nullptr; }, [](qint32) {});
        writeCompanies();
        db = fixture.open();
        ASSERT_TRUE(db->IsDbOk());
    }
    virtual void writeCompanies()
    {
        auto acme = CompanyFixture::company(QStringLiteral("Acme Ibérica"));
        for (const char* contact : {"^tSr^nUno", "^tSr^nDos", "^tSra^nLaura Gómez"})
            acme.push_back({16, QString::fromUtf8(contact)});
        auto beta = CompanyFixture::company(QStringLiteral("Beta Logística"));
        for (const char* contact : {"^tSr^nUno", "^tSr^nDos", "^tSr^nPedro Ruiz"})
            beta.push_back({16, QString::fromUtf8(contact)});
        // No contact: the greeting to whom it may concern.
        const auto gamma = CompanyFixture::company(QStringLiteral("Gamma <b>Datos</b>"));
        ASSERT_TRUE(fixture.write({acme, beta, gamma}));
    }
    void TearDown() override
    {
        GNewDispatchWizard::setMainWindow({}, {});
        QDir(GApp::DispatchPath()).removeRecursively();
    }

    std::unique_ptr<CDispatch> made(const QString& name, const QString& cover = kCover)
    {
        auto d = std::make_unique<CDispatch>();
        d->Create(fixture.app(), nullptr, db, nullptr);
        CNewDispatchData data;
        data.Name = name;
        data.DispatchType = dtDatabase;
        auto list = std::make_shared<CCompanies>();
        for (qint32 mfn = 1; mfn <= 3; ++mfn)
            list->Add(GCompany::makeCompany(db->MapMfnToName(mfn), mfn));
        data.Selection = list;
        data.Resume = kResume;
        data.Cover = cover;
        d->onNewDispatchFinished(data);
        return d;
    }
    std::unique_ptr<CDispatch> opened(const QString& name)
    {
        auto d = std::make_unique<CDispatch>();
        d->Create(fixture.app(), nullptr, db, nullptr);
        EXPECT_TRUE(d->OpenDispatch(name));
        return d;
    }

    // The cover letters a print to PDF files makes, as text, in print order.
    static QStringList printedLetters(CDispatch& d)
    {
        QTemporaryDir out;
        const auto output = CPrintOutput::pdfFile(out.filePath(QStringLiteral("cartas.pdf")));
        CSet targets;
        targets.Add(2);
        d.PrintDispatch(targets, output);
        QStringList texts;
        for (const QString& file : output->files())
            texts << TestSupport::pdfText(file);
        return texts;
    }

    CompanyFixture fixture;
    std::shared_ptr<CCompanyDb> db;
};

struct Expected {
    qint32 mfn;
    const char* company;
    const char* greeting;
};
const Expected kLetters[] = {
    {1, "Acme Ibérica", "Estimada Sra. Gómez:"},
    {2, "Beta Logística", "Estimado Sr. Ruiz:"},
    {3, "Gamma <b>Datos</b>", "Estimados señores:"},
};

} // namespace

TEST_F(TargetCompaniesLetter, TheLetterShowsTheCurrentCompanyAndIsStoredWithItsPlaceholders)
{
    const auto d = made(QStringLiteral("Tres"));
    ASSERT_EQ(d->NumOfCompanies(), 3);
    for (const Expected& e : kLetters) {
        d->showCompany(e.mfn);
        const QString shown = plain(d->CoverAsRtf());
        EXPECT_TRUE(shown.contains(QStringLiteral("Me dirijo a ") + QString::fromUtf8(e.company))) << qPrintable(shown);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(e.greeting))) << qPrintable(shown);
        EXPECT_FALSE(shown.contains(QStringLiteral("[@"))) << qPrintable(shown);
        EXPECT_TRUE(d->Cover().contains(QStringLiteral("[@company_name]")));
    }

    // The letter edited as shown (Beta merged in) and handed back: the fields
    // are placeholders again, and show whichever company is current.
    d->showCompany(2);
    QString edited = throughTheEditor(d->CoverAsRtf());
    d->setCover(edited.replace(QStringLiteral("ofrecer"), QStringLiteral("presentar")));
    EXPECT_FALSE(d->Cover().contains(QStringLiteral("Beta"))) << qPrintable(d->Cover());
    d->showCompany(1);
    const QString again = plain(d->CoverAsRtf());
    EXPECT_TRUE(again.contains(QStringLiteral("Me dirijo a Acme Ibérica para presentar"))) << qPrintable(again);
    EXPECT_TRUE(again.contains(QStringLiteral("Estimada Sra. Gómez:"))) << qPrintable(again);
    // The outside program gets the placeholders themselves.
    EXPECT_TRUE(plain(d->CoverForExternalEditor()).contains(QStringLiteral("[@greeting]")));
    d->CloseDispatch();
}

TEST_F(TargetCompaniesLetter, AReopenedDispatchHasItsCompaniesInOrderWithTheCurrentOne)
{
    {
        const auto d = made(QStringLiteral("Guardado"));
        d->showCompany(2);
        ASSERT_TRUE(d->save());
        d->CloseDispatch();
    }
    const auto d = opened(QStringLiteral("Guardado"));
    ASSERT_EQ(d->NumOfCompanies(), 3);
    const auto companies = d->Companies();
    for (qint32 i = 1; i <= 3; ++i) {
        EXPECT_EQ(companies->Item(i)->Mfn(), kLetters[i - 1].mfn);
        EXPECT_EQ(companies->Item(i)->Name(), QString::fromUtf8(kLetters[i - 1].company));
    }
    EXPECT_EQ(d->CurrentMfn(), 2);
    EXPECT_TRUE(plain(d->CoverAsRtf()).contains(QStringLiteral("Me dirijo a Beta Logística")));
    EXPECT_FALSE(d->HasUnsavedChanges());
    d->CloseDispatch();
}

TEST_F(TargetCompaniesLetter, PrintingMakesOneMergedLetterPerCompany)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const auto d = made(QStringLiteral("Cartas"));
    d->showCompany(3);
    const QStringList letters = printedLetters(*d);
    ASSERT_EQ(letters.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString& text = letters.at(i);
        EXPECT_TRUE(text.contains(QString::fromUtf8(kLetters[i].company))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QString::fromUtf8(kLetters[i].greeting))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("[@"))) << qPrintable(text);
    }
    EXPECT_EQ(d->CurrentMfn(), 3) << "the current company is the one before printing";
    d->CloseDispatch();
}

// The closing agrees with each company's salutation: "le saluda" to a named
// contact, "les saluda" after "Estimados señores:". A letter stored before the
// closing was merged (its closing written out to one person) is merged alike.
TEST_F(TargetCompaniesLetter, EachLettersClosingAgreesWithItsSalutation)
{
    const QString toOne = QStringLiteral("Agradeciéndole de antemano su atención, le saluda atentamente,");
    const QString toMany = QStringLiteral("Agradeciéndoles de antemano su atención, les saluda atentamente,");
    const auto letter = [](const char* closing) {
        return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 [@contact_name]\\par [@company_name]\\par "
                              "[@greeting]\\par Me dirijo a [@company_name].\\par %1\\par Ana Gil\\par}")
            .arg(QLatin1String(closing));
    };
    struct Case {
        const char* row;
        QString cover;
    };
    const Case cases[] = {
        {"merged closing", letter("[@closing]")},
        {"older letter", letter("Agradeci\\'e9ndole de antemano su atenci\\'f3n, le saluda atentamente,")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const auto d = made(QString::fromLatin1(c.row).replace(u' ', u'_'), c.cover);
        for (const Expected& e : kLetters) {
            d->showCompany(e.mfn);
            const QString shown = plain(d->CoverAsRtf());
            const bool contact = e.mfn != 3;
            EXPECT_TRUE(shown.contains(QString::fromUtf8(e.greeting))) << qPrintable(shown);
            EXPECT_TRUE(shown.contains(contact ? toOne : toMany)) << e.company << "\n" << qPrintable(shown);
            EXPECT_FALSE(shown.contains(contact ? toMany : toOne)) << e.company;
            EXPECT_FALSE(shown.contains(QStringLiteral("[@"))) << qPrintable(shown);
        }
        ASSERT_TRUE(d->save());
        d->CloseDispatch();
        // Merged alike after a reopen.
        const auto again = opened(QString::fromLatin1(c.row).replace(u' ', u'_'));
        again->showCompany(3);
        EXPECT_TRUE(plain(again->CoverAsRtf()).contains(toMany));
        again->showCompany(1);
        EXPECT_TRUE(plain(again->CoverAsRtf()).contains(toOne));
        again->CloseDispatch();
    }
}

TEST_F(TargetCompaniesLetter, ADispatchWithoutCompaniesSaysSoInsteadOfPrintingNothing)
{
    ASSERT_TRUE(QDir().mkpath(GApp::DispatchPath() + QStringLiteral("Vieja")));
    {
        QFile ini(GApp::DispatchPath() + QStringLiteral("Vieja/Vieja.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[main]\r\ntype=0\r\n");
    }
    const auto d = opened(QStringLiteral("Vieja"));
    EXPECT_EQ(d->NumOfCompanies(), 0);
    QTemporaryDir out;
    const auto output = CPrintOutput::pdfFile(out.filePath(QStringLiteral("nada.pdf")));
    CSet targets;
    targets.Add(2);
    d->PrintDispatch(targets, output);
    EXPECT_TRUE(output->files().isEmpty());
    ASSERT_FALSE(TestSupport::modalRequests().empty());
    EXPECT_EQ(TestSupport::modalRequests().back().text, GString::rcString(48301));
    d->CloseDispatch();
}

namespace {

// Three companies whose human-resources contacts (the third) hold different
// positions, in towns inside and outside their province's capital.
struct Recipient {
    const char* company;
    const char* contact;  // the third contact: ^t, ^n and the position's code
    const char* position;
    const char* street;
    const char* postcode;
    const char* town;
    int province;
    const char* addressLine; // as a Spanish address writes it
    const char* greeting;
};
const Recipient kRecipients[] = {
    {"Química del Norte, S.A.", "^p10^tSr^nPedro Gutiérrez Vidal", "Jefatura de Personal", "Calle Mayor, 12",
     "47621", "Valladolid", 1, "47621 Valladolid", "Estimado Sr. Gutiérrez Vidal:"},
    {"Logística Duero, S.L.", "^p4^tSra^nMarta Ruiz Peña", "Dirección de Recursos Humanos",
     "Avenida de Europa, 3", "47400", "Medina del Campo", 1, "47400 Medina del Campo (Valladolid)",
     "Estimada Sra. Ruiz Peña:"},
    {"Datos Ibéricos, S.L.", "^p5^tSr^nJavier Ortega Sanz", "Responsable de Selección", "Plaza de España, 7",
     "28013", "Madrid", 2, "28013 Madrid", "Estimado Sr. Ortega Sanz:"},
};

class MergedPositions : public TargetCompaniesLetter {
protected:
    void writeCompanies() override
    {
        std::vector<CompanyFixture::Record> records;
        for (const Recipient& r : kRecipients)
            records.push_back({{10, QString::fromUtf8(r.company)},
                               {11, QString::fromUtf8(r.street)},
                               {12, QString::fromUtf8(r.postcode)},
                               {14, QStringLiteral("^c%1^p%2").arg(QString::fromUtf8(r.town)).arg(r.province)},
                               {16, QStringLiteral("^p1^tSr^nUno Primero")},
                               {16, QStringLiteral("^p2^tSra^nDos Segunda")},
                               {16, QString::fromUtf8(r.contact)},
                               {70, QStringLiteral("1")},
                               {998, QStringLiteral("txt")}});
        const std::pair<int, const char*> provinces[] = {{1, "Valladolid"}, {2, "Madrid"}};
        for (const auto& [code, name] : provinces)
            records.push_back({{1, QString::number(code)}, {10, QString::fromUtf8(name)}, {998, QStringLiteral("sta")}});
        const std::pair<int, const char*> titles[] = {{1, "Dirección General"},
                                                      {2, "Dirección Financiera"},
                                                      {4, "Dirección de Recursos Humanos"},
                                                      {5, "Responsable de Selección"},
                                                      {10, "Jefatura de Personal"}};
        for (const auto& [code, name] : titles)
            records.push_back({{1, QString::number(code)}, {10, QString::fromUtf8(name)}, {998, QStringLiteral("tit")}});
        ASSERT_TRUE(fixture.write(records));
    }
};

// What one merged letter must show, and the other companies' data it must not.
void expectOwnRecipient(const QString& text, int index)
{
    const Recipient& own = kRecipients[index];
    for (const char* part : {own.company, own.position, own.street, own.addressLine, own.greeting})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << qPrintable(text);
    for (const Recipient& other : kRecipients)
        if (&other != &own)
            EXPECT_FALSE(text.contains(QString::fromUtf8(other.position))) << other.position;
    EXPECT_FALSE(text.contains(GString::rcString(9861)));
    EXPECT_FALSE(text.contains(QStringLiteral("[@")));
}

} // namespace

// Each letter names its own company's contact, with that contact's position
// (as the company's label does) and the company's address in Spanish form.
TEST_F(MergedPositions, EachLetterNamesItsOwnContactPositionAndAddress)
{
    const auto d = made(QStringLiteral("Posiciones"));
    ASSERT_EQ(d->NumOfCompanies(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kRecipients[i].company);
        d->showCompany(i + 1);
        expectOwnRecipient(plain(d->CoverAsRtf()), i);
    }
    // The labels of the same companies name the same positions, addresses alike.
    CAddressList labels;
    labels.Create(d->Companies(), db);
    for (int i = 0; i < 3; ++i, labels.NextOne()) {
        ASSERT_TRUE(labels.More());
        const QString label = labels.CompanyAddress();
        EXPECT_TRUE(label.contains(QString::fromUtf8(kRecipients[i].position))) << qPrintable(label);
        EXPECT_TRUE(label.endsWith(QString::fromUtf8(kRecipients[i].addressLine))) << qPrintable(label);
    }

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList letters = printedLetters(*d);
    ASSERT_EQ(letters.size(), 3);
    for (int i = 0; i < 3; ++i)
        expectOwnRecipient(letters.at(i).simplified(), i);
    d->CloseDispatch();
}

// A person's own salutations reach the merged letters as they reach the others.
TEST_F(MergedPositions, TheLettersTakeThePersonsOwnSalutations)
{
    TempRegistry registry;
    CRegistry settings;
    GApp::createKey();
    ASSERT_TRUE(settings.OpenKey(GApp::RegistryRootKey()));
    settings.WriteString(QStringLiteral("MaleTemplate"), QStringLiteral("Apreciado Sr. {surname}:"));
    settings.WriteString(QStringLiteral("FemaleTemplate"), QStringLiteral("Apreciada Sra. {surname}:"));
    settings.WriteBool(QStringLiteral("HasUserDefinedTemplates"), true);
    const auto d = made(QStringLiteral("Saludos"));
    d->showCompany(2);
    EXPECT_TRUE(plain(d->CoverAsRtf()).contains(QStringLiteral("Apreciada Sra. Ruiz Peña:")));
    d->showCompany(3);
    EXPECT_TRUE(plain(d->CoverAsRtf()).contains(QStringLiteral("Apreciado Sr. Ortega Sanz:")));
    d->CloseDispatch();
}
