#pragma once

#include "core/GVariant.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class ITextRestriction;
class ISemanticMistake;
class QTimer;
class QWidget;

// What the restricted text box and combo box share: every key press is put to
// the restriction, and every change of the text loses the characters the career
// log reserves and is put to the writing check. The check of typed text waits for
// a pause in typing (kTypingPause), so that no check ever holds a key back; text
// that arrives otherwise (pasted, set by the window) is checked at once.
class CVRestrictedInput : public QObject, public virtual IObject {
    Q_OBJECT
public:
    ~CVRestrictedInput() override;

    QString Text() const;
    qintptr hWnd() const;
    void SetFocus();
    // The pause after the last key before the writing check runs, in milliseconds.
    static constexpr int kTypingPause = 400;
    // Whether a check waits for the typing to pause.
    bool checkPending() const;
    // Runs the waiting check now, if there is one.
    void checkNow();
    // Checks the present text again, for a check that has finished work it had
    // left for later (the spelling); nothing while a check waits for a pause.
    void checkAgain();

protected:
    CVRestrictedInput();
    // Takes hold of the control; keys are caught on keyTarget.
    void attach(QWidget* control, QWidget* keyTarget, std::shared_ptr<ITextRestriction> rRestriction,
                std::shared_ptr<ISemanticMistake> rSemanticMistake);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The change handling; the wrapper's own changes only re-arm the flag.
    void onChange();
    // Text that reached the control without a key the restriction passed (pasted,
    // dropped, typed through an input method) is put to the restriction one
    // character at a time; from the first refused character on, the insertion
    // is dropped. The reserved characters are left to the change handling.
    QString filterInserted(const QString& before, const QString& after);
    // What a failing check does besides reporting.
    virtual void afterFailedCheck() {}
    // Puts the text to the writing check and reports a failure, bringing the box
    // forward when asked.
    void check(const QString& text, bool bringForward = true);

    virtual QString controlText() const = 0;
    virtual void setControlText(const QString& text) = 0;
    virtual int selectionStart() const = 0;

    // The report names: the class and its key-press and change handlers.
    virtual const char* moduleName() const = 0;
    virtual const char* keyPressName() const = 0;
    virtual const char* changeName() const = 0;

    QPointer<QWidget> m_control;
    QPointer<QWidget> m_keyTarget;
    std::shared_ptr<ITextRestriction> m_restriction;
    std::shared_ptr<ISemanticMistake> m_semanticMistake;
    bool m_armed = false;
    // The text after the last handled change, to find what a change inserted.
    QString m_lastText;
    // The change to come is a key the restriction let through.
    bool m_typedKey = false;
    // The change to come is text the window itself sets.
    bool m_ownText = false;
    // The check that waits for a pause in typing.
    QTimer* m_pendingCheck = nullptr;
};
