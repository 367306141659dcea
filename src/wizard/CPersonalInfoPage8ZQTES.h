#pragma once

#include "wizard/CPersonalInfoPageBase.h"

#include <memory>

class CVSizeLimitedTextBox;
class QLineEdit;

// A closing page that makes a functional or a chronological résumé under the
// name the user types, then closes the wizard.
class CPersonalInfoPage8ZQTES : public CPersonalInfoPageBase {
public:
    CPersonalInfoPage8ZQTES();
    ~CPersonalInfoPage8ZQTES() override;

    // The typed name is one a new résumé can take; tells the user why not.
    bool isResumeNameOK(const QString& name) const;

protected:
    void buildForm(QWidget* form) override;
    void save() override {}

private:
    void delayResume(int style);
    void nameTooLong(const QString& offending);

    QLineEdit* m_name = nullptr;
    std::unique_ptr<CVSizeLimitedTextBox> m_resumeName;
};
