#include "companies/CSearchPage4.h"

#include "companies/CSearchController.h"
#include "controls/GForms.h"
#include "controls/GIconTheme.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GApp.h"
#include "services/GSound.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>

namespace {

const char* const kCSearchPage4Module = "CSearchPage4";

QPixmap pagePicture()
{
    const QString path = GString::resourcePath(9, QStringLiteral("BITMAP"));
    if (!path.isEmpty())
        return QPixmap(path);
    QIcon icon = GIconTheme::plainIcon(QStringLiteral("folder-saved-search"));
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("system-search"));
    const QString symbolic = QStringLiteral("/usr/share/icons/Adwaita/scalable/actions/system-search-symbolic.svg");
    if (icon.isNull() && QFile::exists(symbolic))
        icon = QIcon(symbolic);
    return icon.pixmap(128, 128);
}

} // namespace

void CSearchPage4::initGUI(QWidget* form)
{
    guarded(kCSearchPage4Module, "initGUI", [&] {
        if (GApp::Sound() && !m_played) {
            GSound::PlayResSound(208, true);
            m_played = true;
        }
        auto* row = new QHBoxLayout(form);
        row->setContentsMargins(0, 8, 0, 0);
        row->setSpacing(12);
        m_picture = new QLabel(form);
        m_picture->setObjectName(QStringLiteral("picWizzard"));
        m_picture->setFixedSize(146, 156);
        m_picture->setAlignment(Qt::AlignCenter);
        m_picture->setPixmap(pagePicture());
        m_report = new QPlainTextEdit(form);
        m_report->setObjectName(QStringLiteral("txtReport"));
        m_report->setReadOnly(true);
        m_report->setFrameShape(QFrame::NoFrame);
        m_report->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        GForms::tabStopWhileScrolling(m_report);
        QPalette pal = m_report->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        m_report->setPalette(pal);
        row->addWidget(m_picture, 0, Qt::AlignTop);
        row->addWidget(m_report, 1);
    });
}

void CSearchPage4::beforePageShow(CWizard*, int)
{
    guarded(kCSearchPage4Module, "IWizardPage_beforePageShow", [&] {
        Form();
        if (const auto c = controller())
            m_report->setPlainText(c->makeReport());
    });
}
