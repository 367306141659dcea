#pragma once

#include <QString>
#include <memory>

class QDialog;

// The dialog that tells the user an outside component is missing (0 the web
// browser, 1 the PDF reader): a title, a message, a link to get the component, an
// "OK" button and a box asking not to be told again, which, ticked when the dialog
// closes, sets GApp::neverAgain of the component.
class CMissingComponent {
public:
    CMissingComponent();
    ~CMissingComponent();
    CMissingComponent(const CMissingComponent&) = delete;
    CMissingComponent& operator=(const CMissingComponent&) = delete;

    void Create(const QString& caption, const QString& title, const QString& message, const QString& linkText,
                const QString& linkAddress, qint32 component);
    // Shows the dialog modally. A GModalHook handler answers in place of the user:
    // 1 closes it with the box ticked, anything else without.
    void showModal();
    // The window, for its owner (and tests).
    QDialog* dialog() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
