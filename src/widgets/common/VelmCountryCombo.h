#pragma once

#include <QComboBox>

// An editable combo box listing country names in Spanish; the user may also
// type a country the list lacks. Two colours (the list's text and its
// selection) and a country-name switch the edition sets ("countryNames"; the
// Spanish editions switch it off). The switch is kept for the edition's use;
// the list is the same either way.
class VelmCountryCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool countryNames READ countryNames WRITE setCountryNames)
public:
    explicit VelmCountryCombo(QWidget* parent = nullptr);

    // The text shown; setting it selects the listed country of exactly that
    // name, or shows the text as given.
    QString Text() const { return currentText(); }
    void setText(const QString& text);
    bool countryNames() const { return m_countryNames; }
    void setCountryNames(bool value) { m_countryNames = value; }
    // The drop-down list's text and selection colours: RGB values (red + 256 * green + 65536 * blue).
    void setForeColor(qint32 rgb);
    void setSelectionColor(qint32 rgb);

signals:
    // The text changed, by typing or by a pick from the list.
    void Change();

private:
    bool m_countryNames = true;
};
