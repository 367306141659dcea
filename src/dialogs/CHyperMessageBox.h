#pragma once

#include "dialogs/CHyperBox.h"

// A fixed-size message box: a header line over a rich-label text, and OK.
class CHyperMessageBox : public CHyperBox {
    Q_OBJECT

public:
    explicit CHyperMessageBox(QWidget* parent = nullptr);

    // Returns when the box is closed.
    void ShowMessage(const QString& header, const QString& text, QWidget* owner = nullptr);

    QPushButton* cmdOK() const { return m_cmdOK; }

private:
    QPushButton* m_cmdOK = nullptr;
};
