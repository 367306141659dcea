#pragma once

#include "core/GVariant.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>

class CDispatch;
class CDispatchesModel;
class CEditorPanelToolbarPresenter;
class QLabel;
class QTimer;
class TxButtonBar;
class TxRuler;
class TxTextControl;

// One of the active dispatch's two documents in the editor: its command bars,
// the formatting bar, the ruler and the word processor, stacked top to bottom.
// It loads its document when a dispatch opens or the document changes, empties
// itself when a dispatch is made or closed, and writes the edited document back
// on request. With no dispatch open it is read-only and says why.
class EditorTab : public QWidget, public virtual IObject {
    Q_OBJECT
public:
    explicit EditorTab(QWidget* parent = nullptr);
    ~EditorTab() override;

    // Writes the edited document into the active dispatch; a blank document is never written.
    void save(const QString& sMessage);
    // Whether the document was changed since it was loaded or last written.
    bool isEdited() const { return m_edited; }
    // The document as it would be written into the dispatch (the résumé as RTF,
    // the letter in the word processor's own format) while it holds edits not
    // yet written; empty otherwise.
    QString editedText() const;

    // Binds the formatting bar and the ruler and prepares the word processor.
    void Create();
    // Follows the model, builds the command bars and registers with the main presenter;
    // shows the open dispatch's document.
    void displayThis(CDispatchesModel* model);

    int MousePointer() const { return m_mousePointer; }
    // 0 the default shape, 99 the MouseIcon.
    void setMousePointer(int value);
    QCursor MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QCursor& value) { m_mouseIcon = value; }
    qint32 DocType() const { return m_docType; }
    void setDocType(qint32 value) { m_docType = value; }
    // The container of the command bars.
    QWidget* Toolbars() const { return m_commandBarContainer; }
    TxTextControl* TxText() const { return m_txEdit; }
    TxButtonBar* txToolbar() const { return m_txToolbar; }
    TxRuler* txRuler() const { return m_txRuler; }
    CEditorPanelToolbarPresenter* presenter() const { return m_presenter; }
    // The line that says why the document cannot be edited, or that pictures it
    // holds are shown as frames; hidden otherwise.
    QLabel* notice() const { return m_notice; }
    CDispatchesModel* model() const;

private:
    void loadDocument();
    void loadResume();
    void loadCoverLetter();
    void clearDocument();
    // The dispatch's document changed: reloaded, unless it is the one this tab is saving.
    void documentChanged(void (EditorTab::*reload)());
    // Loads the document without counting it as the user's edit.
    void loadText(const QString& rtf);
    // The title and the file name the files made of the loaded document get.
    void nameDocument(const CDispatch& dispatch, bool cover);
    // Editable only while a dispatch is open.
    void updateEditable();
    // The dispatch is about to be written: hands over the edits it does not have yet.
    void handOverEdits();

    qint32 m_docType = 0;
    int m_mousePointer = 0;
    QCursor m_mouseIcon;
    QPointer<CDispatchesModel> m_model;
    CEditorPanelToolbarPresenter* m_presenter = nullptr;
    QWidget* m_commandBarContainer;
    TxButtonBar* m_txToolbar;
    TxRuler* m_txRuler;
    QLabel* m_notice;
    QWidget* m_editContainer;
    TxTextControl* m_txEdit;
    QTimer* m_autoSave;
    // Changes made by the user since the last load or write; loads themselves do not count.
    bool m_edited = false;
    bool m_loading = false;
    bool m_saving = false;
    bool m_unshownPictures = false;   // the document holds pictures not drawn here
    QList<QMetaObject::Connection> m_connections;
};
