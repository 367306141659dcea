#pragma once

#include <QWidget>

class TxTextControl;

// A hidden window holding one word-processor control, prepared the standard
// way: an off-screen document for a dispatch and for the print preview.
class CTxText : public QWidget {
    Q_OBJECT
public:
    explicit CTxText(QWidget* parent = nullptr);
    ~CTxText() override;

    TxTextControl* TextControl() const { return m_control; }

private:
    TxTextControl* m_control;
};
