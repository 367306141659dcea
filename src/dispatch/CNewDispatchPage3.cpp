#include "dispatch/CNewDispatchPage3.h"

#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GMessageBox.h"
#include "dispatch/CNewDispatchController.h"
#include "dispatch/ILabelSheets.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {
const char* const kCNewDispatchPage3Module = "CNewDispatchPage3";
// The preview box: 1816 x 2542 twips.
constexpr int kPreviewWidth = 1816 / 15;
constexpr int kPreviewHeight = 2542 / 15;
constexpr int kHelpTopic = 323;
} // namespace

QString CNewDispatchPage3::Title() const { return GString::rcString(41013); }

void CNewDispatchPage3::initGUI(QWidget* form)
{
    guarded(kCNewDispatchPage3Module, "initGUI", [&] {
        auto* grid = new QGridLayout(form);
        grid->setContentsMargins(29, 12, 24, 12);
        grid->setHorizontalSpacing(18);
        auto* title = makeTitle(GString::rcString(2335), form);
        grid->addWidget(title, 0, 0, 1, 2);
        m_list = new QListWidget(form);
        m_list->setObjectName(QStringLiteral("lstLabels"));
        m_list->setSelectionMode(QAbstractItemView::SingleSelection);
        m_list->setFixedWidth(4575 / 15);
        grid->addWidget(m_list, 1, 0, 3, 1);
        m_newLabel = new QPushButton(GString::rcString(2336), form);
        m_newLabel->setObjectName(QStringLiteral("cmdNewLabel"));
        grid->addWidget(m_newLabel, 4, 0, Qt::AlignLeft);
        auto* view = new QLabel(GString::rcString(2337), form);
        QFont bold = view->font();
        bold.setBold(true);
        view->setFont(bold);
        grid->addWidget(view, 1, 1);
        m_preview = new QLabel(form);
        m_preview->setObjectName(QStringLiteral("picLabel"));
        m_preview->setFixedSize(kPreviewWidth + 2, kPreviewHeight + 2);
        m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(m_preview, 2, 1, Qt::AlignLeft | Qt::AlignTop);
        m_info = new HyperLabel(form);
        m_info->setObjectName(QStringLiteral("lblInfo"));
        m_info->setBackColor(CColor::fromQColor(backgroundColor()));
        grid->addWidget(m_info, 3, 1, 2, 1);
        grid->setRowStretch(3, 1);
        grid->setColumnStretch(1, 1);
        for (QWidget* w : std::initializer_list<QWidget*>{title, m_list, m_newLabel, view, m_preview})
            setHelpTopic(w, kHelpTopic);
        const auto sheets = GLabelSheets::Current();
        m_newLabel->setEnabled(sheets && sheets->CanDefineNew());
        QObject::connect(m_list, &QListWidget::itemClicked, form,
                         [this](QListWidgetItem* item) { choose(m_list->row(item) + 1); });
        // The arrows choose as a click does: the outline and description follow.
        QObject::connect(m_list, &QListWidget::currentRowChanged, form, [this](int row) {
            if (row >= 0)
                choose(row + 1);
        });
        QObject::connect(m_newLabel, &QPushButton::clicked, form, [this] { onNewLabel(); });
        fillList();
        choose(1);
    });
}

void CNewDispatchPage3::fillList()
{
    m_list->clear();
    if (const auto sheets = GLabelSheets::Current())
        m_list->addItems(sheets->ListItems());
}

void CNewDispatchPage3::choose(int position)
{
    guarded(kCNewDispatchPage3Module, "lstLabels_Click", [&] {
        const auto sheets = GLabelSheets::Current();
        if (!sheets || position < 1 || position > m_list->count())
            return;
        m_list->setCurrentRow(position - 1);
        sheets->SetCurrentLabel(position);
        drawOutline();
        m_info->setCaption(sheets->Info());
    });
}

void CNewDispatchPage3::drawOutline()
{
    const auto sheets = GLabelSheets::Current();
    const ILabelSheets::Layout l = sheets->CurrentLayout();
    // The paper scaled into the box, keeping its proportions.
    const double scale = std::min(kPreviewWidth / l.paperWidth, kPreviewHeight / l.paperHeight);
    QPixmap picture(m_preview->size());
    picture.fill(backgroundColor());
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF paper(1, 1, l.paperWidth * scale, l.paperHeight * scale);
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::white);
    p.drawRect(paper);
    p.setPen(QColor(160, 160, 160));
    m_drawn = 0;
    for (int row = 0; row < l.rows; ++row) {
        for (int column = 0; column < l.columns; ++column) {
            const QRectF label(paper.left() + (l.leftMargin + column * l.horizontalPitch) * scale,
                               paper.top() + (l.topMargin + row * l.verticalPitch) * scale,
                               l.labelWidth * scale, l.labelHeight * scale);
            p.drawRect(label.adjusted(0.5, 0.5, -0.5, -0.5));
            ++m_drawn;
        }
    }
    p.end();
    m_preview->setPixmap(picture);
}

void CNewDispatchPage3::onNewLabel()
{
    guarded(kCNewDispatchPage3Module, "cmdNewLabel_Click", [&] {
        const auto sheets = GLabelSheets::Current();
        if (sheets && sheets->NewLabel()) {
            // The new sheet is the current one; names need not be unique.
            fillList();
            choose(sheets->CurrentPosition());
        }
        if (QWidget* form = Form()) {
            form->raise();
            form->activateWindow();
        }
    });
}

bool CNewDispatchPage3::beforePageHide(CWizard*, int)
{
    return guarded(kCNewDispatchPage3Module, "IWizardPage_beforePageHide", false, [&] {
        const int row = m_list ? m_list->currentRow() : -1;
        if (row < 0 || !m_list->item(row)->isSelected()) {
            GMessageBox::ShowMessage(GString::rcString(7116), GString::rcString(8700));
            return false;
        }
        if (const auto c = controller())
            c->setLabelId(row + 1);
        return true;
    });
}
