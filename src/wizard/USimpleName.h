#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class CVRestrictedTextbox;
class QLabel;
class QLineEdit;

// Entry of a person's name in two boxes, first name(s) and surname(s), each
// with its caption; the boxes refuse the characters the career log reserves.
class USimpleName : public QWidget {
    Q_OBJECT
public:
    explicit USimpleName(QWidget* parent = nullptr);
    ~USimpleName() override;

    // Width of both captions in twips; the boxes start 40 twips after the wider one.
    int CaptionWidth() const;
    void setCaptionWidth(int twips);
    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QString FirstNameCaption() const;
    void setFirstNameCaption(const QString& value);
    QString LastNameCaption() const;
    void setLastNameCaption(const QString& value);
    // Trimmed; the setters put the text in unchanged.
    QString FirstName() const;
    void setFirstName(const QString& value);
    QString LastName() const;
    void setLastName(const QString& value);
    // FirstName, a blank and LastName: never empty, so callers test it trimmed.
    QString FullName() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QLineEdit* firstNameBox() const { return m_first; }
    QLineEdit* lastNameBox() const { return m_last; }

signals:
    void OnChange(USimpleName* Sender);
    // A box is about to lose the focus; setting cancel keeps it there.
    void OnValidate(USimpleName* Sender, bool& cancel);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutBoxes();

    QLabel* m_firstLabel = nullptr;
    QLabel* m_lastLabel = nullptr;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_last = nullptr;
    std::vector<std::shared_ptr<CVRestrictedTextbox>> m_wrappers;
    int m_captionWidth = 900;
    bool m_settingHeight = false;
};
