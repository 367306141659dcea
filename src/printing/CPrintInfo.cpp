/*
 * Builds and runs a modal dialog in which the user picks documents, a number of copies and a
 * printer or PDF file. The constructor creates and wires the widgets, then has initGUI fill in
 * texts, defaults and the printer list. getPrintingInfo runs the dialog; Print goes through
 * cmdPrint_Click, which checks the input, stores the output object and sets the flag that
 * getPrintingInfo returns. Copies and Targets read the widgets at the time of the call, while the
 * output object exists only after a successful Print, so callers read all three once
 * getPrintingInfo has returned true.
 */
#include "printing/CPrintInfo.h"

#include "controls/CColor.h"
#include "controls/CCommonDialog.h"
#include "controls/GIconTheme.h"
#include "controls/HyperLabel.h"
#include "core/CException.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "widgets/common/GradientFrameX.h"
#include "model/dispatches/EDispatchType.h"
#include "printing/CPrintOutput.h"
#include "printing/EPrintTarget.h"
#include "services/GApp.h"
#include "services/GError.h"
#include "services/GPlainBox.h"
#include "services/GPrintSystem.h"
#include "services/GUtil.h"
#include "wizard/CVNumericTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <functional>

namespace {

const char* const kCPrintInfoModule = "CPrintInfo";
// The numeric box's own upper bound; the cap on copies is checked on Print.
constexpr float kCopiesUpperBound = 2147483648.0f;
// The item data of the PDF entry of the printer list.
const char* const kPdfEntry = "\x01pdf";

// Up and Down in the copies box step the number, as its arrow buttons do.
class CopiesKeys : public QObject {
public:
    // The parent owns the filter, so it lives as long as the box it watches and needs no delete.
    CopiesKeys(QObject* parent, std::function<void(int)> step) : QObject(parent), m_step(std::move(step)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is tested first because the cast below is valid only for key events. Returning
        // false lets the box handle the event as usual.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        // Up gives 1 and Down gives -1, the same steps the arrow buttons pass. A held key repeats
        // its press event, so the number keeps moving.
        m_step(key == Qt::Key_Up ? 1 : -1);
        return true;
    }

private:
    std::function<void(int)> m_step;
};

} // namespace

// Widgets are created first, then signals are connected, and initGUI runs last because it writes
// to nearly all of them. CustomizeWindowHint drops the default window decorations, so the title
// and close button are asked for by name.
CPrintInfo::CPrintInfo(qint32 dispatchType, const QString& documentName, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_dispatchType(dispatchType), m_documentName(documentName)
{
    setObjectName(QStringLiteral("CPrintInfo"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A size of its own that follows what it shows: the window manager then adds no
    // resize strip under the buttons.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    m_frame = new GradientFrameX(this);
    outer->addWidget(m_frame);
    connect(m_frame, &GradientFrameX::OnError, this, [](const QString& description) {
        GError::reportError(0, description, 0, QString::fromLatin1(kCPrintInfoModule), QStringLiteral("grdBackground_OnError"),
                            GApp::copyDebugFiles({}));
    });
    auto* grid = new QGridLayout(m_frame);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setVerticalSpacing(8);

    // The printer: its description, the list of printers and the PDF file.
    m_hblPrinter = new HyperLabel(m_frame, QStringLiteral("hblPrinter"));
    m_hblPrinter->setAutoNavigate(false);
    m_hblPrinter->setBackColor(0xFFFFFF);
    m_hblPrinter->setHeader(true);
    m_hblPrinter->setBorderStyle(3);
    m_hblPrinter->setHorizontalMargin(120);
    m_hblPrinter->setVerticalMargin(120);
    m_hblPrinter->setMinimumSize(330, 110);
    m_picPrinter = new QLabel(m_frame);
    m_picPrinter->setObjectName(QStringLiteral("picPrinter"));
    m_picPrinter->setPixmap(GIconTheme::icon(QStringLiteral("printer")).pixmap(48, 48));
    m_picPrinter->setAlignment(Qt::AlignCenter);
    m_cboPrinter = new QComboBox(m_frame);
    m_cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    // The label, path and Browse button share one container, so showPrinter can show or hide the
    // PDF row with a single call.
    m_pdfRow = new QWidget(m_frame);
    auto* pdfLayout = new QHBoxLayout(m_pdfRow);
    pdfLayout->setContentsMargins(0, 0, 0, 0);
    m_lblPdfPath = new QLabel(m_pdfRow);
    m_txtPdfPath = new QLineEdit(m_pdfRow);
    m_txtPdfPath->setObjectName(QStringLiteral("txtPdfPath"));
    m_cmdBrowse = new QPushButton(m_pdfRow);
    m_cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    // Push buttons in a dialog are auto-default, so a focused one would take Enter for itself.
    // Switching that off here and on Cancel keeps Enter with Print.
    m_cmdBrowse->setAutoDefault(false);
    pdfLayout->addWidget(m_lblPdfPath);
    pdfLayout->addWidget(m_txtPdfPath, 1);
    pdfLayout->addWidget(m_cmdBrowse);
    grid->addWidget(m_hblPrinter, 0, 0);
    grid->addWidget(m_picPrinter, 0, 1);
    grid->addWidget(m_cboPrinter, 1, 0, 1, 2);
    grid->addWidget(m_pdfRow, 2, 0, 1, 2);

    // The options: what to print and how many copies, framed by a headed label.
    m_hblPrinterOptions = new HyperLabel(m_frame, QStringLiteral("hblPrinterOptions"));
    m_hblPrinterOptions->setAutoNavigate(false);
    m_hblPrinterOptions->setBackColor(0xFFFFFF);
    m_hblPrinterOptions->setHeader(true);
    m_hblPrinterOptions->setBorderStyle(3);
    m_hblPrinterOptions->setMinimumHeight(150);
    // The layout sits on the headed label itself, so the option widgets are its children. The
    // larger top margin, 30 against 10 at the bottom, leaves room for the header.
    auto* options = new QGridLayout(m_hblPrinterOptions);
    options->setContentsMargins(14, 30, 14, 10);
    m_chkResume = new QCheckBox(m_hblPrinterOptions);
    m_chkResume->setObjectName(QStringLiteral("chkResume"));
    m_chkCover = new QCheckBox(m_hblPrinterOptions);
    m_chkCover->setObjectName(QStringLiteral("chkCover"));
    m_chkLabel = new QCheckBox(m_hblPrinterOptions);
    m_chkLabel->setObjectName(QStringLiteral("chkLabel"));
    m_txtCopies = new QLabel(m_hblPrinterOptions);
    m_txtCopies->setObjectName(QStringLiteral("txtCopies"));
    m_txtNumCopies = new QLineEdit(m_hblPrinterOptions);
    m_txtNumCopies->setObjectName(QStringLiteral("txtNumCopies"));
    m_txtNumCopies->setFixedWidth(60);
    m_cmdUp = new QToolButton(m_hblPrinterOptions);
    m_cmdUp->setObjectName(QStringLiteral("UpdNumCopiesUp"));
    m_cmdUp->setArrowType(Qt::UpArrow);
    m_cmdUp->setFixedSize(18, 12);
    m_cmdDown = new QToolButton(m_hblPrinterOptions);
    m_cmdDown->setObjectName(QStringLiteral("UpdNumCopiesDown"));
    m_cmdDown->setArrowType(Qt::DownArrow);
    m_cmdDown->setFixedSize(18, 12);
    // Two buttons of height 12 without spacing make a 24 pixel pair that looks like one spin
    // control.
    auto* arrows = new QVBoxLayout();
    arrows->setSpacing(0);
    arrows->addWidget(m_cmdUp);
    arrows->addWidget(m_cmdDown);
    auto* copies = new QHBoxLayout();
    copies->addWidget(m_txtCopies);
    copies->addWidget(m_txtNumCopies);
    copies->addLayout(arrows);
    copies->addStretch(1);
    options->addWidget(m_chkResume, 0, 0);
    options->addWidget(m_chkCover, 1, 0);
    options->addWidget(m_chkLabel, 2, 0);
    options->addLayout(copies, 0, 1, Qt::AlignTop);
    options->setColumnStretch(0, 1);
    grid->addWidget(m_hblPrinterOptions, 3, 0, 1, 2);

    m_cmdPrint = new QPushButton(m_frame);
    m_cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    m_cmdPrint->setDefault(true);
    m_cmdCancel = new QPushButton(m_frame);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(m_cmdPrint);
    buttons->addWidget(m_cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // Created without a parent and then handed to the dialog, which deletes it with its other
    // children.
    m_numCopies = new CVNumericTextBox();
    m_numCopies->setParent(this);

    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    // Cancel leaves m_printPressed untouched, so getPrintingInfo returns the false it set before
    // showing the dialog.
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_cmdUp, &QToolButton::clicked, this, [this] { stepCopies(1); });
    connect(m_cmdDown, &QToolButton::clicked, this, [this] { stepCopies(-1); });
    // The arrow buttons are for the mouse; from the keyboard the box itself takes Up and Down.
    m_cmdUp->setFocusPolicy(Qt::NoFocus);
    m_cmdDown->setFocusPolicy(Qt::NoFocus);
    // The filter belongs to the copies box, itself a descendant of the dialog, so the captured
    // this is still there whenever a key arrives.
    m_txtNumCopies->installEventFilter(new CopiesKeys(m_txtNumCopies, [this](int step) { stepCopies(step); }));
    connect(m_cmdBrowse, &QPushButton::clicked, this, [this] { browsePdf(); });
    // Connected before the list is filled; fillPrinters blocks the signal meanwhile and calls
    // showPrinter itself.
    connect(m_cboPrinter, &QComboBox::currentIndexChanged, this, [this] { showPrinter(); });

    // Tab reads the options row by row: "Copias" stands beside the first of them.
    setTabOrder(m_chkResume, m_txtNumCopies);
    setTabOrder(m_txtNumCopies, m_chkCover);
    setTabOrder(m_chkCover, m_chkLabel);

    // Must come before the sizing and centring below: it decides whether the PDF row and the label
    // box are visible, and the centring needs the final size.
    initGUI();
    adjustSize();
    // Over the window it is opened from; alone, in the middle of the screen.
    if (parent)
        GUtil::centerOnWindow(this, parent->window(), false);
    else
        GUtil::centerOnScreen(this);
}

CPrintInfo::~CPrintInfo() = default;

// Static and free of dialog state: it puts the three values in place of %1, %2 and %3 in the
// string resource.
QString CPrintInfo::printerDescription(const QString& name, const QString& port, const QString& driver)
{
    QString text = GString::rcString(8715);
    // The names come from the print system: shown as they are, never as markup.
    text.replace(QStringLiteral("%1"), GString::escapeLabelMarkup(name));
    text.replace(QStringLiteral("%2"), GString::escapeLabelMarkup(port));
    text.replace(QStringLiteral("%3"), GString::escapeLabelMarkup(driver));
    return text;
}

// Sets texts and starting values, once, from the constructor. The printer list comes last, when
// the PDF row that showPrinter shows or hides already has its path.
void CPrintInfo::initGUI()
{
    guarded(kCPrintInfoModule, "initGUI", [&] {
        setWindowTitle(GString::rcString(6304));
        m_hblPrinter->setBorderColor(CColor::getColorFromHex(QStringLiteral("#996699")));
        m_hblPrinter->setHeaderCaption(GString::rcString(8714));
        m_hblPrinterOptions->setBorderColor(CColor::getColorFromHex(QStringLiteral("#6699cc")));
        m_hblPrinterOptions->setHeaderCaption(GString::rcString(8716));
        m_txtCopies->setText(GString::rcString(8717));
        m_lblPdfPath->setText(GString::rcString(8745));
        m_cmdBrowse->setText(GString::rcString(8746));
        m_txtNumCopies->setText(QStringLiteral("1"));
        m_numCopies->Create(m_txtNumCopies, kCopiesUpperBound, 1);
        // Set again after Create, so the dialog opens on 1 whatever Create has done to the text.
        m_txtNumCopies->setText(QStringLiteral("1"));
        initCheckBoxes();
        m_cmdPrint->setText(GString::rcString(8218));
        m_cmdCancel->setText(GString::rcString(5002));
        // The proposal must be a folder that exists, or taking it as it stands fails.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString folder = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
        // A blank document name falls back to a string resource. The name " Offer " in the folder
        // /home/u/Documents proposes /home/u/Documents/Offer.pdf.
        const QString name = m_documentName.trimmed().isEmpty() ? GString::rcString(8700) : m_documentName.trimmed();
        m_txtPdfPath->setText(QDir(folder).filePath(name + QStringLiteral(".pdf")));
        fillPrinters();
    });
}

void CPrintInfo::initCheckBoxes()
{
    guarded(kCPrintInfoModule, "initCheckBoxes", [&] {
        m_chkResume->setText(GString::rcString(8727));
        m_chkCover->setText(GString::rcString(8728));
        m_chkLabel->setText(GString::rcString(8729));
        m_chkResume->setChecked(true);
        m_chkCover->setChecked(true);
        // Ticked even when the next line hides it, so a tick on this box alone does not mean
        // labels are wanted; Targets checks the dispatch type as well.
        m_chkLabel->setChecked(true);
        m_chkLabel->setVisible(dispatchTypeHasRecipient(m_dispatchType));
    });
}

// Fills the list with the installed printers followed by the PDF entry, selects the default
// printer and refreshes the panel. The PDF entry is added even when there are no printers, so the
// list has at least that one row.
void CPrintInfo::fillPrinters()
{
    guarded(kCPrintInfoModule, "fillPrinters", [&] {
        // Without the blocker, clearing the list and adding the first item would run showPrinter
        // on a half-filled list. It ends with this block, before the explicit showPrinter call
        // below.
        const QSignalBlocker block(m_cboPrinter);
        m_cboPrinter->clear();
        // The printers are read once for the dialog, not at every choice.
        const IPrintSystem& system = GPrintSystem::current();
        const QString defaultName = system.defaultPrinterName();
        m_printers.clear();
        int current = -1;
        for (const QString& name : system.printerNames()) {
            // Keeps the details under the same name that becomes the item data, which is how
            // showPrinter finds them again.
            m_printers.insert(name, system.printer(name));
            if (name == defaultName)
                current = m_cboPrinter->count();
            m_cboPrinter->addItem(GIconTheme::icon(QStringLiteral("printer")), name, name);
        }
        // The entry is recognised by its item data, not by its visible text, which comes from the
        // string resources.
        m_cboPrinter->addItem(GIconTheme::icon(QStringLiteral("application-pdf")), GString::rcString(8744),
                              QString::fromLatin1(kPdfEntry));
        // No listed printer is the default. With three printers the count is 4 and index 0 picks
        // the first printer; with none the count is 1 and index 0 is the PDF entry.
        if (current < 0)
            current = m_cboPrinter->count() > 1 ? 0 : m_cboPrinter->count() - 1;
        m_cboPrinter->setCurrentIndex(current);
    });
    showPrinter();
}

// Brings the panel and the PDF row in line with the current choice. It runs on each change of the
// list and once after filling.
void CPrintInfo::showPrinter()
{
    guarded(kCPrintInfoModule, "getPrinterDescription", [&] {
        const bool pdf = m_cboPrinter->currentData().toString() == QLatin1String(kPdfEntry);
        m_pdfRow->setVisible(pdf);
        // Cleared first, so a choice without details leaves an empty panel rather than the
        // previous printer's description.
        m_hblPrinter->setCaption(QString());
        if (pdf) {
            // With no printer at all the PDF file is no choice: the person is told why.
            m_hblPrinter->setCaption(GString::rcString(m_cboPrinter->count() == 1 ? 48237 : 8747));
            return;
        }
        // A name missing from the hash yields a default-constructed Printer, which the check for
        // an empty name catches.
        const IPrintSystem::Printer printer = m_printers.value(m_cboPrinter->currentData().toString());
        if (printer.name.isEmpty())
            return;
        // The printer's location fills the port place and its make and model the driver place.
        m_hblPrinter->setCaption(printerDescription(printer.name, printer.location, printer.makeAndModel));
    });
}

// Moves the number by step and keeps it between 1 and MaxCopies. From 99, Up stays at 99; from 1,
// Down stays at 1; a typed 500 drops to 99 on either arrow.
void CPrintInfo::stepCopies(qint32 step)
{
    guarded(kCPrintInfoModule, "UpdNumCopies_Change", [&] {
        bool ok = false;
        // Text that is not a whole number, including an empty box, is left as it is.
        const qlonglong typed = m_txtNumCopies->text().trimmed().toLongLong(&ok);
        if (!ok)
            return;
        // The arrows stay within what can be printed.
        const qlonglong next = std::clamp<qlonglong>(typed + step, 1, MaxCopies);
        m_txtNumCopies->setText(QString::number(next));
    });
}

// Checks that the text fits a 32-bit integer, not that it lies within MaxCopies; cmdPrint_Click
// does that before it accepts the dialog.
qint32 CPrintInfo::Copies() const
{
    return guarded(kCPrintInfoModule, "Copies", qint32(0), [&] {
        bool ok = false;
        // Read as 64 bits so that a value such as 3000000000 is still parsed and then refused by
        // the range test, instead of being cut down by the cast.
        const qlonglong n = m_txtNumCopies->text().trimmed().toLongLong(&ok);
        if (!ok || n > INT_MAX || n < INT_MIN)
            raiseError(6, QStringLiteral("CPrintInfo.Copies"), QStringLiteral("Overflow"));
        return qint32(n);
    });
}

// Built from the boxes as they stand now; with none ticked the set is empty.
std::shared_ptr<CSet> CPrintInfo::Targets() const
{
    auto targets = std::make_shared<CSet>();
    guarded(kCPrintInfoModule, "Targets", [&] {
        if (m_chkResume->isChecked())
            targets->Add(int(ptResumes));
        if (m_chkCover->isChecked())
            targets->Add(int(ptCoverLetters));
        // The type is asked again because the hidden label box keeps its tick.
        if (m_chkLabel->isChecked() && dispatchTypeHasRecipient(m_dispatchType))
            targets->Add(int(ptMailingLabels));
    });
    return targets;
}

void CPrintInfo::browsePdf()
{
    guarded(kCPrintInfoModule, "cmdBrowse_Click", [&] {
        // The jobs write files of their own beside the chosen name and never replace one.
        const QString chosen = CCommonDialog::askSaveFile(this, GString::rcString(6304), m_txtPdfPath->text(),
                                                          GString::rcString(8748), false);
        // An empty answer keeps the path already in the box. Otherwise "offer" becomes
        // "offer.pdf", while "offer.PDF" stays as it is because the comparison ignores case.
        if (!chosen.isEmpty())
            m_txtPdfPath->setText(chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                                      ? chosen
                                      : chosen + QStringLiteral(".pdf"));
    });
}

// Checks the copies first and then, for the PDF entry, the path. A failed check shows a warning
// and returns with the dialog still open and m_printPressed still false.
void CPrintInfo::cmdPrint_Click()
{
    guarded(kCPrintInfoModule, "cmdPrint_Click", [&] {
        bool ok = false;
        const qlonglong copies = m_txtNumCopies->text().trimmed().toLongLong(&ok);
        // Accepts 1 to 99. An empty box, "abc", 0 and 100 all end in the warning.
        if (!ok || copies < 1 || copies > MaxCopies) {
            GPlainBox::show(QStringLiteral("CPrintInfo.Copies"), GPlainBox::Icon::Warning, GString::rcString(6304),
                            GString::rcString(8742));
            // Focus and selection let the next digits typed replace the refused value.
            m_txtNumCopies->setFocus();
            m_txtNumCopies->selectAll();
            return;
        }
        if (m_cboPrinter->currentData().toString() == QLatin1String(kPdfEntry)) {
            const QString path = m_txtPdfPath->text().trimmed();
            // Only the folder has to exist; the file itself may be new.
            if (path.isEmpty() || !QFileInfo(path).dir().exists()) {
                GPlainBox::show(QStringLiteral("CPrintInfo.PdfPath"), GPlainBox::Icon::Warning,
                                GString::rcString(6304), GString::rcString(8750));
                m_txtPdfPath->setFocus();
                return;
            }
            m_output = CPrintOutput::pdfFile(path);
        } else {
            m_output = CPrintOutput::printer(m_cboPrinter->currentData().toString(), true);
        }
        // Set after the output is stored, so a true result from getPrintingInfo comes with an
        // output object.
        m_printPressed = true;
        hide();
        done(QDialog::Accepted);
    });
}

bool CPrintInfo::getPrintingInfo()
{
    return guarded(kCPrintInfoModule, "getPrintingInfo", false, [&] {
        // Both results are reset before each run, so a dialog shown again and cancelled does not
        // report the earlier choice.
        m_printPressed = false;
        m_output.reset();
        // Blocks until the dialog closes. Its return value is not used, since m_printPressed
        // carries the answer.
        exec();
        return m_printPressed;
    });
}
