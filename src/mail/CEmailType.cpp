#include "mail/CEmailType.h"

#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GModalHook.h"
#include "services/GUtil.h"
#include "services/GOwnerWindow.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const int kCaption = 2051;
const int kOk = 5005;
const int kCancel = 5002;
const int kOptions = 8827;
const int kHeader = 8828;
const int kAccentColour = 144;
} // namespace

CEmailType::CEmailType(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CEmailType"));
    setWindowTitle(GString::rcString(kCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const qint32 accent = CColor().newNamedColor(kAccentColour)->asOleColor();
    m_hblTypes = new HyperLabel(this);
    m_hblTypes->setObjectName(QStringLiteral("hblTypes"));
    m_hblTypes->setHeader(true);
    m_hblTypes->setHeaderCaption(GString::rcString(kHeader));
    m_hblTypes->setBorderColor(accent);

    auto* column = new QVBoxLayout;
    auto* group = new QButtonGroup(this);
    const QStringList texts = GString::rcString(kOptions).split(QLatin1Char('#'));
    for (int i = 0; i < 6; ++i) {
        auto* button = new QRadioButton(texts.value(i), this);
        button->setObjectName(QStringLiteral("optEmail%1").arg(i + 1));
        group->addButton(button, i + 1);
        column->addWidget(button);
        m_options[static_cast<size_t>(i)] = button;
    }
    option(1)->setVisible(false);
    QRadioButton* preselected = option(emailFormatBothPdf);
    preselected->setChecked(true);
    QFont bold = preselected->font();
    bold.setBold(true);
    preselected->setFont(bold);
    QPalette palette = preselected->palette();
    const QColor colour(accent & 0xff, (accent >> 8) & 0xff, (accent >> 16) & 0xff);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    preselected->setPalette(palette);
    // The keyboard starts on the way chosen, which Return takes; the arrows choose another.
    preselected->setFocus(Qt::OtherFocusReason);

    m_ok = new QPushButton(GString::rcString(kOk), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancels the whole send.
    m_cancel = new QPushButton(GString::rcString(kCancel), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QVBoxLayout(this);
    top->addWidget(m_hblTypes);
    top->addLayout(column);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(493, 214)));
}

EEmailFormat CEmailType::chosenFormat() const
{
    for (int i = 1; i <= 6; ++i) {
        if (option(i)->isChecked())
            return static_cast<EEmailFormat>(i);
    }
    return emailFormatBothRtf;
}

EEmailFormat CEmailType::getEmailType()
{
    return guarded("CEmailType", "getEmailType", emailFormatNone, [&] {
        int answer = 0;
        if (GModalHook::intercept({QStringLiteral("CEmailType"), windowTitle(), m_hblTypes->HeaderCaption()}, answer))
            return answer >= 0 && answer <= 6 ? static_cast<EEmailFormat>(answer) : emailFormatNone;
        if (parentWidget())
            GUtil::centerOnWindow(this, parentWidget(), false);
        return GOwnerWindow::exec(*this) == QDialog::Accepted ? chosenFormat() : emailFormatNone;
    });
}
