#pragma once

#include "TestSupport.h"

#include "services/GModalHook.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <functional>

// While alive, the details windows are answered by the function (it may edit
// the window first); every question is counted.
class DetailsAnswer {
public:
    explicit DetailsAnswer(std::function<int(QDialog*)> answer)
    {
        GModalHook::install([this, answer](const GModalHook::Request& request) {
            asked.append(request.kind);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->objectName() == request.kind)
                    return answer(dialog);
            return 0;
        });
    }
    ~DetailsAnswer() { TestSupport::installModalRecorder(); }
    QStringList asked;
};
