/*
 * Lays out the main window as a ribbon on top with the panels filling the rest. The constructor
 * hides the task panel and puts the ribbon into the toolbars area, and Create sets the caption.
 * layoutContainers takes the height from the ribbon's size hint and leaves what remains to the
 * panels container.
 */
#include "shell/CRibbonAppView.h"

#include "controls/GForms.h"
#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "widgets/commandbars/RibbonBar.h"
#include "widgets/common/ResumeCombo.h"
#include "services/GApp.h"
#include "shell/CAppPresenter.h"

#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

CRibbonAppView::CRibbonAppView(QWidget* parent) : CAppView(parent)
{
    setObjectName(QStringLiteral("CRibbonAppView"));
    taskPanelArea()->hide();
    m_ribbon = new RibbonBar(toolbarsArea());
    auto* host = new QVBoxLayout(toolbarsArea());
    host->setContentsMargins(0, 0, 0, 0);
    host->addWidget(m_ribbon);
    // The status bar becomes the pane's parent, though the ribbon still hands it out through
    // statusPane(); stretch 1 lets it take the free width.
    statusBar()->addPermanentWidget(m_ribbon->statusPane(), 1);
    m_resumeCombo = new ::ResumeCombo(this);
    // Kept hidden until the ribbon presenter puts it into a ribbon group.
    m_resumeCombo->hide();
}

void CRibbonAppView::Create(const ObjectRef& presenter, const ObjectRef& model)
{
    // The base class goes first, so the caption set below replaces one it may have set. For
    // version 3.2 it ends in " v. 3.2".
    CAppView::Create(presenter, model);
    guarded("CRibbonAppView.frm", "IView_Create", [&] {
        setCaption(GString::rcString(8700) + QStringLiteral(" v. ") + QString::number(GApp::versionMajor())
                   + QLatin1Char('.') + QString::number(GApp::versionMinor()));
    });
}

QWidget* CRibbonAppView::ResumeCombo() { return m_resumeCombo; }
QWidget* CRibbonAppView::Toolbars() { return m_ribbon; }

void CRibbonAppView::Display()
{
    try {
        show();
        layoutContainers();
        update();
    } catch (...) {
    }
}

void CRibbonAppView::setViewMode(qint32 value)
{
    try {
        const auto owner = presenter();
        if (value == 1) {
            // The position is saved before showMaximized() changes the geometry, so that
            // setPosition can bring it back later.
            if (owner)
                owner->savePosition(this);
            showMaximized();
        } else if (owner) {
            owner->setPosition(this);
        }
        GForms::toggleMinMaxButtons(this);
    } catch (...) {
    }
}

void CRibbonAppView::layoutContainers()
{
    // The ribbon's client area is everything under it.
    try {
        if (isMinimized())
            return;
        // The ribbon takes the height its tabs and groups need.
        const int top = m_ribbon->sizeHint().height();
        if (toolbarsArea()->height() != top)
            toolbarsArea()->setFixedHeight(top);
        toolbarsArea()->setGeometry(0, 0, clientArea()->width(), top);
        // With a client area 500 high and a ribbon of 120 the panels get 380. When the ribbon is
        // taller than the area, max keeps the height at 0 instead of negative.
        panelsContainer()->setGeometry(0, top, clientArea()->width(), std::max(0, clientArea()->height() - top));
    } catch (...) {
    }
}
