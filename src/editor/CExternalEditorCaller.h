#pragma once

#include "controls/IAction.h"

#include <QStringList>
#include <functional>

class CDispatch;
class QWidget;

// What the outside-editor commands need of the program around the editor.
struct ExternalEditHost {
    std::function<CDispatch*()> activeDispatch;
    // The document of the tab in front: 0 the résumé, 1 the cover letter.
    std::function<int()> visibleDocType;
    // Stores both editor documents into the dispatch.
    std::function<void()> saveDocuments;
    std::function<QWidget*()> mainWindow;
};

// Edits the visible document in the user's outside word processor: the
// document goes out as RTF into the run's private temporary folder, the program
// runs on it (an argument list, never a command line for a shell) while the
// window keeps answering, and the file that comes back is checked and stored.
class CExternalEditorCaller : public IAction {
public:
    explicit CExternalEditorCaller(ExternalEditHost host) : m_host(std::move(host)) {}
    void Create(const QVariant&) override {}
    void exe() override;

    // The command as text, for messages: "%1" replaced by the path, or the
    // quoted path appended; "%ProgramFiles%" replaced by the program-files folder.
    static QString makeCommand(const QString& command, const QString& path);
    // The same as a program and its arguments: the command split as a shell
    // would quote it, the path always one argument of its own.
    static QStringList makeArguments(const QString& command, const QString& path);
    // True when one of the four merge fields is missing from the text (any case).
    static bool missingMetaStrings(const QString& text);
    static QString mergeFields();

private:
    void externalEditDoc(int docType);

    ExternalEditHost m_host;
};

// Puts back the résumé (0) or the cover letter (1) from before the last outside edit.
class CExternalEditUndoer : public IAction {
public:
    explicit CExternalEditUndoer(std::function<CDispatch*()> activeDispatch)
        : m_activeDispatch(std::move(activeDispatch)) {}
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    std::function<CDispatch*()> m_activeDispatch;
    int m_docType = 0;
};
