#include "printing/CLabels.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisLib.h"
#include "printing/CNewLabel.h"
#include "services/CLabelDirSwitcher.h"

#include <QComboBox>
#include <algorithm>
#include <QListWidget>

namespace {

const char* const kCLabelsModule = "CLabels";
constexpr int kShelf = 0;

CLabels::NewLabelDialog& dialogMaker()
{
    static CLabels::NewLabelDialog dialog;
    return dialog;
}

// The ready-made sheet of a new database: Avery 5162, Letter, inches, laser.
CLabel defaultSheet()
{
    CLabel sheet;
    sheet.setName(QStringLiteral("Avery 5162 Address"));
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
        if (m_space > 0)
            IsisSpaDelete(m_space);
        m_space = IsisSpaNew(hApp);
        // The whole path, so a data folder that cannot be entered never puts the file elsewhere.
        if (IsisSpaMf(m_space, sPath) == IsisCode::NoMasterFile) {
            IsisSpaMfCreate(m_space);
            defaultSheet().Persist(m_space, kShelf);
        }
        load();
    });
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
        if (auto* list = qobject_cast<QListWidget*>(rList)) {
            list->clear();
            for (const auto& label : m_labels)
                list->addItem(ListText(*label));
        } else if (auto* combo = qobject_cast<QComboBox*>(rList)) {
            const QSignalBlocker quiet(combo);
            combo->clear();
            for (const auto& label : m_labels)
                combo->addItem(ListText(*label));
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
