#pragma once

#include "core/GVariant.h"

#include <QString>

class CAchievementsEditor;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// How a page opens the sample dialog for one of its buttons.
namespace GSamplePickers {

struct Dialog {
    const char* careerRegistryId;
    const char* personalRegistryId;
    bool showPersonal;
    int formCaptionId;
    int explanationId;
    int frameCaptionId;
    bool allowMultiselection;
};

// Shows the dialog over the page with the wait pointer on the page and its
// window while it loads; the dialog's answer (1 accepted), text set on 1.
qint32 pick(QWidget* page, const ObjectRef& loader, const Dialog& dialog, QString& text);
// Whether an answer gives a text to use: accepted, not empty and not the heading
// of the skill-area list itself.
bool isUsable(qint32 answer, const QString& text);

// A usable pick replaces the area box.
void pickArea(QWidget* page, const ObjectRef& loader, const Dialog& dialog, QLineEdit* box);
// A usable pick is added to the box's text after a blank.
void pickInto(QWidget* page, const ObjectRef& loader, const Dialog& dialog, QPlainTextEdit* box);
// Any picked text becomes a new line of the achievements.
void pickAchievement(QWidget* page, const ObjectRef& loader, const Dialog& dialog, CAchievementsEditor& achievements);

} // namespace GSamplePickers
