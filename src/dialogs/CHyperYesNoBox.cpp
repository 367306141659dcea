#include "dialogs/CHyperYesNoBox.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "services/GModalHook.h"

#include <QPushButton>

CHyperYesNoBox::CHyperYesNoBox(QWidget* parent)
    : CHyperBox(QStringLiteral("CHyperYesNoBox"), parent)
{
    const QFont arial = GDialogLook::font(QStringLiteral("Arial"), 9);
    m_cmdNo = makeButton(QStringLiteral("cmdNo"), 4080, arial);
    m_cmdYes = makeButton(QStringLiteral("cmdYes"), 6240, arial);
    // The no button is the cancel button: Esc rejects the dialog as the close box does.
    connect(m_cmdNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdYes, &QPushButton::clicked, this, [this] {
        m_answer = kYes;
        accept();
    });
}

qint32 CHyperYesNoBox::getAnswer(const QString& header, const QString& text, EDefaultAnswer byDefault)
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
        exec();
        return m_answer;
    });
}
