/*
 * Keeps a combo box, a description, a label preview and its shadow in step with the current sheet
 * of CLabels. Create stores the widgets, builds the preview printer and connects the signals. User
 * choices, selection by id, new sheets and a new address list all lead to sheetChange, which makes
 * the combo's row current in CLabels and redraws. Combo rows count from 0 and sheets from 1, so
 * the code converts between them by one.
 */
#include "printing/CVLabelsDisplay.h"

#include "controls/CHourGlass.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "printing/CLabelPreviewPrinter.h"
#include "printing/CLabels.h"
#include "printing/CPictureDevice.h"
#include "services/GUtil.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
const char* const kCVLabelsDisplayModule = "CVLabelsDisplay";
const QString kFont = QStringLiteral("Arial");
// The shadow lies 60 twips down and to the right of the preview.
constexpr int kShadowOffset = 4;
} // namespace

CVLabelsDisplay::CVLabelsDisplay() = default;
// Defined here, where CLabelPreviewPrinter is a complete type; the unique_ptr in the header cannot
// delete a type that is only declared.
CVLabelsDisplay::~CVLabelsDisplay() = default;

// Call it once for each object: a second call would add a second set of connections. rLabels may
// be null, which leaves the list unfilled, but the widgets have to exist.
void CVLabelsDisplay::Create(QWidget* rContainer, QComboBox* rComboBox, HyperLabel* rInfo, QLabel* rSampleTitle,
                             QLabel* rShadow, CPictureDevice* rSample, QPushButton* rCommand,
                             const std::shared_ptr<CLabels>& rLabels, const std::shared_ptr<IAddressList>& rAddressList)
{
    guarded(kCVLabelsDisplayModule, "Create", [&] {
        m_container = rContainer;
        m_combo = rComboBox;
        m_info = rInfo;
        m_sampleTitle = rSampleTitle;
        m_shadow = rShadow;
        m_sample = rSample;
        m_command = rCommand;
        m_labels = rLabels;
        m_addresses = rAddressList;
        // Has to exist before the first sheetChange below, which prints through it.
        m_preview = std::make_unique<CLabelPreviewPrinter>();
        m_preview->Create(m_sample, m_labels ? m_labels->Current() : nullptr, m_addresses, kFont);
        m_command->setText(GString::rcString(8030));
        m_sampleTitle->setText(GString::rcString(8031));
        m_info->setToolTip(GString::rcString(6800));
        m_combo->setToolTip(GString::rcString(6801));
        m_command->setToolTip(GString::rcString(6802));
        m_sample->setToolTip(GString::rcString(6803));
        // The activated signal comes only from a user's choice, not from setCurrentIndex, so code
        // that sets the row calls sheetChange itself.
        connect(m_combo, qOverload<int>(&QComboBox::activated), this, [this](int) {
            sheetChange();
            emit OnLabelChanged();
        });
        connect(m_command, &QPushButton::clicked, this, [this] { newLabel(); });
        if (m_labels)
            connect(m_labels.get(), &CLabels::OnCreateNewUserLabel, this, [this] { labelsChanged(); });
        if (m_labels) {
            m_labels->FillListBox(m_combo);
            // With five sheets, a current index of 5 selects row 4, while 0 or 6 selects nothing
            // here.
            if (m_labels->CurrentIndex() > 0 && m_labels->CurrentIndex() <= m_combo->count()) {
                m_combo->setCurrentIndex(m_labels->CurrentIndex() - 1);
                sheetChange();
            }
        }
        setEnabled(true);
    });
}

// The description label is left out and keeps its state.
void CVLabelsDisplay::setEnabled(bool value)
{
    m_enabled = value;
    for (QWidget* w : std::initializer_list<QWidget*>{m_combo, m_sampleTitle, m_shadow, m_sample, m_command})
        if (w)
            w->setEnabled(value);
}

// Qt counts a widget as visible only when its ancestors are too, so this can be false right after
// setVisible(true).
bool CVLabelsDisplay::visible() const { return m_container && m_container->isVisible(); }

void CVLabelsDisplay::setVisible(bool value)
{
    if (m_container)
        m_container->setVisible(value);
}

qint32 CVLabelsDisplay::SelectedLabelId() const
{
    return m_combo && m_combo->currentIndex() >= 0 ? m_combo->currentIndex() + 1 : 1;
}

// Redraws without raising OnLabelChanged, which is kept for the user's own choices.
void CVLabelsDisplay::setSelectedLabelId(qint32 id)
{
    guarded(kCVLabelsDisplayModule, "SelectedLabelId", [&] {
        if (!m_combo || id <= 0 || id > m_combo->count())
            return;
        m_combo->setCurrentIndex(id - 1);
        sheetChange();
    });
}

void CVLabelsDisplay::setAddressList(const std::shared_ptr<IAddressList>& rAddressList)
{
    guarded(kCVLabelsDisplayModule, "AddressList", [&] {
        m_addresses = rAddressList;
        // The preview printer receives the addresses in its Create, so a new list gets a new
        // printer, followed by a redraw.
        m_preview = std::make_unique<CLabelPreviewPrinter>();
        m_preview->Create(m_sample, m_labels ? m_labels->Current() : nullptr, m_addresses, kFont);
        sheetChange();
    });
}

void CVLabelsDisplay::Refresh()
{
    guarded(kCVLabelsDisplayModule, "Refresh", [&] { sheetChange(); });
}

// Makes the selected row the current sheet and shows it. Painting is off and the shadow hidden
// while parts change, so that no half-updated state appears.
void CVLabelsDisplay::sheetChange()
{
    guarded(kCVLabelsDisplayModule, "cboLabels_Click", [&] {
        if (!m_labels || !m_combo || m_combo->currentIndex() < 0)
            return;
        CHourGlass busy;
        GUtil::SetRedraw(m_container, false);
        GUtil::SetRedraw(m_sample, false);
        m_shadow->hide();
        // Has to come before Current(), which is then read for the sheet just selected.
        m_labels->SetCurrentLabel(m_combo->currentIndex() + 1);
        const auto current = m_labels->Current();
        // Without a current sheet the old description and preview stay, and the shadow is still
        // put back.
        if (current) {
            m_preview->setLabel(current);
            m_info->setCaption(current->Info());
            m_preview->printIt();
        }
        // Read after printing, so a changed preview size is followed: a preview at 10, 20 puts the
        // shadow at 14, 24. Position and stacking are relative to the parent widget, so both need
        // the same one.
        m_shadow->setGeometry(m_sample->geometry().translated(kShadowOffset, kShadowOffset));
        m_shadow->stackUnder(m_sample);
        GUtil::SetRedraw(m_container, true);
        GUtil::SetRedraw(m_sample, true);
        m_shadow->show();
        for (QWidget* w : std::initializer_list<QWidget*>{m_container, m_sample, m_command, m_combo, m_info})
            if (w)
                w->update();
    });
}

// Leaves the list alone; it is refilled by labelsChanged when CLabels signals a new sheet.
void CVLabelsDisplay::newLabel()
{
    guarded(kCVLabelsDisplayModule, "cmdNewLabel_Click", [&] {
        if (m_labels)
            m_labels->NewLabel();
    });
}

void CVLabelsDisplay::labelsChanged()
{
    guarded(kCVLabelsDisplayModule, "m_rLabels_OnCreateNewUserLabel", [&] {
        m_labels->FillListBox(m_combo);
        // The new sheet is taken to be the last row.
        m_combo->setCurrentIndex(m_combo->count() - 1);
        sheetChange();
        emit OnLabelChanged();
    });
}
