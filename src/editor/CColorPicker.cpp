/*
 * Builds a dialog that lists colours read from string resources and hands back the one picked. The
 * constructor fills the combo box and the name-to-value table together, so a caller uses Create to
 * set the caption and starting colour, then getColor to run the dialog. Rows are selected by a key
 * made from the colour value, while the answer is looked up by the visible name of the current
 * row.
 */
#include "editor/CColorPicker.h"

#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "editor/GDialogFrame.h"
#include "widgets/syscolors/SysColors.h"
#include "services/GOwnerWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {
constexpr const char* kCColorPickerModule = "CColorPicker";
constexpr int FirstColor = 8311;
constexpr int LastColor = 8367;

// drawRect with a one-pixel pen paints one pixel beyond the given width and height, so 31 by 15
// puts the grey border on the outermost pixels of the 32 by 16 pixmap.
QIcon swatch(qint32 rgb)
{
    QPixmap pixmap(32, 16);
    pixmap.fill(SysColors::toQColor(rgb));
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, 31, 15);
    return QIcon(pixmap);
}
} // namespace

CColorPicker::CColorPicker(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(kCColorPickerModule));
    QWidget* frame = GDialogFrame::install(this, false);
    m_lblMsg = new QLabel(GString::rcString(8309), frame);
    m_icboColor = new QComboBox(frame);
    m_icboColor->setIconSize(QSize(32, 16));
    m_icboColor->setMinimumWidth(170);
    m_icboColor->setMaxVisibleItems(16);
    m_cmdOk = new QPushButton(GString::rcString(5005), frame);
    m_cmdCancel = new QPushButton(GString::rcString(5002), frame);
    m_cmdOk->setDefault(true);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(9, 9, 9, 9);
    grid->setHorizontalSpacing(12);
    grid->addWidget(m_lblMsg, 0, 0);
    grid->addWidget(m_icboColor, 1, 0);
    grid->addWidget(m_cmdOk, 0, 1);
    grid->addWidget(m_cmdCancel, 1, 1);
    connect(m_cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so selectKey does not
    // move the focus.
    connect(m_icboColor, qOverload<int>(&QComboBox::activated), this, [this] { m_cmdOk->setFocus(); });
    guarded(kCColorPickerModule, "InitColors", [&] { InitColors(); });
}

CColorPicker::~CColorPicker() = default;

// The unsigned cast keeps negative codes free of a minus sign: -2147483643 gives "k80000005".
// Nothing is padded, so 255 gives "kFF".
QString CColorPicker::keyOf(qint32 rgb)
{
    return QStringLiteral("k") + QString::number(quint32(rgb), 16).toUpper();
}

void CColorPicker::InitColors()
{
    // Sorted by the whole entry text, compared by character code.
    QMap<QString, int> entries;
    for (int id = FirstColor; id <= LastColor; ++id)
        entries.insert(GString::rcString(id), id - 8310);
    // The automatic entry goes in first, ahead of the sorted ones, and stays out of m_values;
    // getColor relies on that absence to recognise it.
    CString automatic(GString::rcString(8310));
    m_icboColor->addItem(automatic.SubField(QStringLiteral("n")),
                         keyOf(automatic.SubField(QStringLiteral("r")).toInt()));
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        CString entry(it.key());
        const QString name = entry.SubField(QStringLiteral("n"));
        const QString value = entry.SubField(QStringLiteral("r"));
        m_icboColor->addItem(swatch(value.toInt()), name, keyOf(value.toInt()));
        m_values.insert(name, value);
    }
}

void CColorPicker::Create(qint32 lInitialColor, const QString& sCaption)
{
    guarded(kCColorPickerModule, "Create", [&] {
        setWindowTitle(sCaption);
        qint32 colour = lInitialColor;
        // The comparison is on decimal text, so a resource must write its value exactly as
        // QString::number does: 255 matches "255" but not "0255".
        if (colour != Automatic && !m_values.values().contains(QString::number(colour)))
            colour = 0xFFFFFF;
        selectKey(keyOf(colour));
    });
}

int CColorPicker::getColor(qint32& lRGBValue)
{
    // lRGBValue is written only after acceptance; on cancel the caller's colour stays as it was.
    return guarded(kCColorPickerModule, "getColor", 0, [&] {
        const bool ok = GOwnerWindow::exec(*this) == QDialog::Accepted;
        int answer = 2;
        if (ok) {
            // The automatic entry carries its own value, which the editor reads as
            // "no colour of its own"; a named colour comes from the table.
            const QString name = m_icboColor->currentText();
            lRGBValue = m_values.contains(name) ? m_values.value(name).toInt() : Automatic;
            answer = 1;
        }
        hide();
        return answer;
    });
}

QStringList CColorPicker::keys() const
{
    QStringList result;
    for (int i = 0; i < m_icboColor->count(); ++i)
        result << m_icboColor->itemData(i).toString();
    return result;
}

QString CColorPicker::selectedKey() const { return m_icboColor->currentData().toString(); }

bool CColorPicker::selectKey(const QString& key)
{
    const int index = m_icboColor->findData(key);
    if (index < 0)
        return false;
    m_icboColor->setCurrentIndex(index);
    return true;
}

void CColorPicker::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_cmdOk->setFocus();
}
