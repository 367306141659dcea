/*
 * Builds a fixed-size dialog that explains a navigator bar, with a text label, a sample bar and an
 * OK button. The constructor creates the widgets without their texts; prepare fills these from
 * resources and puts in the names of what repeats. showHowTo calls prepare and then runs the
 * dialog, unless a hook answers in its place.
 */
#include "wizard/CHowToNewOcc.h"

#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "services/GModalHook.h"
#include "widgets/common/GradientFrameX.h"
#include "widgets/common/RepeatableNavX.h"
#include "services/GOwnerWindow.h"

#include <QPushButton>
#include <QVBoxLayout>

CHowToNewOcc::CHowToNewOcc(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CHowToNewOcc"));
    // Twips, 15 to a pixel on a 96 dpi screen, where the window measures 566 by 258 pixels.
    setFixedSize(GUnits::toPixelsX(8490, this), GUnits::toPixelsY(3870, this));
    GDialogLook::paintWhite(this);
    auto* layout = new QVBoxLayout(this);
    m_label = new HyperLabel(this, QStringLiteral("lblHowTo"));
    // The stretch of 1 gives the label the height that the bar and the button leave over.
    layout->addWidget(m_label, 1);
    auto* frame = new GradientFrameX(this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(8, 2, 8, 2);
    m_bar = new RepeatableNavX(frame);
    frameLayout->addWidget(m_bar);
    layout->addWidget(frame);
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CHowToNewOcc::prepare(const QString& sFieldName, const QString& sFieldsName)
{
    guarded("CHowToNewOcc", "showHowTo", [&] {
        setWindowTitle(GString::rcString(41030));
        setWindowIcon(GDialogLook::productIcon());
        // No member keeps the button, so it is found by the object name set in the constructor;
        // the two names must stay equal.
        if (auto* ok = findChild<QPushButton*>(QStringLiteral("cmdOK")))
            ok->setText(GString::rcString(5005));
        // Puts the names into a resource text: for "teléfono" and "teléfonos", "%1" becomes the
        // first and "%2" the second.
        auto fill = [&](QString text) {
            return text.replace(QLatin1String("%1"), sFieldName).replace(QLatin1String("%2"), sFieldsName);
        };
        m_label->setAutoNavigate(false);
        m_label->setBackColor(0xFFFFFF);
        m_label->setBorderStyle(3);
        m_label->setHorizontalMargin(110);
        m_label->setVerticalMargin(110);
        m_label->setHeader(true);
        m_label->setHeaderFont(GDialogLook::font(QStringLiteral("Verdana"), 9, true));
        m_label->setHeaderCaption(fill(GString::rcString(41031)));
        m_label->setBorderColor(CColor::getColorFromHex(CColor::namedColorHtml(141)));
        m_label->setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
        m_label->setCaption(fill(GString::rcFile(789, QStringLiteral("HYPERLABEL_CAPTIONS"))));
        // The six captions are consecutive strings, 6520 for button 0 up to 6525 for button 5, so
        // the order of the buttons must match that of the resources.
        for (int i = 0; i < 6; ++i)
            m_bar->setCaption(RepeatableNavX::Button(i), GString::rcString(6520 + i));
        m_bar->setOfWord(GString::rcString(2069).toLower() + QLatin1Char(' '));
        m_bar->setHowToText(QString());
        m_bar->setFurtherText(QString());
    });
}

void CHowToNewOcc::showHowTo(const QString& sFieldName, const QString& sFieldsName)
{
    prepare(sFieldName, sFieldsName);
    guarded("CHowToNewOcc", "showHowTo", [&] {
        int answer = 0;
        // The hook is given the title and header that prepare has just set, so prepare must run
        // first. When it returns true, the window is not shown.
        if (!GModalHook::intercept({QStringLiteral("CHowToNewOcc"), windowTitle(), m_label->HeaderCaption()}, answer))
            GOwnerWindow::exec(*this);
    });
}
