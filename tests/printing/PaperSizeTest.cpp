/*
 * Checks one stored paper setting from both ends: the places that write it and the places that lay
 * out pages by it. Tests put a value in a temporary registry, then look at the options control, a
 * text control, the print preview, a printed PDF and the page set-up. The fixture makes the
 * Spanish edition current, so a missing value has a known meaning, A4. Stored values are often
 * checked twice, before and after the registry is reloaded, to tell what is held in memory from
 * what reached the file. PDF sizes are read with pdfinfo, and those checks are left out where it
 * is not installed.
 */
#include "PdfInfo.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "model/careerdata/GVersion.h"
#include "core/CSet.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CNewDispatchData.h"
#include "AnswerDispatch.h"
#include "editions/GEditions.h"
#include "editor/CPageSetupDisplayer.h"
#include "editor/EditorTab.h"
#include "editor/GEditorHost.h"
#include "editor/IEditorPanel.h"
#include "printing/GPaperSize.h"
#include "wordproc/CTxText.h"
#include "wordproc/GTxText.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/TxTextControl.h"
#include "printing/CPrintOutput.h"
#include "printing/UPaperSize.h"
#include "printing/UPrintPreview.h"
#include "services/CRegistry.h"
#include "services/GApp.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Under this name 1 means Letter and 9 means A4; no value at all leaves the choice to the edition.
const QString kPaper = QStringLiteral("PaperSize");

// What is stored, or nothing.
std::optional<int> stored()
{
    const QVariant v = GApp::regGetValue(kPaper, QVariant());
    // An empty string counts as nothing stored, since toInt() would turn it into 0, which is a
    // case of its own in these tests.
    if (!v.isValid() || v.toString().isEmpty())
        return std::nullopt;
    return v.toInt();
}

void store(std::optional<int> value)
{
    GApp::createKey();
    CRegistry registry;
    // The old value goes first, so that store(std::nullopt) really leaves none behind from an
    // earlier row of a table.
    if (registry.OpenKey(GApp::RegistryRootKey()))
        registry.RemoveValue(kPaper);
    if (value)
        GApp::regSetValue(kPaper, QString(), *value);
}

// A document laid out on A4 by its own RTF, as the themes make them in Spain.
const QString kA4Resume = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                                         "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1134\\margb1134"
                                         "\\f0\\fs24 Curr\\u237?culo de Ana\\par\\page Segunda hoja\\par}");

// Width and height are in twips, twentieths of a point, and pdf is the same page in rounded
// points. For A4, 11906 / 20 = 595.3 and 16837 / 20 = 841.85, hence "595x842"; for Letter, 12242 /
// 20 = 612.1 gives 612.
struct Paper {
    const char* what;
    std::optional<int> setting;
    qint32 width, height;
    const char* pdf;
};
const Paper kPapers[] = {
    {"no setting: the Spanish edition's A4", std::nullopt, 11906, 16837, "595x842"},
    {"A4 chosen", 9, 11906, 16837, "595x842"},
    {"Letter chosen", 1, 12242, 15842, "612x792"},
    {"an unknown number prints on A4", 5, 11906, 16837, "595x842"},
};

// A dispatch whose documents are laid out on A4 by their own RTF, printed to
// PDF files beside pdf: the files written.
QStringList printedA4Dispatch(const QString& pdf, std::initializer_list<int> what)
{
    // The folder is emptied before and after, because each call creates a dispatch with the same
    // name, "Ventas". The PDFs lie in the caller's own folder and outlive this.
    QDir(GApp::DispatchPath()).removeRecursively();
    QDir().mkpath(GApp::DispatchPath());
    CDispatch dispatch;
    dispatch.Create(0, nullptr, nullptr, nullptr);
    finishAnswerDispatch(dispatch, QStringLiteral("Ventas"), kA4Resume, kA4Resume);
    CSet targets;
    for (const int target : what)
        targets.Add(target);
    const auto output = CPrintOutput::pdfFile(pdf);
    dispatch.PrintDispatch(targets, output);
    dispatch.CloseDispatch();
    QDir(GApp::DispatchPath()).removeRecursively();
    return output->files();
}

class PaperSize : public ::testing::Test {
protected:
    // The current version is shared by the whole program, so TearDown puts it back to null for the
    // tests that follow.
    void SetUp() override { GVersionTesting::setCurrent(GEditions::dispatchVersion(QStringLiteral("ES"))); }
    void TearDown() override { GVersionTesting::setCurrent(nullptr); }
    TempRegistry registry;
};

} // namespace

TEST_F(PaperSize, ShowingTheOptionsWritesNothing)
{
    struct Case {
        const char* what;
        std::optional<int> before;
        bool dinA4Shown;
    };
    // The options know two answers only, so 5 and 0 both show as Letter. Showing 5 must not turn
    // it into 1, which is why the stored value is compared with what was there before.
    const Case cases[] = {
        {"nothing stored: the edition's A4", std::nullopt, true},
        {"A4 stored", 9, true},
        {"Letter stored", 1, false},
        {"any other number shows Letter", 5, false},
        {"zero shows Letter", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.before);
        UPaperSize control;
        control.Create();
        control.show();
        EXPECT_EQ(control.optOn()->isChecked(), c.dinA4Shown);
        EXPECT_EQ(control.optOff()->isChecked(), !c.dinA4Shown);
        EXPECT_EQ(control.optOn()->text(), QStringLiteral("DIN A4"));
        EXPECT_EQ(control.optOff()->text(), QStringLiteral("Carta (US Letter)"));
        EXPECT_EQ(control.cmdRecommended()->text(), QStringLiteral("Usar lo recomendado"));
        EXPECT_EQ(stored(), c.before) << "showing the control changed the setting";
        // The first check could pass on the value in memory alone; after the reload the answer
        // comes from the file.
        registry.reload();
        EXPECT_EQ(stored(), c.before) << "showing the control wrote the file";
    }
}

TEST_F(PaperSize, AnswersAreStoredAndTheRecommendedChoiceRemovesTheValue)
{
    store(std::nullopt);
    UPaperSize control;
    control.Create();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::optional<int> after;
        bool dinA4Shown;
    };
    // The steps run in order on one control, each starting where the last one ended. Letter is
    // chosen again before the recommended button, so that the button has both a value to remove
    // and a shown choice to change back to A4.
    const Step steps[] = {
        {"Letter", [&] { control.optOff()->click(); }, 1, false},
        {"A4", [&] { control.optOn()->click(); }, 9, true},
        {"Letter again", [&] { control.optOff()->click(); }, 1, false},
        {"recommended: the value goes, the edition's A4 shows", [&] { control.cmdRecommended()->click(); },
         std::nullopt, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(stored(), s.after);
        EXPECT_EQ(control.optOn()->isChecked(), s.dinA4Shown);
        registry.reload();
        EXPECT_EQ(stored(), s.after) << "as read back from the file";
    }
}

TEST_F(PaperSize, DocumentsAreLaidOutOnThePaperOfTheSetting)
{
    const bool havePdfInfo = !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
    QTemporaryDir dir;
    for (const Paper& p : kPapers) {
        SCOPED_TRACE(p.what);
        // Stored before the controls are made, so each row gets a new control and preview under
        // its own setting. The document itself asks for 11906 by 16837, so only the Letter row
        // shows the setting overruling it.
        store(p.setting);
        CTxText host;
        TxTextControl* control = host.TextControl();
        // The document's own paper gives way to the setting; its margins stay.
        control->load(kA4Resume, ETextFormat::Rtf, false);
        EXPECT_EQ(control->pageWidth(), p.width);
        EXPECT_EQ(control->pageHeight(), p.height);
        EXPECT_EQ(control->pageMarginTop(), 1134);
        const QString rtf = control->saveText(ETextFormat::Rtf);
        EXPECT_TRUE(rtf.contains(QStringLiteral("\\paperw%1\\paperh%2").arg(p.width).arg(p.height)))
            << rtf.left(300).toStdString();
        // The preview's own control follows the setting too.
        UPrintPreview preview;
        preview.load(kA4Resume);
        EXPECT_EQ(preview.TextControl()->pageWidth(), p.width);
        // Without pdfinfo only the PDF check is dropped; the layout checks above still run for
        // every row.
        if (havePdfInfo) {
            const QString pdf = dir.filePath(QStringLiteral("doc.pdf"));
            ASSERT_TRUE(control->saveToFile(pdf, ETextFormat::Pdf));
            EXPECT_EQ(PdfInfo::pageSize(pdf), QString::fromLatin1(p.pdf));
        }
    }
}

TEST_F(PaperSize, APrintedDispatchComesOutOnThePaperOfTheSetting)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    QTemporaryDir dir;
    for (const Paper& p : kPapers) {
        SCOPED_TRACE(p.what);
        store(p.setting);
        // Three of the four rows have the width 11906 and so pass the same file name. Each PDF is
        // measured before the next row prints.
        const QStringList files = printedA4Dispatch(dir.filePath(QStringLiteral("ventas-%1.pdf").arg(p.width)), {1});
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(PdfInfo::pageSize(files.constFirst()), QString::fromLatin1(p.pdf));
    }
}

namespace {

// The editor panel as the page set-up command finds it: the two documents' tabs.
class TwoTabs : public IEditorPanel {
public:
    TwoTabs()
    {
        resume.Create();
        cover.Create();
        // The lookup keeps a pointer to this object, so the object must stay where it is while
        // registered. The destructor clears the lookup before the two tabs are destroyed.
        GEditorHost::setEditorPanelLookup([this] { return this; });
    }
    ~TwoTabs() override { GEditorHost::setEditorPanelLookup({}); }
    bool isShown() override { return true; }
    EditorTab* Editor() override { return &resume; }
    TxTextControl* ActiveTxText() override { return resume.TxText(); }
    // Type 0 is the resume; any other number gives the cover letter.
    TxTextControl* TxTextOf(int docType) override { return docType == 0 ? resume.TxText() : cover.TxText(); }

    EditorTab resume;
    EditorTab cover;
};

// The page set-up dialog answered with a paper, margins kept.
CPageSetupDisplayer pageSetUp(qint32 width, qint32 height)
{
    // The sizes are captured by value because the displayer runs the function after pageSetUp()
    // has returned. Margins are kept simply by not touching them in page.
    return CPageSetupDisplayer([=](CPageSetupDisplayer::Page& page, QWidget*) {
        page.width = width;
        page.height = height;
        return true;
    });
}

} // namespace

// Follows one choice of Letter through everything that should obey it, then lets the options
// control overrule it. The options control and the tabs exist before the choice is made, so they
// have to be told of it; the preview is built afterwards and has to read it.
TEST_F(PaperSize, LetterChosenInThePageSetUpIsThePaperOfThePreviewThePrintAndTheNextRun)
{
    const bool havePdfInfo = !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
    store(std::nullopt);
    TwoTabs editor;
    UPaperSize options;
    options.Create();
    ASSERT_TRUE(options.optOn()->isChecked()) << "the Spanish edition starts on A4";

    pageSetUp(GTxText::LetterWidth, GTxText::LetterHeight).exe();
    for (EditorTab* tab : {&editor.resume, &editor.cover})
        EXPECT_EQ(tab->TxText()->pageWidth(), GTxText::LetterWidth);
    EXPECT_EQ(stored(), 1);
    EXPECT_TRUE(options.optOff()->isChecked()) << "the options show the paper chosen in the page set-up";
    UPrintPreview preview;
    preview.load(kA4Resume);
    EXPECT_EQ(preview.TextControl()->pageWidth(), GTxText::LetterWidth);
    EXPECT_EQ(preview.TextControl()->pageHeight(), GTxText::LetterHeight);
    if (havePdfInfo) {
        QTemporaryDir dir;
        // Both documents are printed, one file for each target, and each asks for A4 in its own
        // RTF.
        const QStringList files = printedA4Dispatch(dir.filePath(QStringLiteral("Ventas.pdf")), {1, 2});
        ASSERT_EQ(files.size(), 2);
        for (const QString& pdf : files)
            EXPECT_EQ(PdfInfo::pageSize(pdf), QStringLiteral("612x792")) << pdf.toStdString();
    }

    // A restart reads the setting again from its file.
    registry.reload();
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(GPaperSize::Current(), GPaperSize::Letter);
    // Nothing is loaded here, so the width can only come from the setting.
    CTxText afterRestart;
    EXPECT_EQ(afterRestart.TextControl()->pageWidth(), GTxText::LetterWidth);

    // The options' choice is the last one: the editor's documents follow it.
    options.optOn()->click();
    EXPECT_EQ(stored(), 9);
    for (EditorTab* tab : {&editor.resume, &editor.cover})
        EXPECT_EQ(tab->TxText()->pageWidth(), GTxText::A4Width);
}

TEST_F(PaperSize, APageSetUpOnAnotherPaperLeavesTheSettingAlone)
{
    store(9);
    TwoTabs editor;
    // US Legal, either way round, is neither of the program's papers.
    pageSetUp(12240, 20160).exe();
    EXPECT_EQ(editor.resume.TxText()->pageHeight(), 20160);
    EXPECT_EQ(stored(), 9);
    // Letter turned on its side is still Letter.
    pageSetUp(GTxText::LetterHeight, GTxText::LetterWidth).exe();
    EXPECT_EQ(stored(), 1);
}
