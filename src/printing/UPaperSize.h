#pragma once

#include "controls/UTwoOptionPage.h"

// The paper of the documents, DIN A4 or US Letter, kept as "PaperSize" (9 or 1); without
// a stored choice the edition's paper applies.
class UPaperSize : public UTwoOptionPage {
    Q_OBJECT
public:
    explicit UPaperSize(QWidget* parent = nullptr);

    // Kept for the host only.
    qint32 PaperSize() const { return m_paperSize; }
    void setPaperSize(qint32 value) { m_paperSize = value; }
    // Sets the page up and shows the edition's paper, then the stored one when there is one.
    void Create();
    qint32 Color() const;
    void setColor(qint32 value);
    qint32 BorderColor() const;
    void setBorderColor(qint32 value);

protected:
    void optionChosen(bool on) override;
    void recommendedClicked() override;

private:
    void loadDefault();
    void loadFromRegistry();

    qint32 m_paperSize = 0;
};
