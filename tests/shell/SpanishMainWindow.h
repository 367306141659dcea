#pragma once

#include "OwnDataFolder.h"
#include "TempRegistry.h"

#include "careerdata/GVersion.h"
#include "editions/CVersionES.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/CAppPresenter.h"
#include "shell/CAppView.h"

#include <QTemporaryDir>
#include <memory>

// The whole main window of the Spanish edition over a data folder and registry of its own.
struct SpanishMainWindow {
    TempRegistry registry;
    OwnDataFolder data;
    QTemporaryDir instance;
    std::shared_ptr<IVersion> edition = std::make_shared<CVersionES>();
    std::shared_ptr<CAppModel> model;
    std::shared_ptr<CAppPresenter> presenter;
    CAppView* view = nullptr;

    SpanishMainWindow()
    {
        GAppTesting::setInstanceFolder(instance.path());
        GApp::loadFromRegistry();
        GVersionTesting::setCurrent(edition);
        model = std::dynamic_pointer_cast<CAppModel>(edition->AppModel());
        presenter = std::dynamic_pointer_cast<CAppPresenter>(edition->AppPresenter());
        view = dynamic_cast<CAppView*>(edition->AppView().get());
        presenter->displayThis(model);
    }
    ~SpanishMainWindow()
    {
        model.reset();
        presenter.reset();
        GVersionTesting::setCurrent(nullptr);
        GAppTesting::setInstanceFolder(QString());
    }
};
