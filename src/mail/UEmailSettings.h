#pragma once

#include <QWidget>

class HyperLabel;

// The mail-server page of the options. The account settings themselves come with the
// mail sending; until then the page explains what it will hold.
class UEmailSettings : public QWidget {
    Q_OBJECT
public:
    explicit UEmailSettings(QWidget* parent = nullptr);

    void Create();
    QString EmailAddress() const { return m_emailAddress; }
    void setEmailAddress(const QString& value) { m_emailAddress = value; }
    // The page's colour, used as its tab's colour.
    qint32 Color() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    HyperLabel* m_label;
    QString m_emailAddress;
};
