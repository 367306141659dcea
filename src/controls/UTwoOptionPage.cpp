#include "controls/UTwoOptionPage.h"

#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "core/GString.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The label's text as it reads, for measuring: markup dropped, "[]" a line break.
QString readableText(QString markup)
{
    markup.replace(QStringLiteral("[]"), QStringLiteral("\n"));
    markup.remove(QRegularExpression(QStringLiteral("\\[[^\\]]*\\]")));
    return markup;
}

} // namespace

UTwoOptionPage::UTwoOptionPage(QWidget* parent) : QWidget(parent)
{
    m_label = new HyperLabel(this);
    m_label->setAutoNavigate(false);
    m_frame = new QGroupBox(this);
    m_optOn = new QRadioButton(m_frame);
    m_optOff = new QRadioButton(m_frame);
    auto* options = new QVBoxLayout(m_frame);
    options->setContentsMargins(14, 18, 14, 10);
    options->addWidget(m_optOn);
    options->addWidget(m_optOff);
    m_cmdRecommended = new QPushButton(this);
    connect(m_optOn, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !m_showing)
            optionChosen(true);
    });
    connect(m_optOff, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked && !m_showing)
            optionChosen(false);
    });
    connect(m_cmdRecommended, &QPushButton::clicked, this, [this] { recommendedClicked(); });
}

void UTwoOptionPage::styleHeaderLabel(HyperLabel* label)
{
    label->setHeader(true);
    label->setHeaderFont(QFont(QStringLiteral("SF Grandezza"), 10, QFont::Bold));
    label->setFont(QFont(QStringLiteral("Verdana"), 9));
    label->setBorderStyle(3);
    label->setHorizontalMargin(160);
    label->setVerticalMargin(160);
    label->setBackColor(0xffffff);
}

void UTwoOptionPage::setUpPage(const Texts& texts, qint32 borderColor)
{
    styleHeaderLabel(m_label);
    m_label->setHeaderCaption(texts.header);
    m_label->setCaption(texts.body);
    m_frame->setTitle(texts.header);
    QFont optionFont(QStringLiteral("Verdana"), 8);
    m_frame->setFont(optionFont);
    m_optOn->setText(texts.onCaption);
    m_optOff->setText(texts.offCaption);
    QFont bold = optionFont;
    bold.setBold(true);
    m_optOn->setFont(texts.boldOn ? bold : optionFont);
    m_optOff->setFont(texts.boldOff ? bold : optionFont);
    m_cmdRecommended->setText(GString::rcString(8194));
    setBorderColors(borderColor);
    setBackColors(0xffffff);
    layoutPage();
}

void UTwoOptionPage::showChoice(bool on)
{
    m_showing = true;
    (on ? m_optOn : m_optOff)->setChecked(true);
    m_showing = false;
}

void UTwoOptionPage::setBorderColors(qint32 rgb)
{
    m_borderColor = rgb;
    m_label->setBorderColor(rgb);
    styleFrame();
}

void UTwoOptionPage::setBackColors(qint32 rgb)
{
    m_backColor = rgb;
    m_label->setBackColor(rgb);
    styleFrame();
}

void UTwoOptionPage::styleFrame()
{
    const QString edge = CColor::toQColor(m_borderColor).name();
    const QString back = CColor::toQColor(m_backColor).name();
    m_frame->setStyleSheet(
        QStringLiteral("QGroupBox { background-color: %2; border: 1px solid %1; border-radius: 3px; margin-top: 10px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: %1; }"
                       "QRadioButton { background-color: %2; }")
            .arg(edge, back));
}

void UTwoOptionPage::resizeEvent(QResizeEvent*) { layoutPage(); }

void UTwoOptionPage::layoutPage()
{
    const int margin = 16;
    m_label->setGeometry(margin, margin, std::max(0, width() - 2 * margin), std::max(0, height() - 2 * margin));
    const int inner = 24;
    const int textWidth = std::max(100, m_label->width() - 2 * inner);
    const QFontMetrics headerMetrics(m_label->HeaderFont());
    const QFontMetrics bodyMetrics(m_label->Font());
    const int bodyHeight =
        bodyMetrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, readableText(m_label->Caption()))
            .height();
    const int top = margin + headerMetrics.height() + 16 + bodyHeight + 24;
    const QSize frameSize = m_frame->sizeHint();
    const int frameWidth = std::min(textWidth, std::max(frameSize.width() + 20, 360));
    m_frame->setGeometry(margin + inner, top, frameWidth, frameSize.height());
    const QSize buttonSize = m_cmdRecommended->sizeHint() + QSize(16, 0);
    const int buttonLeft = std::min(margin + inner + frameWidth + 12, width() - margin - inner - buttonSize.width());
    const int buttonTop = buttonLeft < margin + inner + frameWidth ? top + frameSize.height() + 10
                                                                   : top + frameSize.height() - buttonSize.height();
    m_cmdRecommended->setGeometry(buttonLeft, buttonTop, buttonSize.width(), buttonSize.height());
    m_frame->raise();
    m_cmdRecommended->raise();
}
