#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;

// A length limit on a plain text box. A key beyond the limit is dropped and a
// longer text (pasted, dropped or typed through an input method) is cut, each
// time with OnSizeExceed; the window that owns the box answers it.
class CVSizeLimitedTextBox : public QObject {
    Q_OBJECT
public:
    CVSizeLimitedTextBox() = default;
    ~CVSizeLimitedTextBox() override;

    void Create(QLineEdit* rText, int MaxSize);
    int MaxSize() const { return m_maxSize; }
    // A smaller limit cuts the text at once.
    void setMaxSize(int value);
    QString Text() const;
    void setText(const QString& value);

signals:
    // Control: the wrapper; OffendingString: the text at the refused key, or
    // the whole text before it was cut.
    void OnSizeExceed(CVSizeLimitedTextBox* Control, const QString& OffendingString);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onChange();
    void truncateText();

    QLineEdit* box() const;
    QPointer<QWidget> m_rText;
    int m_maxSize = 0;
};
