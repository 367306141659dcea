#pragma once

#include <QDialog>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLineEdit;
class UImageBox;

// The small window that shows a name split into treatment, first name, surname
// and suffix and lets the user correct the split.
class CNameDetails : public QDialog {
    Q_OBJECT
public:
    explicit CNameDetails(QWidget* owner = nullptr);

    void Create(const QString& sTitle, const QString& sName, const QString& sSurname, const QString& sSuffix,
                const QVariant& vListOfTitles, const QVariant& vListOfSuffixes);
    // Each element of an array is added to the list; anything else adds nothing.
    void LoadTitles(const QVariant& vTitles);
    void LoadSuffixes(const QVariant& vSuffixes);
    // Shows the window modally (a modal hook answers instead: 1 for OK). OK or
    // Enter: vName holds the four trimmed parts and the answer is 1. Cancel, Esc
    // or the close box: four empty parts, 2.
    int getName(QStringList& vName);

    bool imageSwapped() const { return m_imageSwapped; }

private:
    void onEdit();

    UImageBox* m_image = nullptr;
    QComboBox* m_treat = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_surname = nullptr;
    QComboBox* m_suffix = nullptr;
    bool m_shown = false;
    bool m_imageSwapped = false;
};
