#include "wizard/CVLink.h"

#include "controls/CColor.h"
#include "core/ErrorGuard.h"
#include "core/IVoidFunctor.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

CVLink::CVLink() : m_pointer(Qt::PointingHandCursor) {}

CVLink::~CVLink()
{
    if (m_rLabel)
        m_rLabel->removeEventFilter(this);
}

void CVLink::Create(QLabel* rLabel, const QString& sText, std::shared_ptr<IVoidFunctor> rAction,
                    const QString& sFontName, int lFontSize, int lFontColor, bool fUnderline,
                    const QPixmap* rMouseIcon)
{
    if (m_rLabel)
        m_rLabel->removeEventFilter(this);
    m_rLabel = rLabel;
    m_action = std::move(rAction);
    if (!rLabel)
        return;
    rLabel->setText(sText);
    QFont font = rLabel->font();
    font.setFamily(sFontName);
    if (lFontSize > 0)
        font.setPointSize(lFontSize);
    font.setUnderline(fUnderline);
    rLabel->setFont(font);
    QPalette palette = rLabel->palette();
    palette.setColor(QPalette::WindowText, CColor::toQColor(lFontColor));
    rLabel->setPalette(palette);
    if (rMouseIcon && !rMouseIcon->isNull())
        m_pointer = QCursor(*rMouseIcon, 0, 0);
    rLabel->setCursor(m_pointer);
    rLabel->installEventFilter(this);
}

bool CVLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_rLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && m_rLabel->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        m_rLabel_Click();
    return QObject::eventFilter(watched, event);
}

void CVLink::m_rLabel_Click()
{
    guarded("CVLink", "m_rLabel_Click", [&] {
        if (!m_rLabel)
            return;
        m_rLabel->setCursor(Qt::ArrowCursor);
        if (m_action)
            m_action->Exec();
        if (m_rLabel)
            m_rLabel->setCursor(m_pointer);
    });
}
