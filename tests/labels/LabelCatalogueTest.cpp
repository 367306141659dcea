#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "core/GLocale.h"
#include "core/GString.h"
#include "dispatch/CBuiltInLabelSheets.h"
#include "dispatch/CCatalogueLabelSheets.h"
#include "platform/isis/IsisLib.h"
#include "printing/CLabel.h"
#include "printing/CLabels.h"
#include "printing/GPaperSize.h"
#include "services/GApp.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

class PinnedLocale {
public:
    explicit PinnedLocale(const QLocale& locale) { GLocale::setUserLocale(locale); }
    ~PinnedLocale() { GLocale::resetUserLocale(); }
};

// The stock sheets a new catalogue holds.
const qint32 kStock = qint32(CLabels::StockSheets(GPaperSize::Letter).size());

// A data folder of its own, a Spanish user on Letter paper (so the Letter sheet
// comes first) and the dialog answered by the test.
class LabelCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(GApp::DataFolder());
        app = IsisAppNew();
        GPaperSize::choose(GPaperSize::Letter);
    }
    void TearDown() override
    {
        CLabels::setNewLabelDialog({});
        IsisAppDelete(app);
    }
    std::shared_ptr<CLabels> open()
    {
        auto labels = std::make_shared<CLabels>();
        labels->Create(app, GApp::LabelsPath());
        return labels;
    }
    // The dialog "accepts" this sheet.
    static void answerWith(const CLabel& sheet, int answer = 1)
    {
        CLabels::setNewLabelDialog([sheet, answer](CLabel& label) {
            if (answer == 1)
                label = sheet;
            return answer;
        });
    }

    OwnDataFolder folder;
    TempRegistry registry;
    PinnedLocale spanish{QLocale(QLocale::Spanish, QLocale::Spain)};
    int app = 0;
};

} // namespace

TEST_F(LabelCatalogue, FirstStartMakesTheDatabaseWithTheReadyMadeSheet)
{
    ASSERT_FALSE(QFile::exists(GApp::LabelsPath() + QStringLiteral(".mst")));
    auto labels = open();
    EXPECT_TRUE(QFile::exists(GApp::LabelsPath() + QStringLiteral(".mst"))) << "in the data folder";
    ASSERT_EQ(labels->Count(), kStock);
    EXPECT_EQ(labels->CurrentIndex(), 1);
    const auto sheet = labels->Current();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(CLabels::ListText(*sheet), QStringLiteral("Carta 2 × 7, 4 × 1,33 pulgadas (Láser)"));
    EXPECT_EQ(sheet->Info(), QStringLiteral("[b][u]Carta 2 × 7, 4 × 1,33 pulgadas[/u][/b]\r\n(Láser) Carta\r\n\r\n"
                                            "4 × 1,33 pulgadas\r\n\r\nAvery 5162"));
    EXPECT_EQ(sheet->SheetWidth(), 8.5f);
    EXPECT_EQ(sheet->SheetHeight(), 11.0f);

    // A restart reads every value back from its written form.
    labels.reset();
    auto again = open();
    ASSERT_EQ(again->Count(), kStock) << "nothing is added twice";
    const auto s = again->Current();
    EXPECT_EQ(s->Name(), QStringLiteral("Carta 2 × 7, 4 × 1,33 pulgadas"));
    EXPECT_EQ(s->Equivalents(), QStringLiteral("Avery 5162"));
    EXPECT_EQ(s->PrinterType(), 0);
    EXPECT_EQ(s->Rows(), 7);
    EXPECT_EQ(s->Columns(), 2);
    EXPECT_EQ(s->SheetTopMargin(), .83f);
    EXPECT_EQ(s->SheetLeftMargin(), .16f);
    EXPECT_EQ(s->SheetRightMargin(), .16f);
    EXPECT_EQ(s->HorizontalGap(), .2f);
    EXPECT_EQ(s->VerticalGap(), 0.0f);
    EXPECT_EQ(s->LabelTopMargin(), .16f);
    EXPECT_EQ(s->LabelLeftMargin(), .16f);
    EXPECT_EQ(s->LabelWidth(), 4.0f);
    EXPECT_EQ(s->LabelHeight(), 1.33f);
    EXPECT_EQ(s->PaperType(), 1);
    EXPECT_EQ(s->Units(), 5);
}

TEST_F(LabelCatalogue, TheRecordHoldsEachNumberInItsWrittenForm)
{
    open();
    const int space = IsisSpaNew(app);
    ASSERT_EQ(IsisSpaMf(space, GApp::LabelsPath()), 0);
    ASSERT_EQ(IsisRecRead(space, 0, 1), 0);
    QString dump;
    IsisRecDump(space, 0, dump, 8192);
    dump.truncate(dump.indexOf(QChar(0)) < 0 ? dump.size() : dump.indexOf(QChar(0)));
    EXPECT_EQ(dump, QStringLiteral("<10>Carta 2 × 7, 4 × 1,33 pulgadas</10>\r\n<11>Avery 5162</11>\r\n<12>0</12>\r\n<13>7</13>\r\n<14>2</14>\r\n"
                                   "<15>.83</15>\r\n<16>.16</16>\r\n<17>.16</17>\r\n<18>.2</18>\r\n<19>0</19>\r\n"
                                   "<20>.16</20>\r\n<21>.16</21>\r\n<22>4</22>\r\n<23>1.33</23>\r\n<24>1</24>\r\n"
                                   "<25>5</25>\r\n"));
    IsisSpaDelete(space);
}

TEST(LabelNumbers, WrittenAndReadBack)
{
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{0.83, ".83"}, Case{0.2, ".2"}, Case{4, "4"}, Case{1.33, "1.33"}, Case{0, "0"},
                          Case{-0.5, "-.5"}, Case{25.4, "25.4"}, Case{1e-7, "1E-07"}, Case{3e12, "3E+12"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CLabel::numberText(float(c.value)), QString::fromLatin1(c.text));
        EXPECT_FLOAT_EQ(float(CLabel::readNumber(QString::fromLatin1(c.text))), float(c.value));
    }
    struct Read {
        const char* text;
        double value;
    };
    for (const Read& r : {Read{" 1 .5 cm", 1.5}, Read{"abc", 0}, Read{"", 0}, Read{"7x", 7}, Read{"2.5E1", 25},
                          Read{"1,5", 1}}) {
        SCOPED_TRACE(r.text);
        EXPECT_DOUBLE_EQ(CLabel::readNumber(QString::fromUtf8(r.text)), r.value);
    }
    EXPECT_EQ(CLabel::roundEven(2.5), 2);
    EXPECT_EQ(CLabel::roundEven(3.5), 4);
}

TEST_F(LabelCatalogue, ANewSheetIsStoredWholeAppendedAndMadeCurrent)
{
    auto labels = open();
    GPaperSize::choose(GPaperSize::A4);
    CLabel sheet;
    sheet.Create(QStringLiteral("Mía #1 § ^a <10>x</10>"), QString(), 1, 8, 3, 12.5f, 7, 7, 2.5f, 0, 4, 4, 63.5f,
                 33.9f);
    EXPECT_EQ(sheet.PaperType(), CLabel::A4) << "A4 paper";
    EXPECT_EQ(sheet.Units(), CLabel::Millimeters);
    answerWith(sheet);
    int told = 0;
    QObject::connect(labels.get(), &CLabels::OnCreateNewUserLabel, [&](CLabels* sender) {
        EXPECT_EQ(sender, labels.get());
        ++told;
    });
    EXPECT_TRUE(labels->NewLabel());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(labels->Count(), kStock + 1);
    EXPECT_EQ(labels->CurrentIndex(), kStock + 1);
    EXPECT_EQ(labels->Current()->Name(), sheet.Name());
    EXPECT_EQ(labels->Current()->Info(),
              QStringLiteral("[b][u]Mía #1 § ^a <10>x</10>[/u][/b]\r\n(Inyección) DIN A4\r\n\r\n"
                             "63,5 × 33,9 mm\r\n\r\n"));

    labels.reset();
    auto again = open();
    ASSERT_EQ(again->Count(), kStock + 1);
    const auto s = again->Item(kStock + 1);
    EXPECT_EQ(s->Name(), QStringLiteral("Mía #1 § ^a <10>x</10>")) << "delimiters and tags stay text";
    EXPECT_EQ(s->PrinterType(), 1);
    EXPECT_EQ(s->Rows(), 8);
    EXPECT_EQ(s->Columns(), 3);
    EXPECT_EQ(s->SheetTopMargin(), 12.5f);
    EXPECT_EQ(s->LabelWidth(), 63.5f);
    EXPECT_EQ(s->LabelHeight(), 33.9f);
    EXPECT_EQ(s->SheetWidth(), 210.0f);
    EXPECT_EQ(s->SheetHeight(), 297.0f);
    QListWidget list;
    again->FillListBox(&list);
    ASSERT_EQ(list.count(), kStock + 1);
    EXPECT_EQ(list.item(kStock)->text(), QStringLiteral("Mía #1 § ^a <10>x</10> (Inyección)"));
}

// A sheet's description gives its labels' size as its name does: width × height, the unit in Spanish.
TEST_F(LabelCatalogue, TheDescriptionGivesTheLabelSizeAsTheNameDoes)
{
    int named = 0;
    for (const CLabel& sheet : CLabels::StockSheets(GPaperSize::A4)) {
        const QString size = sheet.Name().section(QStringLiteral(", "), 1);
        if (!size.endsWith(QStringLiteral(" mm")))
            continue;
        ++named;
        EXPECT_TRUE(sheet.Info().contains(QStringLiteral("\r\n\r\n") + size + QStringLiteral("\r\n")))
            << sheet.Info().toStdString();
    }
    EXPECT_GT(named, 5);
}

TEST_F(LabelCatalogue, ACancelledDialogChangesNothing)
{
    auto labels = open();
    answerWith(CLabel(), 2);
    int told = 0;
    QObject::connect(labels.get(), &CLabels::OnCreateNewUserLabel, [&] { ++told; });
    EXPECT_FALSE(labels->NewLabel());
    EXPECT_EQ(told, 0);
    EXPECT_EQ(labels->Count(), kStock);
    EXPECT_EQ(labels->CurrentIndex(), 1);
}

TEST_F(LabelCatalogue, ListsAndTheCurrentSheet)
{
    auto labels = open();
    QComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
    labels->FillListBox(&combo);
    ASSERT_EQ(combo.count(), kStock);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Carta 2 × 7, 4 × 1,33 pulgadas (Láser)"));
    QLineEdit text(QStringLiteral("as it was"));
    labels->FillListBox(&text);
    EXPECT_EQ(text.text(), QStringLiteral("as it was"));
    // An id outside the catalogue keeps the current sheet.
    for (const qint32 id : {0, kStock + 1, -1}) {
        SCOPED_TRACE(id);
        labels->SetCurrentLabel(id);
        EXPECT_EQ(labels->CurrentIndex(), 1);
        EXPECT_TRUE(labels->Current());
        EXPECT_FALSE(labels->Item(id));
    }
    // A printer type other than 0 and 1 reads as inkjet in lists, as laser in the description.
    CLabel odd;
    odd.setPrinterType(7);
    EXPECT_TRUE(CLabels::ListText(odd).endsWith(QStringLiteral("(Inyección)")));
    EXPECT_TRUE(odd.Info().contains(QStringLiteral("(Láser)")));
    // A sheet's name and equivalents are typed by the person: no tag or link comes of them.
    odd.setName(QStringLiteral("[url=https://example.com]Hoja[/url]"));
    odd.setEquivalents(QStringLiteral("[b]Apli 1285"));
    EXPECT_TRUE(odd.Info().startsWith(QStringLiteral("[b][u][lb]url=https://example.com]Hoja[lb]/url][/u][/b]")));
    EXPECT_TRUE(odd.Info().endsWith(QStringLiteral("[lb]b]Apli 1285")));
    CLabel a4Inches;
    a4Inches.setPaperType(CLabel::A4);
    a4Inches.setUnits(CLabel::Inches);
    EXPECT_EQ(a4Inches.SheetWidth(), 210.0f);
    EXPECT_EQ(a4Inches.SheetHeight(), 297.0f);
}

TEST_F(LabelCatalogue, TheStockSheetsOfThePaperInForceComeFirst)
{
    struct Case {
        const char* what;
        qint32 paper;
        const char* first;
        qint32 letterSheetAt; // list position of the Letter sheet
    };
    const Case cases[] = {
        {"A4 (the Spanish edition's paper)", GPaperSize::A4, "A4 3 × 8, 70 × 37 mm (Láser)", kStock - 1},
        {"US Letter", GPaperSize::Letter, "Carta 2 × 7, 4 × 1,33 pulgadas (Láser)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(GApp::LabelsPath() + QStringLiteral(".mst"));
        QFile::remove(GApp::LabelsPath() + QStringLiteral(".xrf"));
        GPaperSize::choose(c.paper);
        auto labels = open();
        ASSERT_EQ(labels->Count(), kStock);
        const QStringList items = CCatalogueLabelSheets(labels).ListItems();
        EXPECT_EQ(items.constFirst(), QString::fromUtf8(c.first));
        EXPECT_EQ(items.indexOf(QStringLiteral("Carta 2 × 7, 4 × 1,33 pulgadas (Láser)")), c.letterSheetAt);
        EXPECT_TRUE(items.contains(QStringLiteral("A4 2 × 7, 99,1 × 38,1 mm (Láser)")));
        EXPECT_EQ(labels->Current()->PaperType(), c.paper) << "the first sheet is the current one";
    }
}

TEST(LabelStockSheets, EveryA4SheetFitsItsPaperInMillimetres)
{
    for (const CLabel& s : CLabels::StockSheets(GPaperSize::A4)) {
        SCOPED_TRACE(s.Name().toStdString());
        if (s.PaperType() != CLabel::A4) {
            EXPECT_EQ(s.Units(), CLabel::Inches) << "Letter goes with inches";
            continue;
        }
        EXPECT_EQ(s.Units(), CLabel::Millimeters);
        const double width = s.SheetLeftMargin() + s.SheetRightMargin() + s.Columns() * double(s.LabelWidth())
            + (s.Columns() - 1) * double(s.HorizontalGap());
        const double height = 2 * double(s.SheetTopMargin()) + s.Rows() * double(s.LabelHeight())
            + (s.Rows() - 1) * double(s.VerticalGap());
        EXPECT_NEAR(width, 210, 0.1);
        EXPECT_NEAR(height, 297, 0.1);
        EXPECT_GT(s.LabelWidth(), 2 * s.LabelLeftMargin());
        EXPECT_GT(s.LabelHeight(), 2 * s.LabelTopMargin());
    }
}

TEST_F(LabelCatalogue, AnOlderCatalogueGetsTheStockSheetsAppendedAndKeepsItsIds)
{
    // The catalogue as earlier versions made it: the Letter sheet alone.
    {
        const int space = IsisSpaNew(app);
        ASSERT_NE(IsisSpaMf(space, GApp::LabelsPath()), 0);
        ASSERT_EQ(IsisSpaMfCreate(space), 0);
        CLabel letter = CLabels::StockSheets(GPaperSize::Letter).front();
        letter.setName(QStringLiteral("Avery 5162 Address"));
        letter.setEquivalents(QString());
        ASSERT_EQ(letter.Persist(space, 0), 1);
        IsisSpaDelete(space);
    }
    GPaperSize::choose(GPaperSize::A4);
    auto labels = open();
    ASSERT_EQ(labels->Count(), kStock);
    // Shown by its Spanish name, with no second Letter sheet beside it.
    EXPECT_EQ(labels->Item(1)->Name(), QStringLiteral("Carta 2 × 7, 4 × 1,33 pulgadas"))
        << "a stored dispatch's id 1 keeps its sheet";
    EXPECT_EQ(labels->Item(1)->Equivalents(), QStringLiteral("Avery 5162"));
    EXPECT_FALSE(labels->Item(1)->Info().contains(QStringLiteral("Address")));
    EXPECT_EQ(labels->Item(2)->Name(), QStringLiteral("A4 3 × 8, 70 × 37 mm"));
    labels.reset();
    EXPECT_EQ(open()->Count(), kStock) << "nothing is added twice";
}

TEST_F(LabelCatalogue, EveryPlaceThatPicksASheetOffersTheSameCatalogue)
{
    GPaperSize::choose(GPaperSize::A4);
    auto labels = open();
    QComboBox panel;
    labels->FillListBox(&panel);
    QListWidget wizard;
    labels->FillListBox(&wizard);
    QStringList inPanel;
    QStringList inWizard;
    for (int i = 0; i < panel.count(); ++i)
        inPanel << panel.itemText(i);
    for (int i = 0; i < wizard.count(); ++i)
        inWizard << wizard.item(i)->text();
    EXPECT_EQ(inPanel, inWizard);
    EXPECT_EQ(CCatalogueLabelSheets(labels).ListItems(), inPanel);
    // The list offered before any catalogue is registered is the same one.
    EXPECT_EQ(CBuiltInLabelSheets().ListItems(), inPanel);
    CBuiltInLabelSheets builtIn;
    CCatalogueLabelSheets catalogue(labels);
    for (int position = 1; position <= kStock; ++position) {
        SCOPED_TRACE(position);
        builtIn.SetCurrentLabel(position);
        catalogue.SetCurrentLabel(position);
        EXPECT_EQ(builtIn.Info(), catalogue.Info());
        EXPECT_EQ(builtIn.CurrentLayout().labelWidth, catalogue.CurrentLayout().labelWidth);
        EXPECT_EQ(builtIn.CurrentLayout().rows, catalogue.CurrentLayout().rows);
    }
}
