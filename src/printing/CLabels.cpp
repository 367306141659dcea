/*
 * Keeps the catalogue of label sheets in memory as a copy of an ISIS master file. Create opens or
 * creates the file, loads it and appends the stock sheets whose names are missing, then loads
 * again if that stored anything. Position in m_labels plus one serves as the sheet's id, so
 * loading keeps a place even for a record it cannot read and new sheets go to the end. NewLabel
 * stores a sheet first and touches the list only once the record has a number.
 */
#include "printing/CLabels.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisLib.h"
#include "printing/CNewLabel.h"
#include "printing/GPaperSize.h"
#include "services/CLabelDirSwitcher.h"

#include <QComboBox>
#include <algorithm>
#include <QListWidget>
#include <QLocale>
#include <algorithm>

namespace {

const char* const kCLabelsModule = "CLabels";
constexpr int kShelf = 0;

// The replaceable dialog lives in a function so that it is constructed on first use, whatever the
// order in which static objects start. While it is empty, NewLabel opens the real CNewLabel.
CLabels::NewLabelDialog& dialogMaker()
{
    static CLabels::NewLabelDialog dialog;
    return dialog;
}

// The US Letter sheet every catalogue has held since its first version: Avery
// 5162, inches, laser.
CLabel letterSheet()
{
    CLabel sheet;
    sheet.setName(CLabel::letterSheetName());
    sheet.setEquivalents(QStringLiteral("Avery 5162"));
    sheet.setPrinterType(0);
    sheet.setRows(7);
    sheet.setColumns(2);
    sheet.setSheetTopMargin(.83f);
    sheet.setSheetLeftMargin(.16f);
    sheet.setSheetRightMargin(.16f);
    sheet.setHorizontalGap(.2f);
    sheet.setVerticalGap(0);
    sheet.setLabelTopMargin(.16f);
    sheet.setLabelLeftMargin(.16f);
    sheet.setLabelWidth(4);
    sheet.setLabelHeight(1.33f);
    sheet.setPaperType(CLabel::Letter);
    sheet.setUnits(CLabel::Inches);
    return sheet;
}

// The common A4 sheets of address labels, in millimetres, named by their grid
// and label size ("A4 3 × 8, 70 × 37 mm").
std::vector<CLabel> a4Sheets()
{
    struct Grid {
        int columns, rows;
        float width, height;
        float top, side, gap;
        const char* equivalents;
    };
    // The measures of a row add up to the whole A4 page, 210 × 297 mm, with side and top margins
    // counted twice. For the 2 × 7 grid: 2 × 99.1 + 2.5 + 2 × 4.65 = 210 across, and 7 × 38.1 + 2
    // × 15.15 = 297 down. Keep that balance when adding a row, or the labels drift off the sheet.
    const Grid grids[] = {
        {3, 8, 70, 37, .5f, 0, 0, ""},
        {2, 7, 99.1f, 38.1f, 15.15f, 4.65f, 2.5f, "Avery L7163"},
        {2, 8, 99.1f, 33.9f, 12.9f, 4.65f, 2.5f, "Avery L7162"},
        {3, 7, 70, 42.3f, .45f, 0, 0, ""},
        {3, 10, 70, 29.7f, 0, 0, 0, ""},
        {3, 7, 63.5f, 38.1f, 15.15f, 7.21f, 2.54f, "Avery L7160"},
        {2, 5, 99.1f, 57, 6, 4.65f, 2.5f, "Avery L7173"},
        {2, 4, 105, 74.25f, 0, 0, 0, ""},
    };
    // The name is what addMissingStockSheets compares, so it must come out the same under every
    // user's locale; a changed format would add the sheets a second time. Four significant digits
    // hide the float's inexact tail: 99.1f gives "99,1" and 74.25f gives "74,25".
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    const auto mm = [&](float value) { return spanish.toString(double(value), 'g', 4); };
    std::vector<CLabel> sheets;
    for (const Grid& g : grids) {
        CLabel sheet;
        sheet.setName(QStringLiteral("A4 %1 × %2, %3 × %4 mm").arg(g.columns).arg(g.rows).arg(mm(g.width), mm(g.height)));
        sheet.setEquivalents(QString::fromLatin1(g.equivalents));
        sheet.setPrinterType(0);
        sheet.setRows(g.rows);
        sheet.setColumns(g.columns);
        sheet.setSheetTopMargin(g.top);
        sheet.setSheetLeftMargin(g.side);
        sheet.setSheetRightMargin(g.side);
        sheet.setHorizontalGap(g.gap);
        sheet.setVerticalGap(0);
        // Room for the text inside the label's edge.
        sheet.setLabelTopMargin(4);
        sheet.setLabelLeftMargin(4);
        sheet.setLabelWidth(g.width);
        sheet.setLabelHeight(g.height);
        sheet.setPaperType(CLabel::A4);
        sheet.setUnits(CLabel::Millimeters);
        sheets.push_back(sheet);
    }
    return sheets;
}

} // namespace

CLabels::~CLabels()
{
    if (m_space > 0)
        IsisSpaDelete(m_space);
}

void CLabels::setNewLabelDialog(NewLabelDialog dialog) { dialogMaker() = std::move(dialog); }

void CLabels::Create(int hApp, const QString& sPath)
{
    guarded(kCLabelsModule, "Create", [&] {
        CLabelDirSwitcher folder;
        // A repeated Create gives back the space of the previous call before taking a new one.
        if (m_space > 0)
            IsisSpaDelete(m_space);
        m_space = IsisSpaNew(hApp);
        // The whole path, so a data folder that cannot be entered never puts the file elsewhere.
        const int opened = IsisSpaMf(m_space, sPath);
        // A missing master file is created; another error leaves the catalogue unusable, and then
        // no stock sheet is written to it.
        const bool usable = opened == IsisCode::NoMasterFile ? IsisSpaMfCreate(m_space) == 0 : opened == 0;
        load();
        if (usable)
            addMissingStockSheets();
    });
}

std::vector<CLabel> CLabels::StockSheets(qint32 paperFirst)
{
    std::vector<CLabel> sheets = a4Sheets();
    const CLabel letter = letterSheet();
    // The order decides the ids in a fresh catalogue: with Letter first, the Letter sheet becomes
    // record 1 and the A4 sheets 2 to 9, otherwise the A4 sheets take 1 to 8 and Letter 9.
    if (paperFirst == CLabel::Letter)
        sheets.insert(sheets.begin(), letter);
    else
        sheets.push_back(letter);
    return sheets;
}

void CLabels::addMissingStockSheets()
{
    // Only appended: a sheet's id is its record number, which stored dispatches keep.
    bool added = false;
    for (const CLabel& stock : StockSheets(GPaperSize::Current())) {
        // Only the name counts, so a user's own sheet with a stock name keeps that stock sheet
        // out.
        const bool held = std::any_of(m_labels.cbegin(), m_labels.cend(),
                                      [&](const auto& label) { return label->Name() == stock.Name(); });
        if (!held && stock.Persist(m_space, kShelf) > 0)
            added = true;
    }
    if (added)
        load();
}

void CLabels::load()
{
    IsisControl control;
    const int next = IsisRecControlMap(m_space, control);
    m_labels.clear();
    // Every stored record takes at least its leader in the master file: a
    // control record that counts more (a damaged or forged catalogue with a
    // huge cross-reference file) names sheets that cannot be there.
    const qint64 used = qint64(control.nxtmfb - 1) * 512 + (control.nxtmfp - 1) - 64;
    const int stored = int(std::clamp<qint64>(used / 18, 0, std::max(0, next - 1)));
    if (next > 0) {
        for (int mfn = 1; mfn <= stored; ++mfn) {
            auto label = std::make_shared<CLabel>();
            // An unreadable record keeps its place, so ids stay record numbers.
            label->CreateFromDb(m_space, kShelf, mfn);
            m_labels.push_back(label);
        }
    }
    // Set even for an empty catalogue, where Item refuses 1 and Current therefore returns null.
    m_current = 1;
}

QString CLabels::ListText(const CLabel& label)
{
    return label.Name() + QStringLiteral(" (") + GString::rcString(label.PrinterType() == 0 ? 8250 : 8251)
        + QLatin1Char(')');
}

void CLabels::FillListBox(QWidget* rList) const
{
    guarded(kCLabelsModule, "FillListBox", [&] {
        // Rows follow the catalogue, so row n stands for the sheet with id n + 1. Other kinds of
        // widget are left alone.
        if (auto* list = qobject_cast<QListWidget*>(rList)) {
            list->clear();
            for (const auto& label : m_labels)
                list->addItem(ListText(*label));
        } else if (auto* combo = qobject_cast<QComboBox*>(rList)) {
            const QSignalBlocker quiet(combo);
            combo->clear();
            for (const auto& label : m_labels)
                combo->addItem(ListText(*label));
            // A combo box selects its first item as soon as one is added, so the selection is
            // taken away again while its signals are still blocked.
            combo->setCurrentIndex(-1);
        }
    });
}

bool CLabels::NewLabel()
{
    return guarded(kCLabelsModule, "NewLabel", false, [&] {
        auto label = std::make_shared<CLabel>();
        const int answer = dialogMaker() ? dialogMaker()(*label) : CNewLabel().getNewLabel(*label);
        if (answer != 1)
            return false;
        int mfn = 0;
        {
            CLabelDirSwitcher folder;
            mfn = label->Persist(m_space, kShelf);
        }
        if (mfn <= 0)
            return false;
        m_labels.push_back(label);
        // Set before the signal, so a listener that asks for Current gets the new sheet.
        m_current = Count();
        emit OnCreateNewUserLabel(this);
        return true;
    });
}

std::shared_ptr<CLabel> CLabels::Item(qint32 id) const
{
    if (id <= 0 || id > Count())
        return nullptr;
    return m_labels[size_t(id - 1)];
}

std::shared_ptr<CLabel> CLabels::Current() const { return Item(m_current); }

void CLabels::SetCurrentLabel(qint32 id)
{
    if (id >= 1 && id <= Count())
        m_current = id;
}
