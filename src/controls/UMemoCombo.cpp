#include "controls/UMemoCombo.h"

#include "controls/CColor.h"
#include "core/CException.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"
#include "core/registry/RegistryStore.h"
#include "services/GApp.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QResizeEvent>

namespace {

const QString kSeparator = QStringLiteral("#");


} // namespace

UMemoCombo::UMemoCombo(QWidget* parent)
    : QWidget(parent)
{
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    m_combo->setFont(font);
    m_combo->installEventFilter(this);
    if (m_combo->lineEdit())
        m_combo->lineEdit()->installEventFilter(this);
    setFocusProxy(m_combo);
    setFixedHeight(m_combo->sizeHint().height());
    m_combo->setGeometry(0, 0, width(), height());
}

UMemoCombo::~UMemoCombo() = default;

void UMemoCombo::Create()
{
    guarded("UMemoCombo", "Create", [&] { m_memory = std::make_shared<CStringList>(); });
}

void UMemoCombo::readFrom(const QString& KeyName)
{
    guarded("UMemoCombo", "readFrom", [&] {
        if (!m_memory)
            raiseError(91, QStringLiteral("UMemoCombo"), QStringLiteral("Create was not called"));
        m_memory->loadFromRegistry(HKEY_CURRENT_USER, GApp::RegistryRootKey(), KeyName, kSeparator);
        for (int i = m_combo->count() - 1; i >= 0; --i)
            m_combo->removeItem(i);
        for (int i = 1; i <= m_memory->Count(); ++i)
            m_combo->addItem(m_memory->Item(i));
        m_combo->setEditText(m_memory->Count() > 0 ? m_memory->Item(1) : QString());
    });
}

void UMemoCombo::saveAs(const QString& KeyName) const
{
    guarded("UMemoCombo", "saveAs", [&] {
        if (!m_memory)
            raiseError(91, QStringLiteral("UMemoCombo"), QStringLiteral("Create was not called"));
        // The list as it is, without the terminating NUL other texts are stored with
        // (reading cuts at the first NUL either way, so older values still read cleanly).
        if (RegistryStore::keyExists(HKEY_CURRENT_USER, GApp::RegistryRootKey()))
            RegistryStore::setValue(HKEY_CURRENT_USER, GApp::RegistryRootKey(), KeyName,
                                    RegValue::sz(m_memory->ConCat(kSeparator)));
    });
}

// An exact look-up: the list's Find takes wildcards, and a typed "*" must not count as
// every address remembered.
bool UMemoCombo::remembers(const QString& text) const
{
    for (int i = 1; i <= m_memory->Count(); ++i)
        if (m_memory->Item(i) == text)
            return true;
    return false;
}

void UMemoCombo::addCurrent()
{
    guarded("UMemoCombo", "addCurrent", [&] {
        if (!m_memory)
            raiseError(91, QStringLiteral("UMemoCombo"), QStringLiteral("Create was not called"));
        const QString text = QXUTIL::TrimEx(m_combo->currentText());
        if (remembers(text))
            return;
        m_memory->AddTail(text);
        m_combo->addItem(text);
    });
}

void UMemoCombo::setText(const QString& value)
{
    guarded("UMemoCombo", "Text", [&] {
        if (!m_memory)
            raiseError(91, QStringLiteral("UMemoCombo"), QStringLiteral("Create was not called"));
        if (!remembers(value)) {
            m_combo->insertItem(0, value);
            m_memory->AddHead(value);
        }
        m_combo->setEditText(value);
    });
}

QString UMemoCombo::Text() const
{
    return guarded("UMemoCombo", "Text", QString(), [&] { return m_combo->currentText(); });
}

qint32 UMemoCombo::ForeColor() const
{
    return guarded("UMemoCombo", "ForeColor", qint32(0),
                   [&] { return CColor::fromQColor(m_combo->palette().color(QPalette::Text)); });
}

void UMemoCombo::setForeColor(qint32 value)
{
    guarded("UMemoCombo", "ForeColor", [&] {
        QPalette palette = m_combo->palette();
        palette.setColor(QPalette::Text, CColor::toQColor(value));
        palette.setColor(QPalette::ButtonText, CColor::toQColor(value));
        m_combo->setPalette(palette);
    });
}

qint32 UMemoCombo::BackColor() const
{
    return guarded("UMemoCombo", "BackColor", qint32(0),
                   [&] { return CColor::fromQColor(m_combo->palette().color(QPalette::Base)); });
}

void UMemoCombo::setBackColor(qint32 value)
{
    guarded("UMemoCombo", "BackColor", [&] {
        QPalette palette = m_combo->palette();
        palette.setColor(QPalette::Base, CColor::toQColor(value));
        m_combo->setPalette(palette);
    });
}

QSize UMemoCombo::sizeHint() const { return m_combo->sizeHint(); }

bool UMemoCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_combo || watched == m_combo->lineEdit())) {
        // Leaving for another control validates the entry; opening the list or switching
        // windows does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && m_memory)
            addCurrent();
    }
    return QWidget::eventFilter(watched, event);
}

void UMemoCombo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    try {
        m_combo->setGeometry(0, 0, width(), m_combo->sizeHint().height());
    } catch (...) {
    }
}
