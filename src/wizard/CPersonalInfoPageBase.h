#pragma once

#include "wizard/IPersonalInfoPage.h"
#include "wizard/IWizardPage.h"

#include <QMap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class CFieldBinding;
class CPersonalInfoController;
class CVRepeatableField;
class CVRepeatableFieldNavigator;
class IFieldSanitizer;
class RepeatableNavX;
class UImageBox;

// What every personal-information page shares: the controller kept without
// owning it, the form made on the first request (9165 x 5505 twips on the
// wizard's background), saving when the page is left (never refused), and the
// bindings of its controls to career-log fields, which save() writes back.
// A page builds its controls in buildForm, binds them there, and reads
// anything further in loadData; the bound fields are loaded between the two.
class CPersonalInfoPageBase : public IWizardPage, public IPersonalInfoPage {
public:
    // className: the page's class as the page lists name it; titleId: the
    // string of its title (0 for none).
    CPersonalInfoPageBase(QString className, int titleId);
    ~CPersonalInfoPageBase() override;

    void beforePageShow(CWizard*, int) override {}
    void afterPageShow(CWizard*) override {}
    // Saves, and never refuses.
    bool beforePageHide(CWizard* rWizard, int lNextStep) override;
    void Create(const std::shared_ptr<IWizardController>& rController) override;
    void updateController() override {}
    QString Title() const override;
    // Made on the first request, and again after the frame has unloaded it (a
    // page the edition keeps serves several runs).
    QWidget* Form() override;
    // Writes the page (guarded: a failure is reported and the page can still be left).
    void saveToShelf() override;

    const QString& ClassName() const { return m_className; }
    // The pages' width: the contact page's two columns need more than the rest.
    static constexpr int kWidePageWidthTwips = 10500;
    // The size the wizard keeps for all its pages, in pixels.
    static QSize frameSize();
    std::shared_ptr<CPersonalInfoController> controller() const;
    // The form if it was made and still exists.
    QWidget* form() const { return m_form; }
    // The page's repeatable sections, in the order they were bound.
    const std::vector<std::shared_ptr<CVRepeatableFieldNavigator>>& repeatables() const { return m_repeatables; }
    // Puts the focus in the first box of the section that edits the field; false when
    // the page shows no such box.
    bool focusField(int tag) const;

protected:
    virtual void buildForm(QWidget* form) = 0;
    virtual void loadData() {}
    // Collects the repeatable fields and writes them and the bound fields; pages
    // that write more override it and call it.
    virtual void save();
    virtual void onCreate() {}

    // A field bound by subfield letter; loaded and saved with the page.
    CFieldBinding& bindField(int tag);
    // A repeatable field over the controls with its navigator on the bar; it
    // reads and shows the field at once. Call it from buildForm or loadData.
    std::shared_ptr<CVRepeatableFieldNavigator> bindRepeatable(
        int tag, const QMap<QString, QWidget*>& textboxes, const QMap<QString, QWidget*>& comboboxes,
        const QString& emptyOccurrence, RepeatableNavX* bar, const QString& singular, const QString& plural,
        std::shared_ptr<IFieldSanitizer> sanitizer = {});
    // An image box showing the section's grey picture.
    UImageBox* addPicture(QWidget* parent, int resId);
    // The section changed: its picture turns to its active form (resId + 20).
    void sectionChanged(UImageBox* picture, int resId);
    // The same for a control of a repeatable section: makes the first occurrence
    // when there is none. Ignores the field's own display.
    void repeatableChanged(const std::shared_ptr<CVRepeatableFieldNavigator>& navigator, UImageBox* picture, int resId);

    // The wizard's background colour of the edition.
    static QColor backgroundColor();

private:
    QString m_className;
    int m_titleId = 0;
    std::weak_ptr<IWizardController> m_controller;
    QPointer<QWidget> m_form;
    std::vector<std::unique_ptr<CFieldBinding>> m_bindings;
    std::vector<std::shared_ptr<CVRepeatableFieldNavigator>> m_repeatables;
};
