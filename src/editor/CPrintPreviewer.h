#pragma once

#include "controls/IAction.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

class CDispatch;
class QWidget;

// The editor's preview command: shows the active dispatch's résumé and cover
// letter as the editor holds them, saved or not, as they will print, starting
// on the tab in front; when the user chooses Print there, runs the dispatch's
// print command on the same texts. Nothing is written.
class CPrintPreviewer : public IAction {
public:
    // The editor's documents holding edits not yet written: the résumé as RTF,
    // the letter in the word processor's own format; empty where there are none.
    static std::pair<QString, QString> editorTexts();

    explicit CPrintPreviewer(std::function<CDispatch*()> activeDispatch = {},
                             std::shared_ptr<IAction> printer = nullptr);
    // Makes the print command when none was given.
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    std::function<CDispatch*()> m_activeDispatch;
    std::shared_ptr<IAction> m_printer;
};
