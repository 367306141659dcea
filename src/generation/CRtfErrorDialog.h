#pragma once

#include <memory>

class CException;
class QDialog;

// The notice that a résumé could not be made, with a box to switch further
// notices off (the setting "fNotifyRtfError").
class CRtfErrorDialog {
public:
    CRtfErrorDialog();
    ~CRtfErrorDialog();
    CRtfErrorDialog(const CRtfErrorDialog&) = delete;
    CRtfErrorDialog& operator=(const CRtfErrorDialog&) = delete;

    // Shows the notice modally; 0 when OK closed it, 2 otherwise. The error is
    // accepted but not shown. A GModalHook handler answers in place of the user:
    // 1 OK, 2 Cancel, 3 OK with the box cleared.
    int notify(const CException& rError);
    bool NotifyAgain() const;
    QDialog* dialog() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
