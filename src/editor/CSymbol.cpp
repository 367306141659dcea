/*
 * Lets the user pick one character and a font, and hands both back through getSymbol. Create
 * stores the captions; the first getSymbol puts them on the widgets and fills the font list. A
 * font change runs updateLabels and a press in the grid runs chooseCode; both go through
 * showSymbol, which keeps m_symbol, the preview, the code label and the grid's border in step.
 * Accepting the dialog returns m_symbol.
 */
#include "editor/CSymbol.h"

#include "controls/CHourGlass.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "editor/CSymbolGrid.h"
#include "editor/GDialogFrame.h"
#include "services/GOwnerWindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr const char* kCSymbolModule = "CSymbol";
// Offered when the caller passes an empty symbol.
constexpr int DefaultCode = 183;
const char* const Lorem = "Lorem ipsum dolor sit amet, consectetaur adipisicing elit.";
} // namespace

CSymbol::CSymbol(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(kCSymbolModule));
    QWidget* frame = GDialogFrame::install(this);
    m_lblFont = new QLabel(frame);
    m_cboFonts = new QComboBox(frame);
    m_cboFonts->setEditable(false);
    m_cboFonts->setMinimumWidth(205);
    m_lblThumbnail = new QLabel(frame);
    m_lblThumbnail->setFixedSize(45, 49);
    m_lblThumbnail->setAlignment(Qt::AlignCenter);
    m_lblThumbnail->setFrameShape(QFrame::Box);
    m_lblThumbnail->setAutoFillBackground(true);
    QPalette white = m_lblThumbnail->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_lblThumbnail->setPalette(white);
    // Plain text keeps a symbol such as "<" from being read as markup.
    m_lblThumbnail->setTextFormat(Qt::PlainText);
    m_cmdInsert = new QPushButton(frame);
    m_cmdCancel = new QPushButton(frame);
    m_cmdInsert->setDefault(true);
    m_picDisplay = new CSymbolGrid(frame);
    // Exact multiples of the grid's columns and rows, 640 by 154, give CSymbolGrid whole cells of
    // 20 by 22.
    m_picDisplay->setFixedSize(Columns * 20, Rows * 22);
    m_lblLorem = new QLabel(QString::fromLatin1(Lorem), frame);
    m_lblLorem->setTextFormat(Qt::PlainText);
    m_lblAscii = new QLabel(frame);
    m_lblAscii->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblAscii->setTextFormat(Qt::PlainText);
    m_lblAscii->setMinimumWidth(95);

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 6, 6, 6);
    auto* fontColumn = new QVBoxLayout;
    fontColumn->addWidget(m_lblFont);
    fontColumn->addWidget(m_cboFonts);
    grid->addLayout(fontColumn, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(m_lblThumbnail);
    top->addSpacing(30);
    top->addWidget(m_cmdInsert, 0, Qt::AlignBottom);
    top->addWidget(m_cmdCancel, 0, Qt::AlignBottom);
    grid->addLayout(top, 0, 1);
    grid->addWidget(m_picDisplay, 1, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_lblLorem, 1);
    bottom->addWidget(m_lblAscii);
    grid->addLayout(bottom, 2, 0, 1, 2);

    connect(m_cmdInsert, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cboFonts, &QComboBox::currentTextChanged, this, [this] {
        guarded(kCSymbolModule, "cboFonts_Click", [&] { updateLabels(); });
    });
    connect(m_picDisplay, &CSymbolGrid::cellPressed, this, [this](int code) {
        guarded(kCSymbolModule, "picDisplay_MouseDown", [&] { chooseCode(code); });
    });
    // The press that opens a double click has already chosen the cell through cellPressed, so
    // accepting is enough.
    connect(m_picDisplay, &CSymbolGrid::cellDoubleClicked, this, [this] {
        accept();
    });
}

CSymbol::~CSymbol() = default;

int CSymbol::getCodeFromCell(int column, int row)
{
    if (column < 0 || row < 0 || column >= Columns || row >= Rows)
        return -1;
    // Row 1, column 1 gives 32 + 32 + 1 = 65, and the last cell, row 6, column 31, gives 255.
    return 32 + 32 * row + column;
}

int CSymbol::markedCode() const { return m_picDisplay->marked(); }

void CSymbol::Create(const QString& sFont, const QString& sInsert, const QString& sCancel, const QString& sAsciiCode,
                     const QString& sTitle)
{
    m_sFont = sFont;
    m_sInsert = sInsert;
    m_sCancel = sCancel;
    m_sAsciiCode = sAsciiCode;
    m_sTitle = sTitle;
}

void CSymbol::initGUI()
{
    m_lblFont->setText(m_sFont);
    m_cmdInsert->setText(m_sInsert);
    m_cmdCancel->setText(m_sCancel);
    setWindowTitle(m_sTitle);
    initCombo();
    m_loaded = true;
}

void CSymbol::initCombo()
{
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    // Filling an empty combo box makes its first entry current; the blocker keeps that from
    // running updateLabels before getSymbol has chosen a font.
    const QSignalBlocker block(m_cboFonts);
    m_cboFonts->clear();
    m_cboFonts->addItems(families);
}

void CSymbol::updateLabels()
{
    const QString family = m_cboFonts->currentText();
    QFont large(family, 27);
    large.setBold(false);
    m_lblThumbnail->setFont(large);
    QFont small(family, 11);
    small.setBold(false);
    m_lblLorem->setFont(small);
    showSymbol(m_symbol);
    CHourGlass hourglass;
    m_picDisplay->setGridFont(family);
}

void CSymbol::showSymbol(const QString& symbol)
{
    m_symbol = symbol;
    m_lblThumbnail->setText(symbol);
    // A negative code stands for no character or one outside the code page; the label then shows
    // 63 and moveBorder clears the mark.
    const int code = symbol.isEmpty() ? -1 : GCodePage::ansiCode(symbol.at(0));
    // A character outside the code page reads as "?", as the system's conversion gives it.
    m_lblAscii->setText(m_sAsciiCode + QLatin1Char(' ') + (code == 38 ? QStringLiteral("&") : QString::number(code < 0 ? 63 : code)));
    m_picDisplay->moveBorder(code);
}

void CSymbol::chooseCode(int code)
{
    showSymbol(QString(GCodePage::fromAnsiCode(uchar(code))));
}

// Cuts at the last " [" when the entry ends in "]": "Sans [Maker]" gives "Sans", while "Sans"
// comes back as it is.
QString CSymbol::familyOf(const QString& entry)
{
    const QString name = entry.trimmed();
    if (!name.endsWith(QLatin1Char(']')))
        return name;
    const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
    return open > 0 ? name.left(open).trimmed() : name;
}

int CSymbol::findFont(const QString& name) const
{
    // MatchFixedString ignores case. Trying the full entry first lets a name with its foundry win
    // over another foundry's entry of the same family.
    const int exact = m_cboFonts->findText(name, Qt::MatchFixedString);
    if (exact >= 0)
        return exact;
    const QString family = familyOf(name);
    for (int i = 0; i < m_cboFonts->count(); ++i)
        if (familyOf(m_cboFonts->itemText(i)).compare(family, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Steps past entries that sort before the family, which relies on initCombo's case-insensitive
// order. The blocker keeps the insertion from setting off updateLabels, so the caller must select
// the returned index.
int CSymbol::addFamily(const QString& family)
{
    int at = 0;
    while (at < m_cboFonts->count() && m_cboFonts->itemText(at).compare(family, Qt::CaseInsensitive) < 0)
        ++at;
    const QSignalBlocker block(m_cboFonts);
    m_cboFonts->insertItem(at, family);
    return at;
}

int CSymbol::getSymbol(QString& sFontName, QString& sSymbol)
{
    return guarded(kCSymbolModule, "getSymbol", 0, [&] {
        // One UTF-16 unit is kept, as the preview and the code label deal with a single QChar.
        if (sSymbol.size() > 1)
            sSymbol = sSymbol.left(1);
        if (sSymbol.isEmpty())
            sSymbol = QString(GCodePage::fromAnsiCode(DefaultCode));
        if (sFontName.isEmpty())
            sFontName = QStringLiteral("Symbol");
        if (!m_loaded)
            initGUI();
        // Set before the font is chosen, because updateLabels shows m_symbol.
        m_symbol = sSymbol;
        int index = findFont(sFontName);
        if (index < 0) {
            // A font the system lacks is offered by its own name and drawn in the
            // font the system puts in its place: the document names the font the
            // person chose, so a word processor elsewhere finds it.
            index = addFamily(familyOf(sFontName));
        }
        // setCurrentIndex emits nothing when the index stays the same, so the labels are refreshed
        // by hand.
        if (index == m_cboFonts->currentIndex())
            updateLabels();
        else
            m_cboFonts->setCurrentIndex(index);
        showSymbol(sSymbol);
        const bool inserted = GOwnerWindow::exec(*this) == QDialog::Accepted;
        hide();
        if (!inserted)
            return 2;
        // The foundry is dropped here, so the caller gets the bare family.
        sFontName = familyOf(m_cboFonts->currentText());
        sSymbol = getChar();
        return 1;
    });
}
