#pragma once

#include "controls/HyperLabel.h"
#include "dispatch/CNewDispatchPage.h"
#include "dispatch/UDocumentPreview.h"
#include "widgets/common/FormatsPicker.h"
#include "printing/CShowPrintPreview.h"

#include <QLabel>

#include <QPointer>
#include <QString>
#include <memory>

class CVThemesPicker;

// The theme step of the new-dispatch wizard: the theme gallery on the left,
// the clicked combination's description and page-1 previews of its résumé and
// cover letter on the right. The choice and both documents go to the
// controller; going forward needs a choice.
class CNewDispatchPage2 : public CNewDispatchPage {
public:
    CNewDispatchPage2();
    ~CNewDispatchPage2() override;

    QString Title() const override;
    void beforePageShow(CWizard* rWizard, int lCurrentStep) override;
    void afterPageShow(CWizard* rWizard) override;
    bool beforePageHide(CWizard* rWizard, int lNextStep) override;

    // The help topic of the page's controls for a job-search situation.
    static int helpTopicFor(int jss);

    FormatsPicker* gallery() const { return m_themesView; }
    UDocumentPreview* resumePreview() const { return m_picResume; }
    UDocumentPreview* coverPreview() const { return m_picCover; }
    CVThemesPicker* picker() const { return m_picker.get(); }

protected:
    void initGUI(QWidget* form) override;

private:
    void startCreatingDocs();
    void finishedCover(const QString& sCover);
    void finishedResume(const QString& sResume);
    void endCreatingDocs();
    void ThemesView_OnItemClick(const QString& a, const QString& b, const QString& c, const QString& key);
    void showPrintPreview(UDocumentPreview* preview);
    // The print preview of a document box, as its Zoom link opens it (also while the box is empty).
    void zoom(UDocumentPreview* preview);

    std::unique_ptr<CVThemesPicker> m_picker;
    bool m_chosen = false;
    QString m_chosenKey;
    QPointer<FormatsPicker> m_themesView;
    QPointer<HyperLabel> m_hblTitle;
    QPointer<QLabel> m_lblTitle;
    QPointer<UDocumentPreview> m_picResume;
    QPointer<UDocumentPreview> m_picCover;
    GTxText::ZoomInLinks m_zoomLinks;
};
