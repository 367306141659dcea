#include "LabelSurface.h"
#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "controls/HyperLabel.h"
#include "core/GLocale.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "printing/CLabelPreviewPrinter.h"
#include "printing/CLabels.h"
#include "printing/COutlinePrinter.h"
#include "printing/GPaperSize.h"
#include "printing/CPictureDevice.h"
#include "shell/CAppModel.h"
#include "shell/UMailingLabelPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<CLabel> sheet(qint32 paper)
{
    auto l = std::make_shared<CLabel>();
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
    l->setPaperType(paper);
    l->setUnits(paper == CLabel::A4 ? CLabel::Millimeters : CLabel::Inches);
    if (paper == CLabel::A4) {
        l->setSheetTopMargin(21);
        l->setSheetLeftMargin(4);
        l->setSheetRightMargin(4);
        l->setHorizontalGap(5);
        l->setLabelTopMargin(4);
        l->setLabelLeftMargin(4);
        l->setLabelWidth(99);
        l->setLabelHeight(34);
    }
    return l;
}

// The grey outline pixels of a column of the picture.
int greyRunsDown(const QImage& image, int x)
{
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool grey = image.pixelColor(x, y).red() < 230;
        if (grey && !inside)
            ++runs;
        inside = grey;
    }
    return runs;
}

} // namespace

TEST(LabelOutline, KeepsTheHeightAndTakesThePapersProportions)
{
    struct Case {
        qint32 paper;
        double widthTwips;
    };
    for (const Case& c : {Case{CLabel::Letter, 2322}, Case{CLabel::A4, 2121}}) {
        SCOPED_TRACE(c.paper);
        EXPECT_NEAR(COutlinePrinter::proportionalWidth(3000, c.paper), c.widthTwips, 0.5);
        CPictureDevice picture;
        picture.resize(400, int(std::lround(3000 / picture.twipsPerPixelY())));
        COutlinePrinter outline;
        outline.Create(&picture, sheet(c.paper));
        EXPECT_NEAR(picture.height() * picture.twipsPerPixelY(), 3000, picture.twipsPerPixelY());
        EXPECT_NEAR(picture.width() * picture.twipsPerPixelX(), c.widthTwips, picture.twipsPerPixelX());
        outline.printIt();
        const QImage image = picture.image();
        // A line down through the first column crosses the seven label boxes.
        const int x = int(image.width() * 0.25);
        EXPECT_GE(greyRunsDown(image, x), 7);
        EXPECT_FALSE(outline.More());
    }
}

TEST(LabelPreview, ShowsTheLabelInItsRealSize)
{
    CPictureDevice picture;
    picture.resize(300, 100);
    auto recipients = ListOfAddresses::numbered(1);
    CLabelPreviewPrinter preview;
    preview.Create(&picture, sheet(CLabel::Letter), recipients, QStringLiteral("Arial"));
    EXPECT_NEAR(picture.width() * picture.twipsPerPixelX(), 5760, picture.twipsPerPixelX());
    EXPECT_NEAR(picture.height() * picture.twipsPerPixelY(), 1915.2, picture.twipsPerPixelY());
    preview.printIt();
    EXPECT_GE(preview.FontSize(), 1.0f);
    // The dotted frame lies 0.16 in inside the edges; nothing is drawn outside it but the frame.
    const QImage image = picture.image();
    const int inset = int(0.16 * 1440 / picture.twipsPerPixelX());
    bool inkOutside = false;
    for (int x = 0; x < inset - 2; ++x)
        for (int y = 0; y < image.height(); ++y)
            inkOutside = inkOutside || image.pixelColor(x, y).lightness() < 200;
    EXPECT_FALSE(inkOutside);
    // An empty recipient gives a blank label inside the frame.
    CLabelPreviewPrinter blank;
    blank.Create(&picture, sheet(CLabel::Letter), ListOfAddresses::numbered(0), QStringLiteral("Arial"));
    blank.printIt();
    EXPECT_EQ(blank.FontSize(), 11.0f);
}

// The preview sets the texts as printing does: wrapped at the size drawn and kept
// inside the dotted margin, on the small stock labels too.
TEST(LabelPreview, KeepsTheTextInsideTheDottedMargin)
{
    struct Case {
        const char* what;
        float width, height;
        const char* name;
        const char* address;
    };
    const Case cases[] = {
        {"70 × 29,7 mm", 70, 29.7f, "Bodegas y Viñedos del Duero Medio, S. A.",
         "Polígono Industrial Las Salinas, nave 14\r47379 Medina del Campo (Valladolid)"},
        {"70 × 37 mm", 70, 37, "Distribuciones Agroalimentarias Castellanas",
         "Calle de la Constitución, 23, 2.º izquierda\r47400 Medina del Campo (Valladolid)"},
        {"99,1 × 38,1 mm, one long word", 99.1f, 38.1f, "Aceitunasyencurtidosdelvalledelebroyalrededores",
         "47379 Medina del Campo (Valladolid)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto label = sheet(CLabel::A4);
        label->setLabelWidth(c.width);
        label->setLabelHeight(c.height);
        CPictureDevice picture;
        picture.resize(400, 200);
        auto one = std::make_shared<ListOfAddresses>(std::vector<std::pair<QString, QString>>{
            {QString::fromUtf8(c.name), QString::fromUtf8(c.address)}});
        CLabelPreviewPrinter preview;
        preview.Create(&picture, label, one, QStringLiteral("Arial"));
        preview.printIt();
        const QImage image = picture.image();
        // The frame's place in pixels: 4 mm inside each edge.
        const double perMm = image.width() / double(c.width);
        const int right = int(std::ceil((c.width - 4) * perMm)) + 2;
        const int bottom = int(std::ceil((c.height - 4) * perMm)) + 2;
        int inkRight = 0, inkBelow = 0, inkRows = 0;
        for (int y = 0; y < image.height(); ++y) {
            bool rowInk = false;
            for (int x = 0; x < image.width(); ++x) {
                const bool ink = image.pixelColor(x, y).lightness() < 120;
                rowInk = rowInk || ink;
                inkRight += ink && x > right;
                inkBelow += ink && y > bottom;
            }
            inkRows += rowInk;
        }
        EXPECT_EQ(inkRight, 0) << "past the right margin";
        EXPECT_EQ(inkBelow, 0) << "past the bottom margin";
        EXPECT_GT(inkRows, 0) << "something is written";
        if (const QString shots = qEnvironmentVariable("LABELS_SHOTS"); !shots.isEmpty())
            image.save(shots + QStringLiteral("/preview-%1.png").arg(int(c.width * 10 + c.height)));
    }
}

class MailingLabelPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(GApp::DataFolder());
        // On Letter paper the Letter sheet is the catalogue's first.
        GPaperSize::choose(GPaperSize::Letter);
        model->Create();
        ASSERT_TRUE(model->Labels());
        added = model->Labels()->Count() + 1;
        // A second sheet, as the new-sheet dialog would store it.
        CLabels::setNewLabelDialog([](CLabel& l) {
            l = *sheet(CLabel::A4);
            l.setName(QStringLiteral("Apli 1285"));
            return 1;
        });
        ASSERT_TRUE(model->Labels()->NewLabel());
        CLabels::setNewLabelDialog({});
        model->Labels()->SetCurrentLabel(1);
    }
    void TearDown() override { GLocale::resetUserLocale(); }

    TempRegistry registry;
    OwnDataFolder data;
    std::shared_ptr<CAppModel> model = std::make_shared<CAppModel>();
    // The id of the sheet the test added after the stock ones.
    qint32 added = 0;
};

TEST_F(MailingLabelPanel, KeepsTheDispatchsStoredSheetAndWritesOnlyTheUsersChoice)
{
    UMailingLabelPanel panel;
    panel.QWidget::resize(900, 700);
    panel.Create(model, QStringLiteral("Etiqueta Postal"));
    QComboBox* combo = panel.comboBox();
    ASSERT_EQ(combo->count(), added);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(panel.info()->Caption().contains(QStringLiteral("Carta 2 × 7, 4 × 1,33 pulgadas")));
    EXPECT_EQ(panel.newLabelButton()->text(), QStringLiteral("Nueva etiqueta..."));

    auto dispatches = model->Dispatches();
    CDispatch* active = dispatches->Active();
    ASSERT_TRUE(active);
    // A dispatch opened with the added sheet shows it and keeps its id.
    active->setLabelId(added);
    emit dispatches->Opened(dispatches.get());
    EXPECT_EQ(combo->currentIndex(), added - 1);
    EXPECT_EQ(model->Labels()->CurrentIndex(), added);
    EXPECT_TRUE(panel.info()->Caption().contains(QStringLiteral("Apli 1285")));
    EXPECT_EQ(active->LabelId(), added);
    // A stored id the catalogue does not hold changes neither the choice nor the id.
    active->setLabelId(added + 5);
    emit dispatches->Opened(dispatches.get());
    EXPECT_EQ(combo->currentIndex(), added - 1);
    EXPECT_EQ(active->LabelId(), added + 5);
    // The user's pick is written into the dispatch.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(active->LabelId(), 1);
    EXPECT_EQ(model->Labels()->CurrentIndex(), 1);
    // For a look at the panel: LABELS_SHOTS names a folder for the picture.
    if (const QString shots = qEnvironmentVariable("LABELS_SHOTS"); !shots.isEmpty()) {
        panel.show();
        QApplication::processEvents();
        panel.grab().save(shots + QStringLiteral("/panel.png"));
    }
}

// Shown in the main window's place for panels, the whole panel is painted: the
// description is never left frozen by the sheet change that fills it.
TEST_F(MailingLabelPanel, ShownInItsPlacePaintsTheDescriptionAndEveryBox)
{
    QWidget container;
    container.resize(1200, 900);
    UMailingLabelPanel panel;
    panel.Create(model, QStringLiteral("Etiqueta Postal"));
    container.show();
    panel.attach(&container);
    QApplication::processEvents();
    EXPECT_EQ(panel.geometry(), container.rect());
    for (int sheetIndex : {0, 1, 0}) {
        SCOPED_TRACE(sheetIndex);
        panel.comboBox()->setCurrentIndex(sheetIndex);
        emit panel.comboBox()->activated(sheetIndex);
        EXPECT_FALSE(panel.info()->Caption().isEmpty());
        const QList<QWidget*> parts{panel.info(), panel.picContainer(), panel.comboBox(), panel.sample()};
        for (QWidget* w : parts) {
            EXPECT_TRUE(w->updatesEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        }
    }
    QList<QWidget*> boxes = panel.picContainer()->findChildren<QWidget*>(QStringLiteral("picGroup"));
    boxes << panel.picContainer();
    EXPECT_EQ(boxes.size(), 2);
    for (QWidget* box : boxes)
        EXPECT_TRUE(box->autoFillBackground()) << box->objectName().toStdString();
}

// The panel opens as the program's other pages do, with its title on a band across its
// top and the chooser under it; its sheets follow the arrows as they follow the mouse.
TEST_F(MailingLabelPanel, OpensWithItsTitleAndItsSheetsFollowTheArrows)
{
    QWidget container;
    container.resize(1000, 700);
    UMailingLabelPanel panel;
    panel.Create(model, QStringLiteral("Etiqueta Postal"));
    container.show();
    panel.attach(&container);
    QApplication::processEvents();
    auto* title = panel.picContainer()->findChild<QLabel*>(QStringLiteral("lblTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("Etiqueta Postal"));
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->geometry(), QRect(0, 0, panel.picContainer()->width(), title->sizeHint().height()));
    auto* group = panel.picContainer()->findChild<QWidget*>(QStringLiteral("picGroup"));
    ASSERT_TRUE(group);
    EXPECT_GT(group->y(), title->geometry().bottom()) << "the chooser under the title";

    QComboBox* combo = panel.comboBox();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(combo, &down);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(model->Labels()->CurrentIndex(), 2);
    EXPECT_TRUE(panel.info()->Caption().contains(model->Labels()->Current()->Name()));
}
