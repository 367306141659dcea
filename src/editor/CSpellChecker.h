#pragma once

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SpellChecker;
class TxTextControl;

// The spelling dialog: walks through the document's words the dictionary does
// not know, one at a time, selects each in the document and offers
// suggestions, change, change all, ignore, ignore all and adding the word to
// the user's own dictionary.
class CSpellChecker : public QDialog {
    Q_OBJECT
public:
    explicit CSpellChecker(QWidget* parent = nullptr);
    // Closes the dictionaries and puts the document's caret back where it was.
    ~CSpellChecker() override;

    // Keeps the control and its caret, fills the language list and opens the default language.
    void Create(TxTextControl* control);

    // The buttons' handlers.
    void Start();
    void Stop();
    void Change(int index);
    void Ignore(int index);
    void Add();
    // Opens the language of that name.
    void chooseLanguage(const QString& name);

    bool dictionaryOpen() const { return m_dictionaryOpen; }
    QStringList pendingWords() const { return m_pending; }
    QString wordNotFound() const;
    QLineEdit* changeBox() const { return m_txtChange; }
    QListWidget* suggestions() const { return m_lstSuggestions; }
    QComboBox* languages() const { return m_cboLanguage; }
    QPushButton* button(const QString& name) const;

    // The characters that end a word.
    static const QString& separators();

private:
    void load();
    bool openLanguage(const QString& name);
    void buildPending();
    void showNext();
    void finish();
    // Selects the next whole-word occurrence from the position; False when there is none.
    bool selectWord(const QString& word, int from);
    void removePending(const QString& word);
    void enableButtons(bool enabled);

    QPointer<TxTextControl> m_document;
    int m_startPosition = 0;
    int m_searchPosition = 0;
    QMap<QString, QString> m_languages;
    QString m_userFolder;
    bool m_dictionaryOpen = false;
    QStringList m_pending;
    std::unique_ptr<SpellChecker> m_abcSpell;

    QLabel* m_lblWordNotFound;
    QLineEdit* m_txtWordNotFound;
    QLabel* m_lblChange;
    QLineEdit* m_txtChange;
    QLabel* m_lblSuggestion;
    QListWidget* m_lstSuggestions;
    QLabel* m_lblLanguage;
    QComboBox* m_cboLanguage;
    QPushButton* m_cmdChange[2];
    QPushButton* m_cmdIgnore[2];
    QPushButton* m_cmdAdd;
    QPushButton* m_cmdStart;
    QPushButton* m_cmdStop;
};
