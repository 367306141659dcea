/*
 * Builds a complete main window for a test and takes it down again: the constructor sets up the
 * folder and settings, makes the edition current, then asks it for model, presenter and view and
 * joins them.
 */
#pragma once

#include "OwnDataFolder.h"
#include "TempRegistry.h"

#include "model/careerdata/GVersion.h"
#include "editions/CVersionES.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/CAppPresenter.h"
#include "shell/CAppView.h"

#include <QTemporaryDir>
#include <memory>

// The whole main window of an edition over a data folder and registry of its own.
template <class Edition, class Presenter, class View>
struct EditionMainWindow {
    // Declared before the edition, so these three are destroyed after it and outlast whatever it
    // still holds.
    TempRegistry registry;
    OwnDataFolder data;
    QTemporaryDir instance;
    std::shared_ptr<IVersion> edition = std::make_shared<Edition>();
    std::shared_ptr<CAppModel> model;
    std::shared_ptr<Presenter> presenter;
    View* view = nullptr;

    EditionMainWindow()
    {
        GAppTesting::setInstanceFolder(instance.path());
        GApp::loadFromRegistry();
        GVersionTesting::setCurrent(edition);
        model = std::dynamic_pointer_cast<CAppModel>(edition->AppModel());
        presenter = std::dynamic_pointer_cast<Presenter>(edition->AppPresenter());
        view = dynamic_cast<View*>(edition->AppView().get());
        presenter->displayThis(model);
    }
    ~EditionMainWindow()
    {
        // Lets go of this object's hold on model and presenter while their edition is still the
        // current one.
        model.reset();
        presenter.reset();
        GVersionTesting::setCurrent(nullptr);
        GAppTesting::setInstanceFolder(QString());
    }
};

// The Spanish edition's classic main window.
using SpanishMainWindow = EditionMainWindow<CVersionES, CAppPresenter, CAppView>;
