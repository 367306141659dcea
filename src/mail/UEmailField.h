#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class IEmailAddressValidator;
class QPushButton;
class UMemoCombo;

// An address box that remembers the addresses typed in it, with a button that
// asks whether the address exists; the answer comes later and is shown as a
// message and in the text's colour.
class UEmailField : public QWidget {
    Q_OBJECT
public:
    explicit UEmailField(QWidget* parent = nullptr);
    ~UEmailField() override;

    void Create();
    QString Caption() const { return m_caption; }
    void setCaption(const QString& value);
    // Only a text with "@" is taken; any other leaves the box as it was.
    QString Email() const;
    void setEmail(const QString& value);
    QString Hint() const;
    void setHint(const QString& value);
    qint32 BackColor() const;
    void setBackColor(qint32 value);
    void saveAs(const QString& key) const;
    void readFrom(const QString& key);

    void verify();
    void m_rValidator_ValidationComplete(const QString& address, int result, const QString& detail);

    UMemoCombo* cboEmail() const { return m_cboEmail; }
    QPushButton* cmdVerifyEmail() const { return m_cmdVerifyEmail; }

    // For tests: the validator to use instead of the real one.
    using ValidatorMaker = std::function<std::unique_ptr<IEmailAddressValidator>()>;
    static void setValidatorMaker(ValidatorMaker maker);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    UMemoCombo* m_cboEmail;
    QPushButton* m_cmdVerifyEmail;
    QString m_caption;
    std::unique_ptr<IEmailAddressValidator> m_validator;
};
