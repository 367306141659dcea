#include "app/GProviders.h"

#include "companies/CCompanyDb.h"
#include "services/GApp.h"

#include <QDir>
#include <QLocale>

#include "model/careerdata/GGreeting.h"
#include "model/careerdata/GPersonalInfoProviders.h"
#include "dialogs/GDialogs.h"
#include "dispatch/CNewDispatchController.h"
#include "editions/GEditions.h"
#include "editor/GEditorCommandClasses.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "dispatch/CVDispatchNamePicker.h"
#include "generation/CFastResumeMaker.h"
#include "model/careerdata/CName.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "mail/CDebugInfoSender.h"
#include "mail/GEmail.h"
#include "shell/CAppModel.h"
#include "wordproc/GTxText.h"
#include "services/GError.h"
#include "services/GModelProviders.h"
#include "services/GQtTranslations.h"
#include "shell/CGreetingES.h"
#include "shell/GActions.h"
#include "core/IValuePresenter.h"
#include "shell/IAppPresenter.h"
#include "shell/IAppView.h"

#include <QWidget>
#include "wizard/CPersonalInfoController.h"
#include "wizard/GResumeCommands.h"

namespace GProviders {

void installAll()
{
    GError::installReporter();
    GModelProviders::install();
    GDialogs::install();
    GEditions::install();
    GEmail::install();
    // Documents take the edition's paper unless the user chose one.
    GTxText::setEditionPaperSize([] {
        const auto edition = GVersion::Current();
        return edition ? edition->PaperSize() : qint32(9);
    });
    // The support report names the user of the open career log.
    GDebugInfoSender::setUserSource([]() -> std::pair<QString, QString> {
        const auto edition = GVersion::Current();
        const auto model = edition ? std::dynamic_pointer_cast<CAppModel>(edition->AppModel()) : nullptr;
        const auto careerLog = model ? model->careerLog() : nullptr;
        if (!careerLog)
            return {};
        return {careerLog->Name().toString(), careerLog->Email()};
    });
    GDebugInfoSender::setIsoSource([]() -> QString {
        const auto edition = GVersion::Current();
        const auto model = edition ? std::dynamic_pointer_cast<CAppModel>(edition->AppModel()) : nullptr;
        const auto careerLog = model ? model->careerLog() : nullptr;
        return careerLog ? careerLog->AsIso() : QString();
    });
    GGreeting::setMaker([] { return std::make_shared<CGreetingES>(); });
    GNewDispatchWizard::setFactory([] { return std::make_shared<CNewDispatchController>(); });
    GNewDispatchWizard::setMainWindow(
        []() -> QWidget* {
            const auto edition = GVersion::Current();
            return edition ? dynamic_cast<QWidget*>(edition->AppView().get()) : nullptr;
        },
        [](qint32 state) {
            const auto edition = GVersion::Current();
            if (const auto presenter = edition ? std::dynamic_pointer_cast<IAppPresenter>(edition->AppPresenter()) : nullptr)
                presenter->setState(state);
        });
    GEditorCommandClasses::install();
    GResumeCommands::setMakers(&GActions::makeFastResumeMaker, &GActions::makeNamedFastResumeMaker);
    GPersonalInfoProviders::setWizardMaker([] { return std::make_shared<CPersonalInfoController>(); });
    GPersonalInfoProviders::setFastResumeMakerMaker(
        [](CPersonalInfo* careerLog, const QString& sTheme, const QString& sStyleSheet, const QString& sName) {
            auto maker = std::make_shared<CFastResumeMaker>();
            maker->Create(careerLog, sTheme, sStyleSheet, sName);
            return maker;
        });
    CFastResumeMaker::setNameAsker([](QString& name, int eStyle) {
        const auto edition = GVersion::Current();
        CVDispatchNamePicker picker(edition ? dynamic_cast<QWidget*>(edition->AppView().get()) : nullptr);
        return picker.getDispatchName(name, eStyle);
    });
}

bool installCompaniesDb(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--companies-db"));
    if (at < 0 || at + 1 >= arguments.size())
        return false;
    const QString base = QDir(arguments.at(at + 1)).absoluteFilePath(QStringLiteral("emp"));
    GApp::setCompanyDbMaker([base](qint32 hIsisApp) {
        auto db = std::make_shared<CCompanyDb>(base);
        db->Create(hIsisApp);
        return std::static_pointer_cast<ICompanyDB>(db);
    });
    return true;
}

void chooseEditionAndLanguage(const QStringList& arguments, const QString& environmentValue)
{
    // Another edition of the program can be started for a look at it.
    const QString editionId = GEditions::startupEditionId(arguments, environmentValue);
    GEditions::chooseAtStartup(editionId);
    // Dates, numbers and day names in the documents follow the edition's language, whatever
    // the system's locale. The windows speak the string table's Spanish in every edition, and
    // so do the standard dialogs.
    const QLocale language = GEditions::documentLocale(editionId, QLocale::system());
    QLocale::setDefault(language);
    GQtTranslations::install();
}

} // namespace GProviders
