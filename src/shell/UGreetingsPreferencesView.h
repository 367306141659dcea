#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QWidget>

class HyperLabel;
class QLineEdit;
class QPushButton;

// The salutations tab of the options: the generic, male and female templates shown with
// the placeholders in the user's language, a save button and a way back to the edition's
// own templates. What the user typed is also saved when the focus leaves the view.
class UGreetingsPreferencesView : public QWidget {
    Q_OBJECT
public:
    explicit UGreetingsPreferencesView(QWidget* parent = nullptr);
    ~UGreetingsPreferencesView() override;

    // The templates in force: the user's when they are, else the edition's.
    void loadLocaleDefaults();

    QString Explanation() const;
    void setExplanation(const QString& value);
    QString Title() const;
    void setTitle(const QString& value);
    qint32 Color() const;
    void setColor(qint32 value);
    qint32 BorderColor() const;
    void setBorderColor(qint32 value);
    QString GenericCaption() const;
    void setGenericCaption(const QString& value);
    QString MaleCaption() const;
    void setMaleCaption(const QString& value);
    QString FemaleCaption() const;
    void setFemaleCaption(const QString& value);
    QString LocalizedMetaName() const { return m_shownName; }
    void setLocalizedMetName(const QString& value) { m_shownName = value; }
    QString LocalizedMetaSurname() const { return m_shownSurname; }
    void setLocalizedMetaSurname(const QString& value) { m_shownSurname = value; }
    QString DefaultSettingsCaption() const;
    void setDefaultSettingsCaption(const QString& value);

    // Template and box forms of the placeholders ("{name}" and "{nombre}").
    QString localizeMetaStrings(const QString& sTemplate) const;
    // The running edition maker's templates (generic, male, female): the user's
    // own or the built-in ones; empty without a maker.
    static QStringList editionTemplates(bool userDefined);
    // Whether the user's own templates are in force.
    static bool userTemplatesInForce();
    // A template with the placeholders this tab shows by default ("{nombre}").
    static QString shownTemplate(const QString& sTemplate);
    QString unlocalizeMetaStrings(const QString& sText) const;

    bool Edited() const { return m_edited; }
    QLineEdit* txtGeneric() const { return m_txtGeneric; }
    QLineEdit* txtMale() const { return m_txtMale; }
    QLineEdit* txtFemale() const { return m_txtFemale; }
    QPushButton* cmdSave() const { return m_cmdSave; }
    QPushButton* cmdDefault() const { return m_cmdDefault; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initGUI();
    void layoutControls();
    void showTemplates(const QString& generic, const QString& male, const QString& female);
    // The edition maker's templates in force: the user's or the built-in ones.
    void showEditionTemplates(bool userDefined);
    void saveUserDefinedTemplates();
    void eraseUserDefinedTemplates();
    void onFocusChanged(QWidget* old, QWidget* now);

    CVisualStylesEnabler m_visualStyles;
    HyperLabel* m_hblGreetings;
    HyperLabel* m_hblGeneric;
    HyperLabel* m_hblMale;
    HyperLabel* m_hblFemale;
    QLineEdit* m_txtGeneric;
    QLineEdit* m_txtMale;
    QLineEdit* m_txtFemale;
    QPushButton* m_cmdSave;
    QPushButton* m_cmdDefault;
    QString m_storedName;
    QString m_storedSurname;
    QString m_shownName;
    QString m_shownSurname;
    bool m_edited = false;
};
