#include "shell/CExitApp.h"

#include "core/ErrorGuard.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"

#include <QWidget>

void CExitApp::exe()
{
    guarded("CExitApp", "IAction_exe", [&] {
        const auto version = GVersion::Current();
        if (auto* window = version ? dynamic_cast<QWidget*>(version->AppView().get()) : nullptr)
            window->close();
    });
}
