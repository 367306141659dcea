#pragma once

#include "wizard/CPersonalInfoPageBase.h"

#include <QString>
#include <memory>
#include <vector>

class CVRestrictedCombobox;
class CVRestrictedTextbox;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QLineEdit;

// The Spanish personal-data page: date of birth, sex, identity document,
// nationality and work permit, marital status, driving licence and own
// vehicle (fields 500 to 508). Whatever the user leaves as it was shown is
// left as stored; a date of birth is written only once one is set.
class CPersonalInfoES : public CPersonalInfoPageBase {
public:
    CPersonalInfoES();
    ~CPersonalInfoES() override;

    QDateEdit* dateOfBirth() const { return m_date; }
    QComboBox* nationality() const { return m_nationality; }
    QComboBox* drivingLicence() const { return m_licence; }
    QComboBox* marriage() const { return m_marriage; }
    QComboBox* documentType() const { return m_docType; }
    QLineEdit* documentNumber() const { return m_docNumber; }
    QGroupBox* workPermitFrame() const { return m_permitFrame; }
    // Why the work permit is not asked, shown while it is not.
    QLabel* workPermitNote() const { return m_permitNote; }
    // Why the photo cannot be chosen.
    QLabel* photoNote() const { return m_photoNote; }
    QButtonGroup* sex() const { return m_sex; }
    QButtonGroup* workPermit() const { return m_permit; }
    QButtonGroup* ownCar() const { return m_ownCar; }

protected:
    void buildForm(QWidget* form) override;
    void loadData() override;
    void save() override;

private:
    void nationalityChanged(const QString& text);
    void showMaritalForms(bool male);
    // A row's caption with the field's picture before it (none for 0). The
    // pictures stay as they are: the ids the page names plus 20 would meet
    // other pictures (171 + 20 is the date's own).
    QWidget* caption(QWidget* form, int pictureId, const QString& text);

    QDateEdit* m_date = nullptr;
    QComboBox* m_licence = nullptr;
    QComboBox* m_marriage = nullptr;
    QComboBox* m_nationality = nullptr;
    QComboBox* m_docType = nullptr;
    QLineEdit* m_docNumber = nullptr;
    QGroupBox* m_permitFrame = nullptr;
    QLabel* m_permitNote = nullptr;
    QLabel* m_photoNote = nullptr;
    // A stored permit none of the options names, offered as an option of its own.
    QRadioButton* m_storedPermit = nullptr;
    QButtonGroup* m_sex = nullptr;
    QButtonGroup* m_permit = nullptr;
    QButtonGroup* m_ownCar = nullptr;
    // The options as loaded: an option left as it was is not written.
    int m_loadedSex = -1;
    int m_loadedPermit = -1;
    int m_loadedOwnCar = -1;
    std::vector<std::shared_ptr<CVRestrictedCombobox>> m_comboWrappers;
    std::shared_ptr<CVRestrictedTextbox> m_numberWrapper;
};
