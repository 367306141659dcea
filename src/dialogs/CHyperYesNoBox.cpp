#include "dialogs/CHyperYesNoBox.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "services/GModalHook.h"
#include "services/GOwnerWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>

namespace {

// Whether the desktop's own questions put Yes before No, as its message boxes
// lay their buttons out (the order is the style's, so it is measured).
bool yesBeforeNo()
{
    QDialogButtonBox probe(QDialogButtonBox::Yes | QDialogButtonBox::No);
    probe.resize(400, 40);
    if (probe.layout())
        probe.layout()->activate();
    return probe.button(QDialogButtonBox::Yes)->x() <= probe.button(QDialogButtonBox::No)->x();
}

} // namespace

CHyperYesNoBox::CHyperYesNoBox(QWidget* parent)
    : CHyperBox(QStringLiteral("CHyperYesNoBox"), parent)
{
    // One yes/no box everywhere: the buttons in the order and the font of the plain
    // questions (a small Arial hid the accent of "Sí").
    const bool yesFirst = yesBeforeNo();
    const QFont font = QApplication::font(this);
    m_cmdYes = makeButton(QStringLiteral("cmdYes"), yesFirst ? 4080 : 6240, font);
    m_cmdNo = makeButton(QStringLiteral("cmdNo"), yesFirst ? 6240 : 4080, font);
    if (yesFirst)
        QWidget::setTabOrder(m_cmdYes, m_cmdNo);
    else
        QWidget::setTabOrder(m_cmdNo, m_cmdYes);
    // The no button is the cancel button: Esc rejects the dialog as the close box does.
    connect(m_cmdNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdYes, &QPushButton::clicked, this, [this] {
        m_answer = kYes;
        accept();
    });
}

qint32 CHyperYesNoBox::getAnswer(const QString& header, const QString& text, EDefaultAnswer byDefault,
                                 QWidget* owner)
{
    return guarded("CHyperYesNoBox", "getAnswer", qint32(0), [&]() -> qint32 {
        m_answer = kNo;
        prepare(header, text);
        m_cmdYes->setText(GString::rcString(5007));
        m_cmdNo->setText(GString::rcString(5008));
        const bool yesByDefault = byDefault == EDefaultAnswer::Yes;
        QPushButton* defaultButton = yesByDefault ? m_cmdYes : m_cmdNo;
        defaultButton->setDefault(true);
        int answer = 0;
        if (GModalHook::intercept({QStringLiteral("CHyperYesNoBox"), header, text, yesByDefault ? kYes : kNo}, answer))
            return answer == kYes ? kYes : kNo;
        defaultButton->setFocus();
        GOwnerWindow::exec(*this, owner);
        return m_answer;
    });
}
