#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/IValuePresenter.h"
#include "editions/GEditions.h"
#include "generation/CFastResumeMaker.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/GActions.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void settle()
{
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

} // namespace

// For each edition id: its main window and a one-step chronological résumé over a
// small career log. Run with
// BM_SCREENSHOT_DIR set, under xvfb-run.
TEST(EditionScreenshots, MainWindowAndResumeOfEveryEdition)
{
    const QString dir = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    for (const char* id : {"ES", "ES-ST", "US", "USDB", "BR", "PelmarES", "DravonetES", "TolvanterESLite"}) {
        SCOPED_TRACE(id);
        const QString name = QString::fromLatin1(id);
        TempRegistry registry;
        OwnDataFolder data;
        QTemporaryDir instance;
        GAppTesting::setInstanceFolder(instance.path());
        GApp::loadFromRegistry();
        TestSupport::installModalRecorder();
        const auto edition = GEditions::dispatchVersion(name);
        ASSERT_TRUE(edition);
        GVersionTesting::setCurrent(edition);
        const auto model = std::dynamic_pointer_cast<CAppModel>(edition->AppModel());
        edition->AppPresenter()->displayThis(model);
        auto* view = dynamic_cast<QWidget*>(edition->AppView().get());
        ASSERT_NE(view, nullptr);
        view->resize(1100, 720);
        view->show();
        settle();
        EXPECT_TRUE(view->grab().save(QDir(dir).filePath(name + QStringLiteral("-main.png"))));

        CVelmIsisDB& db = *model->careerLog()->getActive()->DB();
        const std::pair<int, const char*> fields[] = {
            {10, "^nMarta^aRuiz Peña"},
            {14, "^sCalle Mayor, 12^cSevilla^z41001^pSevilla^vEspaña"},
            {24, "marta.ruiz@example.com"},
            {50, "^nAdministrativa con ocho años de experiencia en facturación, cobros y atención a proveedores."},
            {41, "^bGrado en Administración y Dirección de Empresas^cUniversidad de Sevilla^aSevilla^h2014"},
            {52, "^aAdministración^b2015^fPresente^cTransportes del Sur (TDS)^jAdministrativa^e"
                 "Facturación, cobros y pagos"},
            {60, "^tInglés^zNivel avanzado (C1)"},
        };
        for (const auto& [tag, text] : fields)
            db.setField(QString::fromUtf8(text), tag, CareerLogShelf::Stored);
        CFastResumeMaker::setNameAsker([](QString& answer, int) {
            answer = QStringLiteral("Currículo de prueba");
            return 1;
        });
        GActions::makeChronologicalResumeMaker()->exe();
        settle();
        EXPECT_TRUE(view->grab().save(QDir(dir).filePath(name + QStringLiteral("-resume.png"))));
        CFastResumeMaker::setNameAsker({});

        view->hide();
        GVersionTesting::setCurrent(nullptr);
        GAppTesting::setInstanceFolder(QString());
    }
}
