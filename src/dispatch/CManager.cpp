#include "dispatch/CManager.h"

#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GHighOrder.h"
#include "core/GString.h"
#include "dispatch/CContainsValidDispatch.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "services/GPlainBox.h"
#include "wizard/CVSizeLimitedTextBox.h"
#include "services/GOwnerWindow.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <cmath>

namespace {

// Twips of the window's layout, at 15 twips a pixel.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

void information(const QString& text)
{
    GPlainBox::show(QStringLiteral("CManager"), GPlainBox::Icon::Information, GString::rcString(8700), text);
}

} // namespace

CManager::CManager(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_list(new QListWidget(this)),
      m_label(new QLabel(this)),
      m_name(new QLineEdit(this)),
      m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this)),
      m_limiter(std::make_unique<CVSizeLimitedTextBox>()),
      m_names(std::make_shared<CSet>())
{
    setFixedSize(7440 / 15, 4245 / 15);
    m_list->setGeometry(twips(60, 60, 7275, 3015));
    m_list->setViewMode(QListView::IconMode);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setWordWrap(true);
    m_label->setGeometry(twips(75, 3630, 1815, 465));
    m_label->setWordWrap(true);
    m_name->setGeometry(twips(2040, 3720, 3240, 390));
    m_ok->setGeometry(twips(5460, 3240, 1875, 375));
    m_ok->setDefault(true);
    m_cancel->setGeometry(twips(5460, 3720, 1875, 375));
    m_cancel->setText(GString::rcString(5002));
    connect(m_ok, &QPushButton::clicked, this, [this] { guarded("CManager", "cmdOK_Click", [&] { onOk(); }); });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { guarded("CManager", "cmdCancel_Click", [&] { reject(); }); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        guarded("CManager", "lvwDispatches_ItemClick", [&] { onItemClicked(item); });
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        guarded("CManager", "lvwDispatches_DblClick", [&] { onItemDoubleClicked(item); });
    });
    connect(m_limiter.get(), &CVSizeLimitedTextBox::OnSizeExceed, this,
            [this](CVSizeLimitedTextBox*, const QString& offending) {
                guarded("CManager", "m_rNewName_OnSizeExceed", [&] { onSizeExceed(offending); });
            });
}

CManager::~CManager() = default;

int CManager::nameLimit() const { return m_limiter->MaxSize(); }

void CManager::Create(bool fHasDispatch, const QString& sCurrentDispatchName)
{
    guarded("CManager", "Create", [&] {
        // Halves go to the even neighbour, as the limit was always rounded.
        const double room = (60.0 - double(GApp::DispatchPath().size())) / 2.0;
        m_limiter->Create(m_name, int(std::nearbyint(room)));
        m_names = GHighOrder::filterSet(GFileSystem::getFolders(GApp::DispatchPath(), QString()),
                                        std::make_shared<CContainsValidDispatch>());
        if (!m_names)
            m_names = std::make_shared<CSet>();
        m_hasDispatch = fHasDispatch;
        m_current = sCurrentDispatchName;
    });
}

int CManager::OpenDispatch(QString& sName)
{
    return guarded("CManager.frm", "OpenDispatch", 0, [&] { return runDialog(Mode::Open, sName); });
}

int CManager::saveAs(QString& sName)
{
    return guarded("CManager.frm", "saveAs", 0, [&] { return runDialog(Mode::SaveAs, sName); });
}

int CManager::DeleteDispatch(QString& sName)
{
    return guarded("CManager.frm", "DeleteDispatch", 0, [&] { return runDialog(Mode::Delete, sName); });
}

int CManager::runDialog(Mode mode, QString& sName)
{
    struct Captions { int window, label, ok; };
    const Captions captions = mode == Mode::Open ? Captions{8800, 0, 8804}
        : mode == Mode::SaveAs                   ? Captions{8802, 8801, 8805}
                                                 : Captions{8803, 0, 8806};
    setWindowTitle(GString::rcString(captions.window));
    m_ok->setText(GString::rcString(captions.ok));
    m_label->setText(captions.label ? GString::rcString(captions.label) : QString());
    m_label->setVisible(mode == Mode::SaveAs);
    m_name->setVisible(mode == Mode::SaveAs);
    m_mode = mode;
    if (mode == Mode::Delete)
        removeCurrent();
    loadListView();
    m_confirmed = false;
    GOwnerWindow::exec(*this);
    if (!m_confirmed)
        return 2;
    if (mode == Mode::SaveAs) {
        const QString typed = m_name->text().trimmed();
        sName = typed.isEmpty() ? selectedText() : typed;
    } else {
        sName = selectedText();
    }
    return 1;
}

void CManager::loadListView()
{
    guarded("CManager", "loadListView", [&] {
        // Each dialog lists the names afresh, so a second dialog shows no name twice.
        m_list->clear();
        const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
        for (const QVariant& name : m_names->AsCollection())
            m_list->addItem(new QListWidgetItem(icon, name.toString()));
    });
}

void CManager::removeCurrent()
{
    guarded("CManager", "removeCurrent", [&] {
        if (m_hasDispatch && m_names->Exists(m_current))
            m_names->Remove(m_current);
    });
}

QString CManager::selectedText() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

bool CManager::reportIfExists(const QString& name)
{
    const QString path = GApp::DispatchPath() + name;
    if (!GFileSystem::directoryExists(path) && !GFileSystem::FileExists(path))
        return false;
    information(GString::rcString(7913).replace(QStringLiteral("%1"), name));
    return true;
}

bool CManager::isFileNameOK(const QString& name)
{
    return guarded("CManager", "isFileNameOK", false, [&] {
        if (name.isEmpty()) {
            QApplication::beep();
            return false;
        }
        if (m_mode == Mode::Open)
            return true;
        if (!GFileSystem::isValidFileOrFolderName(name)) {
            GFileSystem::reportWrongFileName(name);
            return false;
        }
        return m_mode == Mode::Delete || !reportIfExists(name);
    });
}

void CManager::confirm()
{
    m_confirmed = true;
    hide();
    done(QDialog::Accepted);
}

void CManager::onOk()
{
    QString name = m_name->text().trimmed();
    if (name.isEmpty())
        name = selectedText();
    if (isFileNameOK(name))
        confirm();
}

void CManager::onItemClicked(QListWidgetItem* item)
{
    if (item)
        m_name->setText(item->text());
}

void CManager::onItemDoubleClicked(QListWidgetItem* item)
{
    onItemClicked(item);
    if (m_mode == Mode::Open) {
        confirm();
        return;
    }
    const QString name = m_name->text().trimmed();
    if (!GFileSystem::isValidFileOrFolderName(name)) {
        GFileSystem::reportWrongFileName(name);
        return;
    }
    if (m_mode == Mode::SaveAs && reportIfExists(name))
        return;
    confirm();
}

void CManager::onSizeExceed(const QString& offending)
{
    information(GString::rcString(7119).replace(QStringLiteral("%1"), offending));
}
