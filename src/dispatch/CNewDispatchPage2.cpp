#include "dispatch/CNewDispatchPage2.h"

#include "controls/GUnits.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GMessageBox.h"
#include "dispatch/CNewDispatchController.h"
#include "dispatch/UDocumentPreview.h"
#include "generation/CVThemesPicker.h"
#include "model/documents/GThemeDocs.h"
#include "widgets/common/FormatsPicker.h"
#include "widgets/common/KeyActivation.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/TxTextControl.h"
#include "printing/CShowPrintPreview.h"
#include "wizard/CWizard.h"

#include <QApplication>
#include <QLabel>

namespace {

constexpr const char* kCNewDispatchPage2Module = "CNewDispatchPage2";
constexpr int kGrey = 0xE0E0E0;
constexpr int kGalleryKeys = 46259;

QRect twips(const QWidget* w, int left, int top, int width, int height)
{
    return {GUnits::toPixelsX(left, w), GUnits::toPixelsY(top, w), GUnits::toPixelsX(width, w),
            GUnits::toPixelsY(height, w)};
}

QLabel* greyBand(QWidget* form, const QRect& place)
{
    auto* band = new QLabel(form);
    band->setGeometry(place);
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    band->setPalette(pal);
    return band;
}

QLabel* heading(QWidget* form, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, form);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

QLabel* zoomLink(QWidget* form, const QRect& place)
{
    auto* link = new QLabel(form);
    link->setAlignment(Qt::AlignCenter);
    link->setGeometry(place);
    return link;
}

} // namespace

CNewDispatchPage2::CNewDispatchPage2() = default;

CNewDispatchPage2::~CNewDispatchPage2() = default;

QString CNewDispatchPage2::Title() const
{
    return guarded(kCNewDispatchPage2Module, "IWizardPage_Title", QString(), [] { return GString::rcString(41012); });
}

int CNewDispatchPage2::helpTopicFor(int jss)
{
    switch (jss) {
    case 0:
        return 319;
    case 1:
    case 4:
    case 5:
    case 6:
        return 320;
    case 2:
        return 322;
    default:
        return 321;
    }
}

void CNewDispatchPage2::initGUI(QWidget* form)
{
    guarded("CNewDispatchPage2.frm", "initGUI", [&] {
        m_lblTitle = makeTitle(GString::rcString(2333), form);
        m_lblTitle->setGeometry(twips(form, 60, 0, 6000, 340));
        m_themesView = new FormatsPicker(form);
        m_themesView->setGeometry(twips(form, 15, 420, 6075, 4935));
        // The gallery's keys, said where they are used.
        auto* keys = new QLabel(GString::rcString(kGalleryKeys), form);
        keys->setObjectName(QStringLiteral("lblGalleryKeys"));
        keys->setWordWrap(true);
        QFont keysFont(QStringLiteral("Verdana"));
        keysFont.setPointSize(7);
        keys->setFont(keysFont);
        keys->setGeometry(twips(form, 60, 5385, 6000, 390));
        greyBand(form, twips(form, 6240, 480, 3765, 1815));
        m_hblTitle = new HyperLabel(form, QStringLiteral("hblTitle"));
        m_hblTitle->setAutoNavigate(false);
        m_hblTitle->setBackColor(kGrey);
        m_hblTitle->setFont(QFont(QStringLiteral("Arial"), 9));
        m_hblTitle->setHorizontalMargin(50);
        m_hblTitle->setGeometry(twips(form, 6240, 450, 3735, 1815));
        greyBand(form, twips(form, 6180, 2460, 1815, 315));
        greyBand(form, twips(form, 8190, 2460, 1815, 315));
        heading(form, GString::rcString(8727), twips(form, 6150, 2430, 1815, 315));
        heading(form, GString::rcString(8728), twips(form, 8160, 2430, 1815, 315));
        m_picResume = new UDocumentPreview(form);
        m_picResume->setObjectName(QStringLiteral("picResume"));
        m_picResume->setGeometry(twips(form, 6180, 2835, 1816, 2542));
        m_picCover = new UDocumentPreview(form);
        m_picCover->setObjectName(QStringLiteral("picCover"));
        m_picCover->setGeometry(twips(form, 8160, 2835, 1816, 2542));
        for (UDocumentPreview* preview : {m_picResume.data(), m_picCover.data()}) {
            preview->setToolTip(GString::rcString(6621));
            QObject::connect(preview, &UDocumentPreview::clicked, form,
                             [this, preview] { showPrintPreview(preview); });
        }
        QLabel* zoomResume = zoomLink(form, twips(form, 6180, 5520, 1815, 195));
        QLabel* zoomCover = zoomLink(form, twips(form, 8160, 5520, 1815, 195));
        m_zoomLinks = GTxText::makeZoomInLinks(m_picCover->control(), m_picResume->control(), zoomCover, zoomResume, form);
        // The links are Tab stops after the gallery, each opening its document's preview.
        KeyActivation::install(zoomResume, [this] { zoom(m_picResume); });
        KeyActivation::install(zoomCover, [this] { zoom(m_picCover); });
        QObject::connect(m_themesView, &FormatsPicker::OnItemClick, form,
                         [this](const QString& a, const QString& b, const QString& c, const QString& key) {
                             ThemesView_OnItemClick(a, b, c, key);
                         });
        const auto c = controller();
        const int topic = helpTopicFor(c ? c->JobSearchSituation() : 0);
        for (QWidget* w : form->findChildren<QWidget*>())
            setHelpTopic(w, topic);
    });
}

void CNewDispatchPage2::beforePageShow(CWizard*, int)
{
    guarded(kCNewDispatchPage2Module, "IWizardPage_beforePageShow", [&] {
        if (Form() && m_lblTitle)
            m_lblTitle->setText(GString::rcString(2333));
    });
}

void CNewDispatchPage2::afterPageShow(CWizard*)
{
    guarded(kCNewDispatchPage2Module, "IWizardPage_afterPageShow", [&] {
        const auto c = controller();
        if (!c || !Form())
            return;
        Form()->repaint();
        c->setFreezeWizard(true);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!m_picker) {
            m_picker = std::make_unique<CVThemesPicker>();
            QObject::connect(m_picker.get(), &CVThemesPicker::startCreatingDocs, Form(), [this] { startCreatingDocs(); });
            QObject::connect(m_picker.get(), &CVThemesPicker::finishedCover, Form(),
                             [this](const QString& rtf) { finishedCover(rtf); });
            QObject::connect(m_picker.get(), &CVThemesPicker::finishedResume, Form(),
                             [this](const QString& rtf) { finishedResume(rtf); });
            QObject::connect(m_picker.get(), &CVThemesPicker::endCreatingDocs, Form(), [this] { endCreatingDocs(); });
            m_picker->Create(m_themesView, Form(), m_hblTitle, GThemeDocs::themeIndex(), c->careerLog(),
                             c->JobTitle(), c->RefCode(), c->PostedIn(), c->CompanyName(), c->ContactPosition(),
                             c->ContactName(), c->Greeting(), c->Address(), c->DispatchType(),
                             c->JobSearchSituation());
        }
        if (c->IsDirty()) {
            m_picker->setAddress(c->Address());
            m_picker->setCompanyName(c->CompanyName());
            m_picker->setContactName(c->ContactName());
            m_picker->setContactPosition(c->ContactPosition());
            m_picker->setJobTitle(c->JobTitle());
            m_picker->setPostedIn(c->PostedIn());
            m_picker->setRefCode(c->RefCode());
            m_picker->setGreeting(c->Greeting());
            m_picker->zapMemo();
            m_picResume->clear();
            m_picCover->clear();
            // The documents already chosen were made for the old data: make
            // them again, so Finish never stores a letter for the old recipient.
            if (m_chosen)
                m_themesView->clickItem(m_chosenKey);
        }
        QApplication::restoreOverrideCursor();
        c->setFreezeWizard(false);
    });
}

bool CNewDispatchPage2::beforePageHide(CWizard* rWizard, int lNextStep)
{
    return guarded(kCNewDispatchPage2Module, "IWizardPage_beforePageHide", false, [&] {
        if (m_chosen)
            return true;
        if (rWizard && lNextStep < rWizard->CurrentStep()) {
            if (m_picker)
                m_picker->zapMemo();
            return true;
        }
        GMessageBox::ShowMessage(GString::rcString(7115), GString::rcString(8700));
        if (Form())
            Form()->show();
        return false;
    });
}

void CNewDispatchPage2::startCreatingDocs()
{
    guarded(kCNewDispatchPage2Module, "startCreatingDocs", [&] {
        if (const auto c = controller())
            c->setFreezeWizard(true);
        for (UDocumentPreview* preview : {m_picResume.data(), m_picCover.data()}) {
            preview->showMessage(GString::rcString(8011), GString::rcString(8012));
            preview->repaint();
        }
    });
}

void CNewDispatchPage2::finishedCover(const QString& sCover)
{
    guarded(kCNewDispatchPage2Module, "finishedCover", [&] {
        m_picCover->showDocument(sCover);
        m_picCover->repaint();
        if (const auto c = controller())
            c->setCoverData(sCover);
    });
}

void CNewDispatchPage2::finishedResume(const QString& sResume)
{
    guarded(kCNewDispatchPage2Module, "finishedResume", [&] {
        m_picResume->showDocument(sResume);
        m_picResume->repaint();
        if (const auto c = controller())
            c->setResumeData(sResume);
    });
}

void CNewDispatchPage2::endCreatingDocs()
{
    guarded(kCNewDispatchPage2Module, "endCreatingDocs", [&] {
        if (const auto c = controller())
            c->setFreezeWizard(false);
    });
}

void CNewDispatchPage2::ThemesView_OnItemClick(const QString& a, const QString& b, const QString& c,
                                               const QString& key)
{
    guarded(kCNewDispatchPage2Module, "ThemesView_OnItemClick", [&] {
        m_chosen = true;
        m_chosenKey = key;
        if (const auto ctl = controller()) {
            ctl->setThemeName(a + QLatin1Char(' ') + b + QLatin1Char(' ') + c);
            ctl->setThemeKey(key);
        }
    });
}

void CNewDispatchPage2::showPrintPreview(UDocumentPreview* preview)
{
    if (preview && preview->hasDocument())
        zoom(preview);
}

void CNewDispatchPage2::zoom(UDocumentPreview* preview)
{
    guarded(kCNewDispatchPage2Module, "showPrintPreview", [&] {
        if (!preview)
            return;
        CShowPrintPreview show;
        show.Create(Form());
        show.setTxText(preview->control());
        show.Exec();
    });
}
