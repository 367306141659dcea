#pragma once

#include "platform/mailer/IEmailAddressValidator.h"
#include "wizard/CPersonalInfoPageBase.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CJobSearchSituationPersister;
class CVRepeatableFieldNavigator;
class CVRestrictedTextbox;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RepeatableNavX;
class UImageBox;
class USimpleAddress;
class USimpleName;

// The contact page in its three variants: name (10, with its initials in 12),
// postal address (14), phones (20), e-mail (24), web page (26) and, where the
// variant has it, the job-search situation (102 to 107). What the page does
// not show is kept: the name's treatment and suffix, the phones' further
// subfields; a field the user left as it was is not written again.
class CContactPage : public CPersonalInfoPageBase {
public:
    enum class Variant {
        Standard,      // split name and address entry, the seven situations
        NoSituation,   // as the standard one; the situation is always long consistent history
        Parser,        // name and address typed whole and split by the edition's rules
    };

    CContactPage(const QString& className, Variant variant);
    ~CContactPage() override;

    // The initials of the first letters of the words (the hyphen joins words).
    static QString getUserInitials(const QString& text);

    USimpleName* nameEntry() const { return m_name; }
    USimpleAddress* addressEntry() const { return m_address; }
    QLineEdit* nameBox() const { return m_nameBox; }
    QPlainTextEdit* addressBox() const { return m_addressBox; }
    QComboBox* phoneKind() const { return m_phoneKind; }
    QLineEdit* phoneNumber() const { return m_phoneNumber; }
    RepeatableNavX* phoneBar() const { return m_phoneBar; }
    QLineEdit* email() const { return m_email; }
    QLineEdit* webPage() const { return m_webPage; }
    QPushButton* validateButton() const { return m_validate; }
    QButtonGroup* situation() const { return m_situation; }
    std::shared_ptr<CVRepeatableFieldNavigator> phones() const { return m_phones; }
    // Parser variant: the name or address typed is split (details window when
    // forced or doubtful), stored at once and shown again.
    void parseName(bool forceWindow);
    void parseAddress(bool forceWindow);
    // The address checker, replaceable for tests.
    void setEmailValidator(IEmailAddressValidator* validator);
    // What the e-mail layer checks when the e-mail box is left (a web-mail
    // address that needs account settings); it warns and never keeps the focus.
    // Registered at start by the e-mail layer; nothing is checked without it.
    using EmailConflictCheck = std::function<void(const QString& address)>;
    static void setEmailConflictCheck(EmailConflictCheck check);

protected:
    void onCreate() override;
    void buildForm(QWidget* form) override;
    void loadData() override;
    void save() override;

private:
    void buildNameAndAddress(QWidget* form);
    void buildPhones(QWidget* form);
    void buildSituation(QWidget* form);
    void phoneKindLeft();
    void validateEmail();
    void validationComplete(const QString& address, int result, const QString& detail);
    void saveName();
    void saveAddress();
    void showParsedName();
    void showParsedAddress();

    Variant m_variant;
    std::shared_ptr<CJobSearchSituationPersister> m_persister;
    USimpleName* m_name = nullptr;
    USimpleAddress* m_address = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QPlainTextEdit* m_addressBox = nullptr;
    QComboBox* m_phoneKind = nullptr;
    QLineEdit* m_phoneNumber = nullptr;
    RepeatableNavX* m_phoneBar = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_webPage = nullptr;
    QPushButton* m_validate = nullptr;
    QGroupBox* m_situationFrame = nullptr;
    QButtonGroup* m_situation = nullptr;
    UImageBox* m_images[5] = {};
    std::shared_ptr<CVRepeatableFieldNavigator> m_phones;
    std::vector<std::shared_ptr<CVRestrictedTextbox>> m_wrappers;
    QPointer<IEmailAddressValidator> m_validator;
    // The situation as shown when the page was loaded.
    int m_loadedSituation = -1;
    // Parser variant: typed since the last split.
    bool m_nameTyped = false;
    bool m_addressTyped = false;
    bool m_recomposing = false;
};
