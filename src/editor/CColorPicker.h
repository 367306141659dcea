#pragma once

#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QPushButton;

// The colour picker of the font-colour and background-colour commands: the
// automatic entry and 57 named colours, each with its swatch. Colours are RGB
// values (red + 256 x green + 65536 x blue).
class CColorPicker : public QDialog {
    Q_OBJECT
public:
    // The automatic entry: the system's window-background colour code. Given to
    // the editor it means no highlight, or the default text colour.
    static constexpr qint32 Automatic = -2147483643;

    explicit CColorPicker(QWidget* parent = nullptr);
    ~CColorPicker() override;

    // Sets the caption and selects the starting colour; a colour that is neither
    // the automatic one nor one of the list's selects white.
    void Create(qint32 lInitialColor, const QString& sCaption);
    // 1 with the chosen colour written back when confirmed, 2 when cancelled, 0 on failure.
    int getColor(qint32& lRGBValue);

    // The list's entries: the key of each row, in order ("k" + hexadecimal value).
    QStringList keys() const;
    QString selectedKey() const;
    bool selectKey(const QString& key);
    QComboBox* colorList() const { return m_icboColor; }
    QPushButton* okButton() const { return m_cmdOk; }
    QPushButton* cancelButton() const { return m_cmdCancel; }

    static QString keyOf(qint32 rgb);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InitColors();

    QLabel* m_lblMsg;
    QComboBox* m_icboColor;
    QPushButton* m_cmdOk;
    QPushButton* m_cmdCancel;
    // Name shown -> value as decimal text; the automatic entry has none.
    QHash<QString, QString> m_values;
};
