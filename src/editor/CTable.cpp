/*
 * Builds a dialog with two number boxes, their arrow buttons and a read-only sample control, and
 * hands back the table size the user settles on. The constructor lays out the widgets; Create has
 * to run next, because it makes the number wrappers that drawSample reads. Arrow clicks go through
 * step and typed text through textChanged, and both end in drawSample. insertTable prepares the
 * sample, runs the dialog modally and copies the numbers out only on acceptance.
 */
#include "editor/CTable.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "editor/GDialogFrame.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"
#include "model/wordproc/WpDocument.h"
#include "wizard/CVNumericTextBox.h"
#include "services/GOwnerWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr const char* kCTableModule = "CTable";

// Auto-repeat makes a held arrow send clicked again and again, so the number keeps running while
// the button is down.
QToolButton* arrowButton(Qt::ArrowType type, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFixedSize(18, 12);
    return button;
}

// The two arrows, each 12 pixels high, are stacked without a gap to the right of the box, 24
// pixels in all.
QWidget* spinLine(QLineEdit* box, QToolButton* up, QToolButton* down, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    h->addWidget(box);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    h->addLayout(arrows);
    return line;
}
} // namespace

// Only the arrows are connected here. The text boxes are connected in Create, once their wrappers
// exist.
CTable::CTable(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(kCTableModule));
    QWidget* frame = GDialogFrame::install(this);
    setWindowTitle(GString::rcString(8610));
    m_txtRows = new QLineEdit(QStringLiteral("2"), frame);
    m_txtColumns = new QLineEdit(QStringLiteral("2"), frame);
    for (QLineEdit* box : {m_txtRows, m_txtColumns}) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFixedWidth(60);
    }
    m_rowsUp = arrowButton(Qt::UpArrow, frame);
    m_rowsDown = arrowButton(Qt::DownArrow, frame);
    m_columnsUp = arrowButton(Qt::UpArrow, frame);
    m_columnsDown = arrowButton(Qt::DownArrow, frame);
    m_txSample = new TxTextControl(frame);
    m_txSample->setFixedSize(220, 190);
    // Read-only and without focus, the sample takes no typing and the Tab key skips it; its
    // contents come from drawSample.
    m_txSample->setReadOnly(true);
    m_txSample->setFocusPolicy(Qt::NoFocus);
    m_txSample->setViewMode(TxTextControl::NormalView);
    m_txSample->setScrollBars(0);
    m_txSample->setToolTip(GString::rcString(6510));
    m_cmdInsert = new QPushButton(GString::rcString(5015), frame);
    m_cmdCancel = new QPushButton(GString::rcString(5002), frame);

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->addWidget(new QLabel(GString::rcString(8611), frame), 0, 0);
    grid->addWidget(spinLine(m_txtRows, m_rowsUp, m_rowsDown, frame), 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(GString::rcString(8612), frame), 1, 0);
    grid->addWidget(spinLine(m_txtColumns, m_columnsUp, m_columnsDown, frame), 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(GString::rcString(8615), frame), 2, 0, 1, 2);
    grid->addWidget(m_txSample, 3, 0, 1, 2);
    grid->addLayout(GDialogFrame::buttonRow(this, m_cmdInsert, m_cmdCancel), 4, 0, 1, 2);

    connect(m_rowsUp, &QToolButton::clicked, this, [this] { step(m_txtRows, 1); });
    connect(m_rowsDown, &QToolButton::clicked, this, [this] { step(m_txtRows, -1); });
    connect(m_columnsUp, &QToolButton::clicked, this, [this] { step(m_txtColumns, 1); });
    connect(m_columnsDown, &QToolButton::clicked, this, [this] { step(m_txtColumns, -1); });
}

// Defined here because the header only declares CVNumericTextBox, and unique_ptr needs the full
// type to delete it.
CTable::~CTable() = default;

QToolButton* CTable::arrow(bool columns, bool up) const
{
    if (columns)
        return up ? m_columnsUp : m_columnsDown;
    return up ? m_rowsUp : m_rowsDown;
}

// Call it once per dialog: a second call would connect the boxes again, and each change would then
// draw the sample twice.
void CTable::Create(TxTextControl* rText)
{
    guarded(kCTableModule, "Create", [&] {
        m_document = rText;
        m_columns = std::make_unique<CVNumericTextBox>();
        m_columns->Create(m_txtColumns, 40, 1);
        m_rows = std::make_unique<CVNumericTextBox>();
        m_rows->Create(m_txtRows, 1000, 1);
        // After the boxes' own handling, so the sample sees the clamped value.
        connect(m_txtRows, &QLineEdit::textChanged, this, [this] { drawSample(); });
        connect(m_txtColumns, &QLineEdit::textChanged, this, [this] { drawSample(); });
    });
}

// Text that is not a number counts as 0, so the up arrow on an empty box writes 1. The range is
// not checked here; that is left to the wrapper listening to the box.
void CTable::step(QLineEdit* box, int delta)
{
    guarded(kCTableModule, "UpDown_Change", [&] {
        box->setText(QString::number(box->text().toInt() + delta));
        // Draws even when setText left the text as it was and textChanged stayed silent.
        drawSample();
    });
}

void CTable::drawSample()
{
    guarded(kCTableModule, "drawSample", [&] {
        // Before Create there are no wrappers to read, so the sample stays as it is.
        if (!m_rows || !m_columns)
            return;
        // Emptied first, or each change would add another table to the one before.
        m_txSample->resetContents();
        m_txSample->tableInsert(int(m_rows->Value()), int(m_columns->Value()), 0);
    });
}

int CTable::insertTable(qint16& iRows, qint16& iColumns)
{
    return guarded(kCTableModule, "insertTable", 0, [&] {
        GTxText::txSetMargins(m_txSample, 20, 20, 20, 20);
        const auto twips = [](int pixels) { return qint32(std::lround(WpDocument::unitsToTwips(pixels))); };
        // The sample's paper is as large as its widget, 190 by 220 pixels, passed height first and
        // in twips.
        GTxText::txSetPaperSize(m_txSample, twips(m_txSample->height()), twips(m_txSample->width()));
        m_txSample->setTableGridLines(true);
        // The text signals fire only on changes, so the starting size must be drawn before the
        // dialog opens.
        drawSample();
        const bool inserted = GOwnerWindow::exec(*this) == QDialog::Accepted;
        hide();
        // On cancel the caller's two variables keep their values.
        if (!inserted)
            return 2;
        // The largest sizes, 1000 rows and 40 columns, fit a qint16, which ends at 32767.
        iRows = qint16(m_txtRows->text().toInt());
        iColumns = qint16(m_txtColumns->text().toInt());
        return 1;
    });
}
