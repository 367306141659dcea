// "Vista preliminar" and "Imprimir" from the editor show and print the texts as
// the editor holds them, saved or not, and write nothing; the preview starts on
// the tab in front.
#include "EditorFixture.h"
#include "ProgramOutput.h"
#include "WhenModalShows.h"

#include "controls/CNullAction.h"
#include "dispatch/CDispatchPrinter.h"
#include "editor/CPrintPreviewer.h"
#include "model/dispatches/GDispatchFiles.h"
#include "printing/CPrintInfo.h"
#include "printing/CPrintPreview.h"
#include "printing/UPrintPreview.h"
#include "services/GApp.h"
#include "services/GModalHook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// The editor panel as the commands see it: the two tabs, one of them in front.
class TwoTabPanel : public QWidget, public IEditorPanel {
public:
    explicit TwoTabPanel(CDispatchesModel* model)
    {
        auto* layout = new QVBoxLayout(this);
        for (EditorTab* tab : {resume, cover}) {
            tab->setDocType(tab == cover ? 1 : 0);
            layout->addWidget(tab);
            tab->displayThis(model);
        }
    }
    bool isShown() override { return true; }
    EditorTab* Editor() override { return front; }
    TxTextControl* ActiveTxText() override { return front->TxText(); }
    TxTextControl* TxTextOf(int docType) override { return (docType == 1 ? cover : resume)->TxText(); }
    EditorTab* resume = new EditorTab(this);
    EditorTab* cover = new EditorTab(this);
    EditorTab* front = resume;
};

void typeAtEnd(TxTextControl* control, const QString& text)
{
    control->moveCursor(QTextCursor::End);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(control, &press);
    }
}

// Every file of the dispatches' folder, with its contents.
QMap<QString, QByteArray> dispatchFiles()
{
    QMap<QString, QByteArray> files;
    QDirIterator it(GApp::DispatchPath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(path, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
    }
    return files;
}

} // namespace

class PreviewFromEditor : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // An edition of the test's own: its main window goes with the test.
        GVersionTesting::setCurrent(edition);
        // The windows open for real, answered as a person would.
        GModalHook::install(nullptr);
        panel = std::make_unique<TwoTabPanel>(model.get());
        GEditorHost::setEditorPanelLookup([this]() -> IEditorPanel* { return panel.get(); });
        openDispatch(QStringLiteral("Ventas"), rtf(QStringLiteral("Curr\\'edculo de Ana\\par Experiencia")),
                     rtf(QStringLiteral("Estimados se\\'f1ores:")));
        typeAtEnd(panel->resume->TxText(), QStringLiteral(" y una l\u00ednea sin guardar"));
        typeAtEnd(panel->cover->TxText(), QStringLiteral(" Les escribo hoy"));
        ASSERT_TRUE(panel->resume->isEdited());
        ASSERT_TRUE(panel->cover->isEdited());
        storedResume = model->Active()->ResumeAsRTF();
        storedCover = model->Active()->Cover();
        files = dispatchFiles();
        ASSERT_FALSE(files.isEmpty());
    }
    void TearDown() override
    {
        panel.reset();
        TestSupport::installModalRecorder();
        GVersionTesting::setCurrent(nullptr);
        EditorTest::TearDown();
    }
    // Nothing was written or handed over: the edits stay the editor's own.
    void expectNothingWritten()
    {
        EXPECT_EQ(dispatchFiles(), files);
        EXPECT_EQ(model->Active()->ResumeAsRTF(), storedResume);
        EXPECT_EQ(model->Active()->Cover(), storedCover);
        EXPECT_TRUE(panel->resume->isEdited());
        EXPECT_TRUE(panel->cover->isEdited());
        EXPECT_TRUE(panel->resume->TxText()->wholeText().contains(QStringLiteral("sin guardar")));
    }
    std::shared_ptr<SwitchedVersion> edition = std::make_shared<SwitchedVersion>();
    std::unique_ptr<TwoTabPanel> panel;
    QString storedResume, storedCover;
    QMap<QString, QByteArray> files;
};

TEST_F(PreviewFromEditor, ThePreviewShowsWhatTheEditorHoldsFromTheTabInFront)
{
    for (const int front : {0, 1}) {
        SCOPED_TRACE(front);
        panel->front = front == 1 ? panel->cover : panel->resume;
        CPrintPreviewer previewer([this] { return model->Active(); }, std::make_shared<CNullAction>());
        int shownTab = -1;
        QString resume, cover;
        TestSupport::whenModalShows([&](QDialog* shown) {
            auto* window = qobject_cast<CPrintPreview*>(shown);
            ASSERT_TRUE(window);
            shownTab = window->tabs()->currentIndex();
            resume = window->resumePreview()->TextControl()->wholeText();
            cover = window->coverLetterPreview()->TextControl()->wholeText();
            window->command(CPrintPreview::Exit)->trigger();
        });
        previewer.exe();
        EXPECT_EQ(shownTab, front);
        EXPECT_TRUE(resume.contains(QStringLiteral("Experiencia y una línea sin guardar"))) << resume.toStdString();
        EXPECT_TRUE(cover.contains(QStringLiteral("Estimados señores: Les escribo hoy"))) << cover.toStdString();
        expectNothingWritten();
    }
}

TEST_F(PreviewFromEditor, PrintingFromTheEditorPrintsWhatItHolds)
{
    QTemporaryDir out;
    CDispatchPrinter command([this] { return model->Active(); }, &CPrintPreviewer::editorTexts);
    command.Create(QVariant());
    TestSupport::whenModalShows([&](QDialog* shown) {
        auto* dialog = qobject_cast<CPrintInfo*>(shown);
        ASSERT_TRUE(dialog);
        dialog->labelBox()->setChecked(false);
        dialog->printerBox()->setCurrentIndex(dialog->printerBox()->count() - 1);
        dialog->pdfPathBox()->setText(out.filePath(QStringLiteral("Ventas.pdf")));
        dialog->printButton()->click();
    });
    // The print dialog opens for real; the message naming the files written is recorded.
    TestSupport::installModalRecorder();
    TestSupport::modalRequests().clear();
    command.exe();
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("CDispatchPrinter.FilesWritten"));
    QString printed;
    for (const QFileInfo& pdf : QDir(out.path()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        printed += ProgramOutput::of(QStringLiteral("pdftotext"), {pdf.filePath(), QStringLiteral("-")});
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(printed.contains(QStringLiteral("una línea sin guardar"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Les escribo hoy"))) << printed.toStdString();
    // The print date goes into the dispatch's data; its documents stay as stored.
    const QString root = GApp::DispatchPath();
    for (const QString& path : {GDispatchFiles::resumePath(root, QStringLiteral("Ventas")),
                                GDispatchFiles::coverPath(root, QStringLiteral("Ventas"))})
        EXPECT_EQ(dispatchFiles().value(path), files.value(path)) << path.toStdString();
    EXPECT_EQ(model->Active()->ResumeAsRTF(), storedResume);
    EXPECT_EQ(model->Active()->Cover(), storedCover);
    EXPECT_TRUE(panel->resume->isEdited());
}

// The documents lent to a print go back when it ends, but one the editor
// stored meanwhile (its autosave runs while the print lets events through) stays.
TEST_F(PreviewFromEditor, ADocumentStoredWhileLentStaysStored)
{
    CDispatch* dispatch = model->Active();
    {
        const auto [resume, cover] = CPrintPreviewer::editorTexts();
        const CDispatch::EditedDocuments shown(dispatch, resume, cover);
        EXPECT_TRUE(plain(dispatch->ResumeAsRTF()).contains(QStringLiteral("sin guardar")));
        EXPECT_TRUE(plain(dispatch->CoverAsRtf()).contains(QStringLiteral("Les escribo hoy")));
        panel->resume->save(QStringLiteral("Autoguardando..."));
    }
    EXPECT_TRUE(plain(dispatch->ResumeAsRTF()).contains(QStringLiteral("sin guardar")));
    EXPECT_EQ(dispatch->Cover(), storedCover);
    EXPECT_FALSE(panel->resume->isEdited());
    EXPECT_TRUE(panel->cover->isEdited());
}
