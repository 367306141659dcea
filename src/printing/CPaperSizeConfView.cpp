#include "printing/CPaperSizeConfView.h"

#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "printing/GPaperSize.h"
#include "services/GModalHook.h"
#include "services/GUtil.h"

#include <QGridLayout>
#include <QPushButton>

namespace {
const char* const kCPaperSizeConfViewModule = "CPaperSizeConfView";
}

CPaperSizeConfView::CPaperSizeConfView(QWidget* owner, std::function<void()> showPaperSettings)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_showPaperSettings(std::move(showPaperSettings))
{
    setObjectName(QStringLiteral("CPaperSizeConfView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    m_hblMessage = new HyperLabel(this);
    m_hblMessage->setObjectName(QStringLiteral("hblMessage"));
    m_hblMessage->setMinimumSize(440, 230);
    grid->addWidget(m_hblMessage, 0, 0, 1, 3);
    m_cmdEdit = new QPushButton(this);
    m_cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    m_cmdOK = new QPushButton(this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    grid->addWidget(m_cmdEdit, 1, 1);
    grid->addWidget(m_cmdOK, 1, 2);
    grid->setColumnStretch(0, 1);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        m_confirmed = true;
        hide();
        accept();
    });
    connect(m_cmdEdit, &QPushButton::clicked, this, [this] {
        hide();
        reject();
        if (m_showPaperSettings)
            m_showPaperSettings();
    });
    initGUI();
}

CPaperSizeConfView::~CPaperSizeConfView() = default;

QString CPaperSizeConfView::noticeCaption()
{
    const auto version = GVersion::Current();
    const qint32 editionPaper = version ? version->PaperSize() : GPaperSize::A4;
    const qint32 paper = GPaperSize::Current();
    if (paper == GPaperSize::A4 && editionPaper == GPaperSize::A4)
        return GString::rcFile(794, QStringLiteral("HYPERLABEL_CAPTIONS"));
    // The paper's name is read whole, never broken at the end of a line.
    return GString::rcFile(795, QStringLiteral("HYPERLABEL_CAPTIONS"))
        .arg(GString::rcString(paper == GPaperSize::Letter ? 41053 : 41052).replace(QLatin1Char(' '), QChar(0x00A0)));
}

void CPaperSizeConfView::initGUI()
{
    guarded(kCPaperSizeConfViewModule, "initGUI", [&] {
        m_hblMessage->setCaption(noticeCaption());
        m_hblMessage->setBorderStyle(5);
        m_hblMessage->setBorderColor(CColor::getColorFromHex(QStringLiteral("#996699")));
        // The room inside the frame the other framed messages keep.
        m_hblMessage->setHorizontalMargin(120);
        m_hblMessage->setVerticalMargin(120);
        m_hblMessage->setBackColor(CColor::fromQColor(Qt::white));
        m_cmdOK->setText(GString::rcString(5005));
        m_cmdEdit->setText(GString::rcString(7997));
        setWindowTitle(GString::rcString(41050));
    });
}

void CPaperSizeConfView::placeOverOwner()
{
    // Laid out first: an unshown dialog still has Qt's default size.
    adjustSize();
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (owner && owner->isVisible())
        GUtil::centerOnWindow(this, owner, false);
    else
        GUtil::centerOnScreen(this);
}

bool CPaperSizeConfView::queryModifyPaperSizeOptions()
{
    return guarded(kCPaperSizeConfViewModule, "queryModifyPaperSizeOptions", false, [&] {
        m_confirmed = false;
        initGUI();
        placeOverOwner();
        int answer = 0;
        // Tests answer through the modal hook: 1 is OK, anything else Cambiar.
        if (GModalHook::intercept({QString::fromLatin1(kCPaperSizeConfViewModule), windowTitle(), m_hblMessage->Caption()}, answer)) {
            if (answer == 1)
                m_cmdOK->click();
            else
                m_cmdEdit->click();
            return m_confirmed;
        }
        exec();
        return m_confirmed;
    });
}
