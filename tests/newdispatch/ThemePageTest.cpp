#include "WizardFixture.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "controls/GForms.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "dispatch/CNewDispatchPage0NoParser.h"
#include "dispatch/CNewDispatchPage2.h"
#include "dispatch/CNewDispatchPage4.h"
#include "model/documents/CTheme.h"
#include "generation/CVThemesPicker.h"
#include "widgets/common/FormatsPicker.h"
#include "services/GApp.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>

namespace {

const CTheme& themeOf(CNewDispatchPage2* page, const QString& name, const QString& sheet, EThemeOrientation o)
{
    for (const auto& t : page->picker()->Themes())
        if (t->Name() == name && t->StyleSheet() == sheet && t->Orientation() == o)
            return *t;
    ADD_FAILURE() << "no such combination: " << name.toStdString();
    return *page->picker()->Themes().front();
}

void fillRecipient(CNewDispatchPage0NoParser* page, const QString& company)
{
    page->companyNameBox()->setText(company);
    page->jobTitleBox()->setText(QStringLiteral("Analista financiero"));
    page->addressBox()->setPlainText(QStringLiteral("Calle Mayor 1\n28013 Madrid"));
}

QString plainText(const QString& path)
{
    QProcess pandoc;
    pandoc.start(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                                            QStringLiteral("plain"), path});
    pandoc.waitForFinished(60000);
    return QString::fromUtf8(pandoc.readAllStandardOutput()).simplified();
}

} // namespace

TEST(ThemePage, HelpTopicFollowsTheJobSearchSituation)
{
    const std::pair<int, int> rows[] = {{0, 319}, {1, 320}, {2, 322}, {3, 321}, {4, 320}, {5, 320}, {6, 320}};
    for (const auto& [jss, topic] : rows)
        EXPECT_EQ(CNewDispatchPage2::helpTopicFor(jss), topic) << "situation " << jss;
}

TEST_F(WizardTest, ThemePageNeedsAChoiceToGoForwardButNotBack)
{
    start(dtQuick);
    next();
    auto* themes = page<CNewDispatchPage2>();
    ASSERT_TRUE(themes && themes->picker());
    EXPECT_EQ(themes->gallery()->property(GForms::kTagProperty).toString(),
              QString::number(CNewDispatchPage2::helpTopicFor(controller->JobSearchSituation())));
    EXPECT_EQ(themes->gallery()->ItemCount(), int(themes->picker()->Themes().size()));
    takeMessages();
    next();
    EXPECT_EQ(takeMessages(), QStringList{GString::rcString(7115)});
    EXPECT_EQ(page<CNewDispatchPage2>(), themes);
    back();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(wizard().CurrentStep(), 1);
}

// A click hands the key, the name and both documents to the controller and
// shows page 1 of each at the zoom that fits the picture.
TEST_F(WizardTest, ThemePageHandsTheChoiceAndBothDocumentsOver)
{
    start(dtQuick);
    next();
    auto* themes = page<CNewDispatchPage2>();
    ASSERT_TRUE(themes && themes->picker());
    QString cover, resume;
    QObject::connect(themes->picker(), &CVThemesPicker::finishedCover, [&](const QString& t) { cover = t; });
    QObject::connect(themes->picker(), &CVThemesPicker::finishedResume, [&](const QString& t) { resume = t; });
    const CTheme& theme = themeOf(themes, QStringLiteral("Barra condensado con fechas a los márgenes"),
                                  QStringLiteral("Orquídea"), toSkillHeadings);
    ASSERT_TRUE(themes->gallery()->clickItem(theme.Hash()));
    EXPECT_EQ(controller->ThemeKey(), theme.Hash());
    EXPECT_EQ(controller->ThemeName(),
              theme.OrientationName() + QLatin1Char(' ') + theme.StyleSheet() + QLatin1Char(' ') + theme.Name());
    EXPECT_FALSE(cover.isEmpty());
    EXPECT_EQ(controller->CoverData(), cover);
    EXPECT_EQ(controller->ResumeData(), resume);
    EXPECT_FALSE(wizard().Frozen());
    for (UDocumentPreview* preview : {themes->resumePreview(), themes->coverPreview()}) {
        EXPECT_TRUE(preview->hasDocument());
        EXPECT_EQ(preview->printZoom(), 15);
        EXPECT_FALSE(preview->picture().isNull());
    }
    EXPECT_EQ(themes->resumePreview()->rtf(), resume);
    next();
    EXPECT_TRUE(page<CNewDispatchPage4>());
}

// Going back to change the recipient after choosing: the documents are made
// again for the new recipient, so Finish stores no letter for the old one.
TEST_F(WizardTest, ThemePageRemakesTheLetterAfterTheRecipientChanged)
{
    start(dtAnswerToPost);
    fillRecipient(page<CNewDispatchPage0NoParser>(), QStringLiteral("Acme Ibérica"));
    next();
    next();
    chooseTheme();
    EXPECT_TRUE(controller->CoverData().contains(QStringLiteral("Acme Ib")));
    back();
    back();
    page<CNewDispatchPage0NoParser>()->companyNameBox()->setText(QStringLiteral("Bodegas Ribera"));
    next();
    next();
    auto* themes = page<CNewDispatchPage2>();
    ASSERT_TRUE(themes);
    EXPECT_TRUE(controller->CoverData().contains(QStringLiteral("Bodegas Ribera")));
    EXPECT_FALSE(controller->CoverData().contains(QStringLiteral("Acme Ib")));
    EXPECT_TRUE(themes->coverPreview()->hasDocument());
    next();
    page<CNewDispatchPage4>()->nameBox()->setText(QStringLiteral("Bodegas"));
    cancel();
    ASSERT_EQ(finishedCount, 1);
    EXPECT_TRUE(finished->Cover.contains(QStringLiteral("Bodegas Ribera")));
}

// The whole run over the long career log, from the dispatches model to Finish:
// the folder holds both documents, and pandoc reads them.
TEST_F(WizardTest, AFinishedRunStoresBothDocumentsInTheChosenTheme)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
        GTEST_SKIP() << "pandoc is not installed";
    auto careerLog = std::make_shared<CPersonalInfoComposite>();
    careerLog->Create(0);
    CareerLogFixture::fill(*careerLog->getActive(), CareerLogFixture::longCareer());
    CDispatchesModel model;
    model.Create(0, careerLog, nullptr, nullptr);
    QObject::connect(&model, &CDispatchesModel::beforeRunningWizard, &model, [&](CDispatchesModel*, QObject* c) {
        if (auto* run = dynamic_cast<CNewDispatchController*>(c))
            controller = run->shared_from_this();
    });
    model.newAnswerToPostDispatch();
    ASSERT_TRUE(controller);
    fillRecipient(page<CNewDispatchPage0NoParser>(), QStringLiteral("Logística Integral del Norte"));
    next();
    next();
    auto* themes = page<CNewDispatchPage2>();
    ASSERT_TRUE(themes);
    themes->gallery()->clickItem(themeOf(themes, QStringLiteral("Clásico expandido con fechas a los márgenes"),
                                         QStringLiteral("Acero"), toAchievements)
                                     .Hash());
    next();
    page<CNewDispatchPage4>()->nameBox()->setText(QStringLiteral("Logística"));
    cancel();
    ASSERT_EQ(model.Active()->Name(), QStringLiteral("Logística"));
    const QString folder = GApp::DispatchPath() + QStringLiteral("Logística/");
    const QString resume = plainText(folder + QStringLiteral("Logística_cv.rtf"));
    const QString cover = plainText(folder + QStringLiteral("Logística_cover.rtf"));
    EXPECT_TRUE(resume.contains(QStringLiteral("Fernández de la Torre"))) << resume.toStdString();
    EXPECT_TRUE(resume.contains(QStringLiteral("Logros destacados"))) << resume.toStdString();
    EXPECT_TRUE(cover.contains(QStringLiteral("Logística Integral del Norte"))) << cover.toStdString();
    EXPECT_TRUE(cover.contains(QStringLiteral("Analista financiero"))) << cover.toStdString();
    model.closeIfOpenDispatch();
}

// Run with BM_SCREENSHOT_DIR set (under xvfb-run): the theme page with its
// gallery closed, and both previews after a choice.
TEST_F(WizardTest, ThemePageScreenshots)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    start(dtQuick);
    next();
    auto* themes = page<CNewDispatchPage2>();
    ASSERT_TRUE(themes);
    wizard().form()->show();
    QApplication::processEvents();
    EXPECT_TRUE(themes->Form()->grab().save(folder + QStringLiteral("/themepage-gallery.png")));
    themes->gallery()->clickItem(themeOf(themes, QStringLiteral("Sombra de color condensado"),
                                         QStringLiteral("Cromado"), toSkillHeadings)
                                     .Hash());
    QApplication::processEvents();
    EXPECT_TRUE(themes->Form()->grab().save(folder + QStringLiteral("/themepage-chosen.png")));
    for (UDocumentPreview* preview : {themes->resumePreview(), themes->coverPreview()})
        EXPECT_TRUE(preview->grab().scaled(preview->size() * 3, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        .save(folder + QStringLiteral("/themepage-%1.png").arg(preview->objectName())));
}

TEST_F(WizardTest, TheGalleryShowsEveryThemeNameWhole)
{
    start(dtQuick);
    next();
    auto* themes = page<CNewDispatchPage2>();
    ASSERT_TRUE(themes && themes->picker());
    FormatsPicker* gallery = themes->gallery();
    const QStringList names = gallery->GroupNames();
    ASSERT_FALSE(names.isEmpty());
    const QFontMetrics metrics(gallery->groupFont());
    const int width = gallery->viewport()->width() - 12;
    int wrapped = 0;
    for (int g = 0; g < names.size(); ++g) {
        const QString text = QStringLiteral("\u25B8 ") + names[g];
        const QRect needed = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text);
        const QRect line = gallery->groupRect(g);
        EXPECT_LE(needed.height(), line.height()) << names[g].toStdString();
        EXPECT_LE(needed.width(), width) << names[g].toStdString();
        if (metrics.horizontalAdvance(text) > width)
            ++wrapped;
    }
    EXPECT_GT(wrapped, 0) << "some names are longer than one line at the page's width";
}
