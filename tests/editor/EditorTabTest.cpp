#include "EditorFixture.h"

#include "core/GString.h"
#include "editor/CEditorPanelToolbarPresenter.h"
#include "wordproc/TxButtonBar.h"

#include <QKeyEvent>
#include <QLabel>
#include <functional>

class EditorTabs : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        GEditorHost::setStatusBarSink([this](const QString& text) { statusMessages << text; });
        GEditorHost::setTabRegistrar([this](EditorTab* tab) { registered << tab; });
        resume.setDocType(0);
        cover.setDocType(1);
        resume.displayThis(model.get());
        cover.displayThis(model.get());
    }

    static QString text(EditorTab& tab) { return tab.TxText()->wholeText().trimmed(); }
    static bool editable(EditorTab& tab) { return !tab.TxText()->isReadOnly() && tab.notice()->isHidden(); }

    EditorTab resume;
    EditorTab cover;
    QStringList statusMessages;
    QList<EditorTab*> registered;
};

TEST_F(EditorTabs, FollowTheOpeningChangeAndClosingOfADispatch)
{
    EXPECT_EQ(registered, (QList<EditorTab*>{&resume, &cover}));
    EXPECT_EQ(text(resume), QString());
    EXPECT_FALSE(editable(resume));

    openDispatch(QStringLiteral("Ventas Madrid"), rtf(QStringLiteral("Curr\\'edculum de Ana")),
                 rtf(QStringLiteral("Estimada se\\'f1ora:")));
    EXPECT_EQ(text(resume), QStringLiteral("Currículum de Ana"));
    EXPECT_EQ(text(cover), QStringLiteral("Estimada señora:"));
    // A document just opened has nothing to undo.
    EXPECT_EQ(resume.TxText()->undoKind(), 0);
    EXPECT_EQ(cover.TxText()->undoKind(), 0);
    EXPECT_TRUE(editable(resume));
    EXPECT_TRUE(editable(cover));

    // A change of one document reloads only its own tab.
    cover.TxText()->setWholeText(QStringLiteral("borrador sin guardar"));
    model->Active()->setResume(rtf(QStringLiteral("Curr\\'edculum nuevo")));
    EXPECT_EQ(text(resume), QStringLiteral("Currículum nuevo"));
    EXPECT_EQ(text(cover), QStringLiteral("borrador sin guardar"));
    resume.TxText()->setWholeText(QStringLiteral("otro borrador"));
    model->Active()->setCover(rtf(QStringLiteral("Carta nueva")));
    EXPECT_EQ(text(cover), QStringLiteral("Carta nueva"));
    EXPECT_EQ(text(resume), QStringLiteral("otro borrador"));

    model->closeIfOpenDispatch();
    EXPECT_EQ(text(resume), QString());
    EXPECT_EQ(text(cover), QString());
    EXPECT_FALSE(editable(resume));
    EXPECT_FALSE(editable(cover));
}

TEST_F(EditorTabs, WithNoDispatchOpenTypingIsRefusedAndTheTabSaysWhy)
{
    for (EditorTab* tab : {&resume, &cover}) {
        EXPECT_TRUE(tab->TxText()->isReadOnly());
        EXPECT_FALSE(tab->notice()->isHidden());
        EXPECT_FALSE(tab->txToolbar()->isEnabled());
        EXPECT_FALSE(tab->Toolbars()->isEnabled()) << "menus and toolbar wait for a dispatch";
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(tab->TxText(), &press);
        EXPECT_EQ(text(*tab), QString()) << tab->DocType();
    }
    EXPECT_TRUE(resume.notice()->text().contains(QStringLiteral("editar aquí tu currículo")));
    EXPECT_TRUE(cover.notice()->text().contains(QStringLiteral("carta de presentación")));

    openDispatch(QStringLiteral("Uno"), rtf(QStringLiteral("CV")), rtf(QStringLiteral("Carta")));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    resume.TxText()->setSelStart(0);
    QApplication::sendEvent(resume.TxText(), &press);
    EXPECT_EQ(text(resume), QStringLiteral("aCV"));
    EXPECT_TRUE(resume.Toolbars()->isEnabled());
    EXPECT_TRUE(cover.Toolbars()->isEnabled());
}

TEST_F(EditorTabs, SavingWritesBothDocumentsAndKeepsTheSelection)
{
    openDispatch(QStringLiteral("Ventas"), rtf(QStringLiteral("Experiencia en ventas")),
                 rtf(QStringLiteral("Me dirijo a ustedes")));
    struct Case {
        EditorTab* tab;
        const char* typed;
        int start;
        int length;
    };
    const Case cases[] = {{&resume, "Resumen: ", 3, 6}, {&cover, "Señores: ", 9, 2}};
    for (const Case& c : cases) {
        TxTextControl* t = c.tab->TxText();
        t->setSelStart(0);
        t->setSelText(QString::fromUtf8(c.typed));
        t->setSelStart(c.start);
        t->setSelLength(c.length);
        c.tab->save(QStringLiteral("Guardando datos, por favor, espere..."));
        EXPECT_EQ(t->selStart(), c.start) << c.tab->DocType();
        EXPECT_EQ(t->selLength(), c.length) << c.tab->DocType();
    }
    EXPECT_EQ(plain(model->Active()->Resume()), QStringLiteral("Resumen: Experiencia en ventas"));
    EXPECT_EQ(plain(model->Active()->CoverAsRtf()), QStringLiteral("Señores: Me dirijo a ustedes"));
    EXPECT_EQ(statusMessages.size(), 2);

    // Reopened from its folder, the dispatch shows what was saved.
    model->closeIfOpenDispatch();
    model->setActive(QStringLiteral("Ventas"));
    EXPECT_EQ(text(resume), QStringLiteral("Resumen: Experiencia en ventas"));
    EXPECT_EQ(text(cover), QStringLiteral("Señores: Me dirijo a ustedes"));
}

// Saving keeps the undo history, as word processors do: Ctrl+Z after a save
// takes the edit back, and the document is then changed again.
TEST_F(EditorTabs, UndoReachesBackPastASave)
{
    openDispatch(QStringLiteral("Ventas"), rtf(QStringLiteral("Experiencia en ventas")),
                 rtf(QStringLiteral("Me dirijo a ustedes")));
    struct Case {
        EditorTab* tab;
        const char* original;
        std::function<QString()> stored;
    };
    const Case cases[] = {
        {&resume, "Experiencia en ventas", [this] { return plain(model->Active()->Resume()); }},
        {&cover, "Me dirijo a ustedes", [this] { return plain(model->Active()->CoverAsRtf()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab->DocType());
        TxTextControl* t = c.tab->TxText();
        t->setSelStart(0);
        for (const QChar typed : QStringLiteral("Hoy ")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(typed));
            QApplication::sendEvent(t, &press);
        }
        EXPECT_TRUE(c.tab->isEdited());
        c.tab->save(QStringLiteral("Guardando datos, por favor, espere..."));
        EXPECT_EQ(c.stored(), QStringLiteral("Hoy ") + QLatin1String(c.original));
        EXPECT_FALSE(c.tab->isEdited());
        int pending = 0;
        emit model->queryPendingEdits(model.get(), pending);
        EXPECT_EQ(pending, 0);

        QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QApplication::sendEvent(t, &undo);
        EXPECT_EQ(text(*c.tab), QLatin1String(c.original));
        EXPECT_TRUE(c.tab->isEdited()) << "undoing past the save is a change";
        emit model->queryPendingEdits(model.get(), pending);
        EXPECT_EQ(pending, c.tab->DocType() == 1 ? CDispatch::unsavedCover : CDispatch::unsavedResume);
        c.tab->save(QStringLiteral("Guardando datos, por favor, espere..."));
        EXPECT_EQ(c.stored(), QLatin1String(c.original));
    }
}

TEST_F(EditorTabs, ABlankDocumentIsNeverSaved)
{
    openDispatch(QStringLiteral("Ventas"), rtf(QStringLiteral("CV de Ana")), rtf(QStringLiteral("Carta")));
    for (const char* blank : {"", " \t\r\n  "}) {
        resume.TxText()->setWholeText(QString::fromLatin1(blank));
        resume.save(QStringLiteral("Guardando datos, por favor, espere..."));
        EXPECT_EQ(plain(model->Active()->Resume()), QStringLiteral("CV de Ana")) << '"' << blank << '"';
    }
    EXPECT_TRUE(statusMessages.isEmpty());
}

// A résumé holding a picture the editor cannot draw says so once, as it opens,
// and a letter typed and saved keeps the picture's bytes; a document without
// one opens without the note.
TEST_F(EditorTabs, APictureNotDrawnIsToldOfAndKeptThroughASave)
{
    const QByteArray metafile("\x01\x00\x00\x00 EMF de Word", 15);
    const QString picture = QStringLiteral("{\\pict\\emfblip\\picw5080\\pich2540\\picwgoal2880\\pichgoal1440 %1}")
                                .arg(QString::fromLatin1(metafile.toHex()));
    openDispatch(QStringLiteral("Fotos"), rtf(QStringLiteral("Con foto ") + picture + QStringLiteral("\\par")),
                 rtf(QStringLiteral("Carta")));
    EXPECT_FALSE(resume.notice()->isHidden());
    EXPECT_EQ(resume.notice()->text(), GString::rcString(48721));
    EXPECT_TRUE(cover.notice()->isHidden());

    TxTextControl* t = resume.TxText();
    t->setSelStart(0);
    t->setSelText(QStringLiteral("X"));
    resume.save(QStringLiteral("Guardando"));
    const QString saved = model->Active()->Resume();
    EXPECT_TRUE(saved.contains(QString::fromLatin1(metafile.toHex()))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("{\\pict\\emfblip\\picw5080\\pich2540\\picwgoal2880\\pichgoal1440")));

    model->closeIfOpenDispatch();
    openDispatch(QStringLiteral("Sin fotos"), rtf(QStringLiteral("Sin foto")), rtf(QStringLiteral("Carta")));
    EXPECT_TRUE(resume.notice()->isHidden());
}
