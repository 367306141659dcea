#include "shell/GMain.h"

#include "model/careerdata/GCareerLogConversion.h"
#include "model/careerdata/GCareerLogFiles.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/IValueModel.h"
#include "core/IValuePresenter.h"
#include "core/registry/RegistryStore.h"
#include "dialogs/CSplash.h"
#include "mail/GEmail.h"
#include "services/GApp.h"
#include "services/GError.h"
#include "services/GFileSystem.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace {

QString withoutMst(const QString& path)
{
    const QString mst = QStringLiteral(".mst");
    return path.endsWith(mst) ? path.left(path.size() - mst.size()) : path;
}

// One guarded step of the start: a failure is reported with the step's number
// as its line, and the start goes on.
template <class F>
void step(int line, F&& body) noexcept
{
    try {
        try {
            body();
        } catch (const CException& e) {
            throw CException(e.number(), e.source(), e.description(), line);
        } catch (const std::exception& e) {
            throw CException(5, QStringLiteral("GMain"), QString::fromUtf8(e.what()), line);
        }
    } catch (...) {
        ErrorGuard::reportCurrentException("GMain", "Main");
    }
}

// A question asked while the splash shows (a damaged career log, a full disk) must not sit
// behind it: the splash steps aside as soon as any dialog opens.
class SplashYielder : public QObject {
public:
    explicit SplashYielder(QWidget* splash) : m_splash(splash) { qApp->installEventFilter(this); }
    ~SplashYielder() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && m_splash && watched != m_splash) {
            const auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow())
                m_splash->hide();
        }
        return false;
    }

private:
    QPointer<QWidget> m_splash;
};

} // namespace

namespace GMain {

void Main()
{
    // A first start writes its default settings once, at the end.
    const RegistryStore::Batch settingsWrittenOnce;
    std::unique_ptr<QWidget> splash;
    std::unique_ptr<SplashYielder> yielder;
    step(1, [] { GError::enableErrorReports(); });
    step(2, [] { GApp::initPaths(); });
    step(3, [] { GApp::loadFromRegistry(); });
    step(4, [] { GFileSystem::cdd(GApp::Path()); });
    step(5, [] { GEmail::init(); });
    step(6, [] {
        if (GApp::hasPrevInstance())
            GApp::activatePrevInstance();
        // This program alone holds the data folder: what a stopped write left can go.
        if (!GApp::hasPrevInstance())
            GApp::clearLeftovers();
    });
    step(7, [&] {
        const auto version = GVersion::Current();
        if (!version)
            raiseError(91, QStringLiteral("GMain"), QStringLiteral("There is no edition"));
        splash = version->SplashScreen();
        if (splash)
            yielder = std::make_unique<SplashYielder>(splash.get());
        if (auto* window = dynamic_cast<CSplash*>(splash.get()))
            window->Load();
        else if (splash)
            splash->show();
    });
    step(8, [] { GApp::setAppText(); });
    // The conversion keeps its own rule on its flag: it is set once nothing is left to do.
    step(9, [] {
        if (!GApp::ConvertedToVelmIsis())
            convertToVelmIsis();
    });
    step(10, [] {
        const auto version = GVersion::Current();
        if (!version)
            raiseError(91, QStringLiteral("GMain"), QStringLiteral("There is no edition"));
        const auto model = version->AppModel();
        const auto presenter = version->AppPresenter();
        if (!presenter)
            raiseError(91, QStringLiteral("GMain"), QStringLiteral("There is no main presenter"));
        presenter->displayThis(model);
    });
    step(11, [&] {
        yielder.reset();
        if (auto* window = dynamic_cast<CSplash*>(splash.get()))
            window->Unload();
        else if (splash)
            splash->hide();
        splash.reset();
    });
    // Over the main window: options back to their defaults are no surprise.
    step(12, [] { GApp::tellSettingsKeptAside(); });
}

bool convertToVelmIsis()
{
    const bool settled = guarded("GMain", "convertToVelmIsis", false, [] {
        const QString oldPath = GApp::OldCareerLogPath();
        if (!QFileInfo::exists(oldPath))
            return true;
        const QString target = withoutMst(GApp::CareerLogPath());
        // The user's current career log is never replaced, nor the backup that stands for a missing one.
        if (GCareerLogConversion::holdsData(target) || GCareerLogConversion::holdsData(GCareerLogFiles::backupName(target)))
            return true;
        GCareerLogConversion::convertInto(withoutMst(oldPath), target);
        return true;
    });
    if (settled)
        GApp::setConvertedToVelmIsis(true);
    return settled;
}

} // namespace GMain
