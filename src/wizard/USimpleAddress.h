#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class CVRestrictedTextbox;
class QLabel;
class QLineEdit;
class VelmCountryCombo;

// Entry of a postal address: street line, city, state or province and ZIP
// code in boxes that refuse the characters the career log reserves, and the
// country in the country combo, each with its caption.
class USimpleAddress : public QWidget {
    Q_OBJECT
public:
    // Where the entry boxes start (twips), for neighbours that line up with them.
    static int entryLeftTwips();
    explicit USimpleAddress(QWidget* parent = nullptr);
    ~USimpleAddress() override;

    // Sets the country combo's two colours.
    void Create();
    QColor BackColor() const;
    void setBackColor(const QColor& color);

    // Getters give the box's text untrimmed. Setters: City keeps the text as
    // given, the others trim it.
    QString Address1() const;
    void setAddress1(const QString& value);
    QString City() const;
    void setCity(const QString& value);
    QString State() const;
    void setState(const QString& value);
    QString ZIPCode() const;
    void setZIPCode(const QString& value);
    QString Country() const;
    void setCountry(const QString& value);

    QString Address1Caption() const;
    void setAddress1Caption(const QString& value);
    QString CityCaption() const;
    void setCityCaption(const QString& value);
    QString StateCaption() const;
    void setStateCaption(const QString& value);
    QString ZipCodeCaption() const;
    void setZipCodeCaption(const QString& value);
    QString CountryCaption() const;
    void setCountryCaption(const QString& value);

    VelmCountryCombo* CountryCombo() const { return m_country; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QLineEdit* box(int row) const;

signals:
    void OnChange(USimpleAddress* Sender);
    // The control as a whole lost the focus.
    void OnValidate(USimpleAddress* Sender);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_labels[5] = {};
    QLineEdit* m_boxes[4] = {};
    VelmCountryCombo* m_country = nullptr;
    std::vector<std::shared_ptr<CVRestrictedTextbox>> m_wrappers;
    bool m_settingHeight = false;
};
