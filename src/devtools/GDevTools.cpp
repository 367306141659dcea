/*
 * Starts one of two developer tools according to the command line. run prepares paths and
 * settings, then either drives the batch generator without showing it, printing its status lines
 * to standard output, or opens the multi-user panel and enters the event loop. Both tools get
 * their career logs from loadDemoCareerLogs.
 */
#include "devtools/GDevTools.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GVersion.h"
#include "core/GString.h"
#include "devtools/FPuntaPala.h"
#include "devtools/UMultiUserPanel.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "shell/CDemoUsers.h"
#include "shell/GDemo.h"

#include <QApplication>
#include <QDir>
#include <QResizeEvent>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

namespace GDevTools {

namespace {

const QString MultiUser = QStringLiteral("--multi-user");
const QString PuntaPala = QStringLiteral("--punta-pala");

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

void prepare()
{
    GApp::initPaths();
    GApp::loadFromRegistry();
    GVersion::Current();
}

// Returns 2 for a missing ini file argument or an unknown user, and 1 when the configuration
// cannot be loaded.
int runPuntaPala(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(PuntaPala);
    if (at + 1 >= arguments.size()) {
        out() << GString::rcString(44052) << Qt::endl;
        return 2;
    }
    const QString ini = arguments.at(at + 1);
    // A following argument that starts with "--" is taken as another switch, not as a user.
    const QString user = at + 2 < arguments.size() && !arguments.at(at + 2).startsWith(QLatin1String("--"))
                             ? arguments.at(at + 2)
                             : QString();
    const auto careerLogs = loadDemoCareerLogs();
    if (!user.isEmpty()) {
        // The name is checked before it becomes part of a path, and the user's folder must already
        // exist.
        if (!GFileSystem::isValidFileOrFolderName(user) || !QDir(GApp::MultipleCareerLogPath() + user).exists()) {
            out() << GString::rcString(44053).arg(user) << Qt::endl;
            return 2;
        }
        careerLogs->setActive(user);
    }
    FPuntaPala generator;
    // Connected before loading, so the lines about the configuration are printed too.
    QObject::connect(&generator, &FPuntaPala::statusAdded, [](const QString& line) { out() << line << Qt::endl; });
    if (const auto active = careerLogs->getActive())
        generator.setDefaultMst(active->FullPathToMst());
    if (!generator.loadConfiguration(ini))
        return 1;
    generator.Start();
    // The counters start at 0, so the next number equals the count: after files 0, 1 and 2 it is
    // 3. Asking uses a number up, which no longer matters after the run.
    out() << GString::rcString(44054)
                 .arg(generator.getNextPdf())
                 .arg(generator.getNextRtf())
                 .arg(generator.getNextHtml())
                 .arg(generator.getNextdoc())
                 .arg(generator.getNextImage())
          << Qt::endl;
    return 0;
}

// The panel's own window, which it always fills.
class CMultiUserWindow : public QWidget {
public:
    UMultiUserPanel* panel = new UMultiUserPanel(this);

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        panel->resize(this);
    }
};

int runMultiUser()
{
    const auto careerLogs = loadDemoCareerLogs();
    CMultiUserWindow window;
    window.setWindowTitle(GString::rcString(44051));
    window.resize(1015, 705);
    UMultiUserPanel* panel = window.panel;
    panel->Create(careerLogs, GString::rcString(44051));
    window.show();
    panel->attach(&window);
    panel->Display();
    return QApplication::exec();
}

} // namespace

bool wanted(const QStringList& arguments)
{
    return arguments.contains(MultiUser) || arguments.contains(PuntaPala);
}

std::shared_ptr<CPersonalInfoComposite> loadDemoCareerLogs()
{
    // The sample logs must be on disk before the composite loads the folder.
    GDemo::installCareerLogs(*GDemo::makeDemoUsers());
    auto careerLogs = std::make_shared<CPersonalInfoComposite>();
    careerLogs->loadMultipleCareerLog(0);
    return careerLogs;
}

int run(const QStringList& arguments)
{
    prepare();
    // With both switches given, the batch generator wins.
    return arguments.contains(PuntaPala) ? runPuntaPala(arguments) : runMultiUser();
}

} // namespace GDevTools
