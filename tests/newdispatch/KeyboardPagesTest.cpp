// The new-dispatch wizard without a mouse: each page's Tab order, the design gallery,
// the selection tree and the label list by their keys.
#include "WizardFixture.h"

#include "FocusWalk.h"

#include "core/GString.h"
#include "dispatch/CNewDispatchPage0NoParser.h"
#include "dispatch/CNewDispatchPage1.h"
#include "dispatch/CNewDispatchPage2.h"
#include "dispatch/CNewDispatchPage3.h"
#include "dispatch/CNewDispatchPage4.h"
#include "dispatch/ILabelSheets.h"
#include "controls/HyperLabel.h"
#include "widgets/common/FormatsPicker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// A key as a person presses it on the control with the focus.
void typeKey(int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    if (QWidget* now = QApplication::focusWidget())
        QApplication::sendEvent(now, &up);
    QApplication::processEvents();
}

class KeyboardWizard : public WizardTest {
protected:
    void activate()
    {
        QWidget* window = wizard().form();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }

    QWidget* pageForm() { return wizard().Page(wizard().CurrentStep())->Form(); }

    // The designs page of a quick dispatch, its gallery with the focus.
    FormatsPicker* focusedGallery()
    {
        start(dtQuick);
        next();
        auto* designs = page<CNewDispatchPage2>();
        if (!designs || !designs->picker())
            return nullptr;
        activate();
        designs->gallery()->setFocus(Qt::TabFocusReason);
        return designs->gallery();
    }

    // The page's stops in Tab order, from the first one after the frame's buttons; after
    // the page's last stop, Tab goes on to the button row's first button, "Ayuda".
    std::vector<FocusWalk::Stop> walkPage()
    {
        QWidget* window = wizard().form();
        QWidget* page = pageForm();
        FocusWalk::activate(window);
        wizard().button("cmdCancel")->setFocus(Qt::TabFocusReason);
        const auto chain = FocusWalk::startingIn(FocusWalk::tabChain(window), page);
        const auto firstOut = std::find_if(chain.begin(), chain.end(),
                                           [&](const FocusWalk::Stop& s) { return !page->isAncestorOf(s.widget); });
        if (firstOut != chain.end())
            EXPECT_EQ(firstOut->widget.data(), wizard().button("cmdHelp")) << "after the page, its button row";
        return FocusWalk::inside(chain, page);
    }

    // The stops follow the page as it reads, each shows the focus, and each takes
    // typing or uses keys.
    void checkStops(const std::vector<FocusWalk::Stop>& stops, const char* page)
    {
        SCOPED_TRACE(page);
        ASSERT_FALSE(stops.empty());
        QWidget* window = wizard().form();
        EXPECT_EQ(FocusWalk::readingOrderFaults(stops), QStringList()) << FocusWalk::describe(stops).toStdString();
        EXPECT_EQ(FocusWalk::hiddenFocusFaults(window, stops), QStringList());
        EXPECT_EQ(FocusWalk::lostKeyFaults(window, stops), QStringList());
    }

    std::vector<QWidget*> widgets(const std::vector<FocusWalk::Stop>& stops)
    {
        std::vector<QWidget*> list;
        for (const FocusWalk::Stop& s : stops)
            list.push_back(s.widget);
        return list;
    }

    void fillRecipient(CNewDispatchRecipientPage* page)
    {
        page->companyNameBox()->setText(QStringLiteral("Acme"));
        page->jobTitleBox()->setText(QStringLiteral("Analista"));
        page->addressBox()->setPlainText(QStringLiteral("Calle Mayor 1"));
        page->genderList()->setCurrentIndex(1);
    }
};

} // namespace

// Every page of an answer to an offer and of a direct solicitation, Tab by Tab.
TEST_F(KeyboardWizard, EachPageIsWalkedByTabInReadingOrder)
{
    start(dtDirectSolicitation, {QStringLiteral("10\t^nAna"), QStringLiteral("20\t^z600 111 222")});
    auto* solicitation = page<CNewDispatchPage0NoParser>();
    ASSERT_TRUE(solicitation);
    const auto recipientStops = walkPage();
    // The contact's name and gender come before the address, as the page reads.
    EXPECT_EQ(widgets(recipientStops),
              (std::vector<QWidget*>{solicitation->companyNameBox(), solicitation->contactPositionBox(),
                                     solicitation->firstNameBox(), solicitation->lastNameBox(),
                                     solicitation->genderList(), solicitation->addressBox()}));
    checkStops(recipientStops, "recipient");
    fillRecipient(solicitation);
    next();

    auto* data = page<CNewDispatchPage1>();
    ASSERT_TRUE(data);
    const auto dataStops = walkPage();
    ASSERT_FALSE(dataStops.empty());
    EXPECT_EQ(dataStops.front().widget, data->tree()) << "the node's title is shown, never a stop";
    checkStops(dataStops, "selection");
    next();

    auto* designs = page<CNewDispatchPage2>();
    ASSERT_TRUE(designs);
    const auto designStops = walkPage();
    ASSERT_EQ(designStops.size(), 3u) << "the gallery and the two Zoom links";
    EXPECT_EQ(designStops.front().widget, designs->gallery());
    TestSupport::modalRequests().clear();
    checkStops(designStops, "designs");
    EXPECT_EQ(TestSupport::modalRequests().size(), 2u) << "each Zoom link's preview, opened by Return";
    chooseTheme();
    next();

    auto* labels = page<CNewDispatchPage3>();
    ASSERT_TRUE(labels);
    const auto labelStops = walkPage();
    ASSERT_FALSE(labelStops.empty());
    EXPECT_EQ(labelStops.front().widget, labels->list());
    checkStops(labelStops, "labels");
    next();

    ASSERT_TRUE(page<CNewDispatchPage4>());
    checkStops(walkPage(), "name");
    wizard().unload();

    // The offer's own boxes come first, in their order.
    start(dtAnswerToPost, {QStringLiteral("10\t^nAna")});
    auto* offer = page<CNewDispatchPage0NoParser>();
    ASSERT_TRUE(offer);
    const auto offerStops = walkPage();
    ASSERT_GE(offerStops.size(), 4u);
    const auto offerWidgets = widgets(offerStops);
    EXPECT_EQ(std::vector<QWidget*>(offerWidgets.begin(), offerWidgets.begin() + 4),
              (std::vector<QWidget*>{offer->jobTitleBox(), offer->refCodeBox(), offer->postedBox(),
                                     offer->companyNameBox()}));
    checkStops(offerStops, "offer");
}

// After the warning about the required boxes, the focus goes to the first box
// still empty in the order Tab goes, wherever it was.
TEST_F(KeyboardWizard, TheRequiredBoxesWarningReturnsToTheFirstEmptyBox)
{
    start(dtAnswerToPost, {QStringLiteral("10\t^nAna")});
    auto* offer = page<CNewDispatchPage0NoParser>();
    ASSERT_TRUE(offer);
    activate();
    struct Case {
        const char* name;
        const char* jobTitle;
        const char* company;
        const char* address;
        QWidget* expected;
    };
    const Case cases[] = {
        {"the job title alone", "Analista", "", "", offer->companyNameBox()},
        {"no job title", "", "Acme", "Calle Mayor 1", offer->jobTitleBox()},
        {"no address", "Analista", "Acme", "", offer->addressBox()},
    };
    const int step = wizard().CurrentStep();
    for (const Case& c : cases) {
        offer->jobTitleBox()->setText(QString::fromUtf8(c.jobTitle));
        offer->companyNameBox()->setText(QString::fromUtf8(c.company));
        offer->addressBox()->setPlainText(QString::fromUtf8(c.address));
        offer->jobTitleBox()->setFocus(Qt::TabFocusReason);
        next();
        QApplication::processEvents();
        EXPECT_EQ(wizard().CurrentStep(), step) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), c.expected) << c.name;
    }
}

// Return on a button presses that button, never the page's default one: every button
// of every page of an answer to an offer and of a direct solicitation in turn, and
// every button of each dialog a page's button opens.
TEST_F(KeyboardWizard, ReturnOnAButtonPressesThatButtonOnEveryPageAndDialog)
{
    for (const EDispatchType type : {dtAnswerToPost, dtDirectSolicitation}) {
        const auto reach = [&](int step) {
            if (!controller || !running()) {
                start(type, {QStringLiteral("10\t^nAna"), QStringLiteral("20\t^z600 111 222")});
                fillRecipient(page<CNewDispatchPage0NoParser>());
            }
            while (wizard().CurrentStep() > step)
                back();
            while (wizard().CurrentStep() < step) {
                if (page<CNewDispatchPage2>() && controller->ThemeKey().isEmpty())
                    chooseTheme();
                next();
            }
            QApplication::processEvents();
        };
        reach(1);
        const int steps = wizard().StepCount();
        for (int step = 1; step <= steps; ++step) {
            const auto openPage = [&](const FocusWalk::Visit& visit) {
                reach(step);
                QWidget* window = wizard().form();
                FocusWalk::activate(window);
                visit(FocusWalk::tabChain(window));
            };
            SCOPED_TRACE(QStringLiteral("type %1, step %2").arg(type).arg(step).toStdString());
            EXPECT_EQ(FocusWalk::returnPressFaultsWithDialogs(openPage), QStringList());
        }
    }
}

// The selection tree opens with the focus; the arrows move and Space ticks.
TEST_F(KeyboardWizard, TheSelectionTreeTakesTheArrowsAndSpaceTicks)
{
    start(dtQuick);
    activate();
    auto* data = page<CNewDispatchPage1>();
    ASSERT_TRUE(data && data->picker());
    QTreeWidget* tree = data->tree();
    EXPECT_EQ(QApplication::focusWidget(), tree) << "the tree is the page's first stop";
    tree->setFocus(Qt::TabFocusReason);
    QTreeWidgetItem* first = tree->currentItem();
    ASSERT_TRUE(first);
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Down);
    QTreeWidgetItem* item = tree->currentItem();
    ASSERT_TRUE(item && item != first);
    controller->setIsDirty(false);
    const Qt::CheckState before = item->checkState(0);
    typeKey(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_NE(item->checkState(0), before);
    EXPECT_TRUE(controller->IsDirty()) << "the documents are made again for the new selection";
    typeKey(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(item->checkState(0), before);
}

// Up and Down go from design to design, opening each as a click does; one Return chooses
// the design (its first variant) and goes on, as the page's default button does; so does
// one Return on a style of a design's grid.
TEST_F(KeyboardWizard, UpAndDownChooseTheDesignAndOneReturnAcceptsIt)
{
    FormatsPicker* gallery = focusedGallery();
    ASSERT_TRUE(gallery);
    ASSERT_GT(gallery->GroupCount(), 3);
    EXPECT_EQ(gallery->cursorGroup(), 0);
    typeKey(Qt::Key_Down);
    EXPECT_EQ(gallery->cursorGroup(), 1);
    EXPECT_EQ(gallery->OpenGroup(), 1) << "the design opens as a click opens it";
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Up);
    EXPECT_EQ(gallery->OpenGroup(), 2);
    EXPECT_TRUE(gallery->SelectedKey().isEmpty()) << "moving chooses nothing yet";

    typeKey(Qt::Key_Return);
    const QString first = gallery->ItemKeys(gallery->GroupNames().at(2)).value(0);
    EXPECT_EQ(gallery->SelectedKey(), first);
    EXPECT_EQ(controller->ThemeKey(), first);
    EXPECT_FALSE(controller->ResumeData().isEmpty()) << "both documents are made at once";
    EXPECT_EQ(wizard().CurrentStep(), 3) << "one Return chooses and goes on";
    EXPECT_TRUE(takeMessages().isEmpty()) << "no \"Debes seleccionar un formato\"";

    // Back on the page: Return on another style of the open design.
    wizard().button("cmdStepBack")->click();
    QApplication::processEvents();
    ASSERT_EQ(wizard().CurrentStep(), 2);
    gallery->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_Right);
    typeKey(Qt::Key_Down);
    const QString style = gallery->cursorKey();
    ASSERT_FALSE(style.isEmpty());
    ASSERT_NE(style, first);
    typeKey(Qt::Key_Return);
    EXPECT_EQ(controller->ThemeKey(), style);
    EXPECT_EQ(wizard().CurrentStep(), 3) << "one Return on a style chooses it and goes on";
    EXPECT_TRUE(takeMessages().isEmpty());
}

// Right goes into the open design's grid of styles and emphases; the arrows move in it,
// Space chooses, Left from the first column and Up from the first row come back out, and
// Esc closes the design. The gallery draws where the keyboard is while it has the focus.
TEST_F(KeyboardWizard, TheArrowsReachEveryStyleAndEmphasisOfADesign)
{
    FormatsPicker* gallery = focusedGallery();
    ASSERT_TRUE(gallery);
    int reported = 0;
    QObject::connect(gallery, &FormatsPicker::OnItemClick, gallery, [&] { ++reported; });
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Right);
    EXPECT_EQ(gallery->OpenGroup(), 1);
    EXPECT_EQ(gallery->cursorRow(), 0);
    EXPECT_EQ(gallery->cursorColumn(), 0);
    const QString firstKey = gallery->cursorKey();
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Right);
    EXPECT_EQ(gallery->cursorRow(), 1);
    EXPECT_EQ(gallery->cursorColumn(), 1);
    const QString key = gallery->cursorKey();
    ASSERT_FALSE(key.isEmpty());
    EXPECT_NE(key, firstKey);
    typeKey(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(gallery->SelectedKey(), key);
    EXPECT_EQ(controller->ThemeKey(), key);
    EXPECT_EQ(reported, 1);

    typeKey(Qt::Key_Left);
    EXPECT_EQ(gallery->cursorColumn(), 0);
    typeKey(Qt::Key_Left);
    EXPECT_EQ(gallery->cursorRow(), -1) << "back on the design's own line";
    typeKey(Qt::Key_Right);
    EXPECT_EQ(gallery->cursorKey(), key) << "into the grid at the chosen item";
    typeKey(Qt::Key_Up);
    typeKey(Qt::Key_Up);
    EXPECT_EQ(gallery->cursorRow(), -1);
    typeKey(Qt::Key_Escape);
    EXPECT_EQ(gallery->OpenGroup(), -1);
    EXPECT_TRUE(wizard().isLoaded()) << "Esc closed the design, not the wizard";

    // The keyboard's place is drawn only while the gallery has the focus.
    typeKey(Qt::Key_Right);
    typeKey(Qt::Key_Down);
    const QImage withFocus = gallery->viewport()->grab().toImage();
    wizard().button("cmdHelp")->setFocus();
    QApplication::processEvents();
    EXPECT_NE(gallery->viewport()->grab().toImage(), withFocus);
}

// The label list follows its arrows as it follows clicks: the sheet, its outline and description.
TEST_F(KeyboardWizard, TheLabelListChoosesByItsArrows)
{
    start(dtDirectSolicitation, {QStringLiteral("10\t^nAna"), QStringLiteral("20\t^z600 111 222")});
    fillRecipient(page<CNewDispatchPage0NoParser>());
    passSelectionAndDesigns();
    auto* labels = page<CNewDispatchPage3>();
    ASSERT_TRUE(labels);
    activate();
    EXPECT_EQ(QApplication::focusWidget(), labels->list());
    const auto sheets = GLabelSheets::Current();
    typeKey(Qt::Key_Down);
    typeKey(Qt::Key_Down);
    EXPECT_EQ(labels->list()->currentRow(), 2);
    EXPECT_EQ(sheets->CurrentPosition(), 3);
    EXPECT_TRUE(labels->info()->Caption().contains(sheets->CurrentName()));
    next();
    EXPECT_EQ(controller->LabelId(), 3);
}

// With a third emphasis ("Cronológico") the columns narrow: their headings get as many lines
// as they need and a font small enough for their longest word; nothing is cut.
TEST(FormatsGallery, ColumnHeadingsFitTheirColumns)
{
    FormatsPicker gallery;
    gallery.setItemFontName(QStringLiteral("Verdana"));
    gallery.setItemFontSize(11);
    gallery.setColumnHeading(QStringLiteral("Énfasis"));
    gallery.setRowHeading(QStringLiteral("Estilo"));
    gallery.Initialize();
    // The page's gallery: 6075 x 4935 twips.
    gallery.resize(405, 329);
    gallery.show();
    const QStringList columns{QStringLiteral("Logros"), QStringLiteral("Funcional (Habilidades)"),
                              QStringLiteral("Cronológico")};
    for (const int count : {2, 3}) {
        SCOPED_TRACE(count);
        gallery.Clear();
        gallery.AddGroup(QStringLiteral("Anagrama condensado"));
        for (const QString& row : {QStringLiteral("Acero"), QStringLiteral("Antiguo Blanco y Negro")})
            for (int c = 0; c < count; ++c)
                gallery.AddItem(columns[c], row, QStringLiteral("Anagrama condensado"), row + columns[c]);
        gallery.EndUpdate();
        gallery.openGroup(0);
        QApplication::processEvents();
        if (const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR"); !dir.isEmpty())
            gallery.grab().save(dir + QStringLiteral("/gallery-%1-columns.png").arg(count));
        const QFontMetrics metrics(gallery.columnHeadFont());
        for (int c = 0; c < count; ++c) {
            const QRect place = gallery.columnHeadRect(c);
            ASSERT_FALSE(place.isEmpty()) << columns[c].toStdString();
            const QRect needed = metrics.boundingRect(place, Qt::AlignCenter | Qt::TextWordWrap, columns[c]);
            EXPECT_TRUE(place.contains(needed)) << columns[c].toStdString();
            for (const QString& word : columns[c].split(QLatin1Char(' ')))
                EXPECT_LE(metrics.horizontalAdvance(word), place.width()) << word.toStdString();
        }
    }
}
