#include "LabelSurface.h"

#include "printing/CAddressPrinter.h"
#include "printing/CLabel.h"
#include "printing/CLabelFontFit.h"
#include "printing/CPrinterTarget.h"

#include <gtest/gtest.h>

namespace {

// The ready-made sheet: Letter in inches, 2 columns of 7 labels of 4 x 1.33 in.
std::shared_ptr<CLabel> averySheet()
{
    auto l = std::make_shared<CLabel>();
    l->setName(QStringLiteral("Avery 5162 Address"));
    l->setRows(7);
    l->setColumns(2);
    l->setSheetTopMargin(.83f);
    l->setSheetLeftMargin(.16f);
    l->setSheetRightMargin(.16f);
    l->setHorizontalGap(.2f);
    l->setLabelTopMargin(.16f);
    l->setLabelLeftMargin(.16f);
    l->setLabelWidth(4);
    l->setLabelHeight(1.33f);
    l->setPaperType(CLabel::Letter);
    l->setUnits(CLabel::Inches);
    return l;
}

struct Cell {
    int row;
    int column;
    bool operator==(const Cell&) const = default;
};

std::vector<Cell> printAll(CAddressPrinter& p)
{
    std::vector<Cell> cells;
    for (int guard = 0; p.More() && guard < 100; ++guard) {
        cells.push_back({p.Row(), p.Column()});
        p.printIt();
        p.NextOne();
    }
    return cells;
}

} // namespace

TEST(AddressPrinter, FillsDownEachColumnAndBreaksThePageOnlyForALabelThatFollows)
{
    for (const int count : {14, 15}) {
        SCOPED_TRACE(count);
        LabelSurface surface;
        CAddressPrinter printer;
        printer.Create(&surface, averySheet(), ListOfAddresses::numbered(count), QStringLiteral("Arial"));
        const std::vector<Cell> cells = printAll(printer);
        ASSERT_EQ(int(cells.size()), count);
        std::vector<Cell> expected;
        for (int c = 1; c <= 2; ++c)
            for (int r = 1; r <= 7; ++r)
                expected.push_back({r, c});
        if (count == 15)
            expected.push_back({1, 1});
        EXPECT_EQ(cells, expected);
        EXPECT_EQ(surface.pageBreaks, count == 14 ? 0 : 1) << "no blank page after a full sheet";
        // The fifteenth label is the first of the second page, at the first cell's place.
        const auto first = std::find_if(surface.printed.begin(), surface.printed.end(),
                                        [](const auto& p) { return p.text == QStringLiteral("Empresa 1"); });
        ASSERT_NE(first, surface.printed.end());
        if (count == 15) {
            const auto last = std::find_if(surface.printed.begin(), surface.printed.end(),
                                           [](const auto& p) { return p.text == QStringLiteral("Empresa 15"); });
            ASSERT_NE(last, surface.printed.end());
            EXPECT_EQ(last->page, 2);
            EXPECT_DOUBLE_EQ(last->x, first->x);
            EXPECT_DOUBLE_EQ(last->y, first->y);
        }
    }
}

TEST(AddressPrinter, PlacesEachTextBoxOnItsLabel)
{
    LabelSurface surface;
    CAddressPrinter printer;
    printer.Create(&surface, averySheet(), ListOfAddresses::numbered(9), QStringLiteral("Arial"));
    // Cell (2, 1): 0.83 + 0.16 + 1.33 in down, 0.16 + 0.16 in across.
    printer.NextOne();
    EXPECT_NEAR(printer.Top(), (0.83 + 0.16 + 1.33) * 1440, 0.5);
    EXPECT_NEAR(printer.Left(), 0.32 * 1440, 0.5);
    EXPECT_NEAR(printer.InnerHeight(), (1.33 - 0.32) * 1440, 0.5);
    EXPECT_NEAR(printer.InnerWidth(), (4 - 0.32) * 1440, 0.5);
    for (int i = 0; i < 6; ++i)
        printer.NextOne();
    // Cell (1, 2): the second column, 4 + 0.2 in further right.
    EXPECT_EQ(printer.Row(), 1);
    EXPECT_EQ(printer.Column(), 2);
    EXPECT_NEAR(printer.Left(), (0.16 + 4 + 0.2 + 0.16) * 1440, 0.5);
    // The printed name sits inside its text box (its base line one "M" below the top).
    printer.printIt();
    ASSERT_FALSE(surface.printed.empty());
    const auto& name = surface.printed.back().bold ? surface.printed.back() : surface.printed.front();
    EXPECT_GE(name.x, printer.Left() - 0.5);
    EXPECT_GE(name.y, printer.Top() - 0.5);
}

TEST(AddressPrinter, SkipsAPositionThatLosesAFifthOfItsTextToTheBorder)
{
    // The text box starts 60 twips inside a 400-twip border: a left loss of 180.
    struct Case {
        double innerWidth;
        bool kept;
    };
    for (const Case& c : {Case{4000, true}, Case{800, false}}) {
        SCOPED_TRACE(c.innerWidth);
        auto sheet = averySheet();
        sheet->setSheetTopMargin(1);
        sheet->setSheetRightMargin(1);
        sheet->setSheetLeftMargin(float(196.0 / 1440));
        sheet->setLabelLeftMargin(float(144.0 / 1440));
        sheet->setLabelWidth(float(c.innerWidth / 1440 + 2 * 144.0 / 1440));
        LabelSurface surface(400, 0);
        CAddressPrinter printer;
        printer.Create(&surface, sheet, ListOfAddresses::numbered(3), QStringLiteral("Arial"));
        EXPECT_FALSE(printer.NoPosition());
        if (c.kept) {
            EXPECT_EQ(printer.Column(), 1);
            EXPECT_EQ(printer.Row(), 1);
            EXPECT_NEAR(printer.Left(), 340 + 180, 1);
            EXPECT_NEAR(printer.InnerWidth(), 4000 - 180, 1);
        } else {
            EXPECT_EQ(printer.Column(), 2) << "every cell of the first column is skipped";
            EXPECT_EQ(printer.Row(), 1);
        }
    }
}

TEST(AddressPrinter, StopsWhenNoCellOfTheSheetCanTakeALabel)
{
    auto sheet = averySheet();
    sheet->setLabelLeftMargin(2); // no text width left anywhere
    LabelSurface surface;
    CAddressPrinter printer;
    printer.Create(&surface, sheet, ListOfAddresses::numbered(3), QStringLiteral("Arial"));
    EXPECT_TRUE(printer.NoPosition());
    EXPECT_FALSE(printer.More());
    EXPECT_TRUE(printAll(printer).empty());
    EXPECT_TRUE(surface.printed.empty());
}

TEST(LabelFontFit, RoundsTheFittedSizeHalfToEven)
{
    // Name and address one line each: 40 twips of text per point.
    struct Case {
        float boxHeight;
        float fitted;
    };
    for (const Case& c : {Case{480, 10}, Case{560, 12}, Case{500, 11}}) {
        SCOPED_TRACE(c.boxHeight);
        LabelSurface surface;
        CPrinterTarget target;
        target.setDevice(&surface);
        target.setScaleMode(IDrawDevice::Twips);
        auto fitter = std::make_shared<CIsFontSizeOk>();
        fitter->Create(&target, c.boxHeight, 5000, QStringLiteral("A"), QStringLiteral("B"), 60);
        auto stepper = std::make_shared<CChangeFontSize>();
        stepper->Create(fitter);
        EXPECT_EQ(GLabelFont::fit(fitter, stepper), c.fitted);
    }
}

TEST(LabelFontFit, EveryLabelStartsAtElevenPointsAndAlwaysEnds)
{
    LabelSurface surface;
    CPrinterTarget target;
    target.setDevice(&surface);
    target.setScaleMode(IDrawDevice::Twips);
    auto fitter = std::make_shared<CIsFontSizeOk>();
    auto stepper = std::make_shared<CChangeFontSize>();
    stepper->Create(fitter);
    // A text far too long for its box ends at the bound of 60 measurements, or at 1 point.
    fitter->Create(&target, 100, 100, QString(200, QLatin1Char('x')), QString(), 60);
    const float tiny = GLabelFont::fit(fitter, stepper);
    EXPECT_LE(tiny, 1.0f);
    EXPECT_GE(tiny, 1.0f);
    // The next label fits on its own from 11 points: 11 fits at once.
    fitter->reInitialize(500, 5000, QStringLiteral("A"), QStringLiteral("B"), 60);
    EXPECT_EQ(GLabelFont::fit(fitter, stepper), 11.0f);
    EXPECT_EQ(fitter->Measurements(), 1);
    // Empty name and address: accepted at once, nothing measured.
    fitter->reInitialize(500, 5000, QString(), QString(), 60);
    EXPECT_EQ(GLabelFont::fit(fitter, stepper), 11.0f);
    EXPECT_EQ(fitter->Measurements(), 0);
    EXPECT_TRUE(fitter->WrapedName().isEmpty());
}
