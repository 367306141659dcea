#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QLineEdit;

// Keeps a numeric grade from going without its scale: when the grade box loses
// the focus holding a number and the scale box holds none, the scale comes from
// the stored default or from the scale dialog.
class CVGradeSanityCheck : public QObject {
    Q_OBJECT
public:
    CVGradeSanityCheck() = default;
    ~CVGradeSanityCheck() override;
    void Create(QLineEdit* rGradeTextBox, QLineEdit* rOutOfTextBox);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void m_rGrade_LostFocus();
    void enforceOutOf();

    // Held as widgets: a box being destroyed is no text box any more.
    QPointer<QWidget> m_rGrade;
    QPointer<QWidget> m_rOutOf;
};
