#pragma once

#include "controls/IAction.h"

#include <QString>

#include <functional>
#include <utility>

class CDispatch;

// The print command of a dispatch: asks what to print, how many copies and
// where, then prints the active dispatch once per copy, its labels once after
// the last copy. Cancelling a copy stops the copies after it as well.
// Started from the editor, it prints the documents as the editor shows them.
class CDispatchPrinter : public IAction {
public:
    // The documents as an editor holds them now: the résumé as RTF and the
    // letter in the word processor's native format, empty where it has no edit.
    using EditorTexts = std::function<std::pair<QString, QString>()>;

    explicit CDispatchPrinter(std::function<CDispatch*()> activeDispatch = {}, EditorTexts editorTexts = {});
    void Create(const QVariant& vInitArgs) override;
    void exe() override;

private:
    std::function<CDispatch*()> m_activeDispatch;
    EditorTexts m_editorTexts;
};
