/*
 * Runs a spelling pass over a text control. Create remembers the caret, fills the language list
 * and opens a dictionary; Start gathers the unknown words into m_pending. While a dictionary is
 * open, Change, Ignore and Add go on to showNext, which takes the next word, selects it in the
 * document and lists suggestions. m_pending follows the order of the text and m_searchPosition
 * marks where the next search begins, so the two must stay in step. An empty list ends the pass
 * through finish.
 */
#include "editor/CSpellChecker.h"

#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "editor/GDialogFrame.h"
#include "platform/spell/SpellChecker.h"
#include "wordproc/TxTextControl.h"
#include "services/GApp.h"
#include "services/GPlainBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr const char* kCSpellCheckerModule = "CSpellChecker";

void noDictionary()
{
    GPlainBox::show(QStringLiteral("CSpellChecker.noDictionary"), GPlainBox::Icon::Critical, GString::rcString(7902),
                    GString::rcString(7010));
}

bool hasLowerCase(const QString& word)
{
    for (const QChar c : word)
        if (c.isLower())
            return true;
    return false;
}
} // namespace

// buildPending and selectWord share this set, so they agree on where a word ends. The hyphen and
// the apostrophe are not in it: "well-known" and "don't" are checked whole.
const QString& CSpellChecker::separators()
{
    static const QString chars = QStringLiteral(" \t\r\n,;.:*+()[]{}<>/\\~_#|\u00B7=\u00AC\"\u00BF?\u00A1!");
    return chars;
}

CSpellChecker::CSpellChecker(QWidget* parent) : QDialog(parent), m_abcSpell(std::make_unique<SpellChecker>())
{
    setObjectName(QString::fromLatin1(kCSpellCheckerModule));
    QWidget* frame = GDialogFrame::install(this);
    setWindowTitle(GString::rcString(8738));
    m_lblWordNotFound = new QLabel(GString::rcString(8730), frame);
    m_txtWordNotFound = new QLineEdit(frame);
    m_txtWordNotFound->setReadOnly(true);
    QPalette red = m_txtWordNotFound->palette();
    red.setColor(QPalette::Text, QColor(200, 0, 0));
    m_txtWordNotFound->setPalette(red);
    m_lblChange = new QLabel(GString::rcString(8759), frame);
    m_txtChange = new QLineEdit(frame);
    m_lblSuggestion = new QLabel(GString::rcString(8731), frame);
    m_lstSuggestions = new QListWidget(frame);
    m_lblLanguage = new QLabel(GString::rcString(8736), frame);
    m_cboLanguage = new QComboBox(frame);
    m_cmdChange[0] = new QPushButton(GString::rcString(8732), frame);
    m_cmdChange[1] = new QPushButton(GString::rcString(8733), frame);
    m_cmdIgnore[0] = new QPushButton(GString::rcString(8734), frame);
    m_cmdIgnore[1] = new QPushButton(GString::rcString(8735), frame);
    m_cmdAdd = new QPushButton(GString::rcString(8739), frame);
    m_cmdStart = new QPushButton(GString::rcString(8757), frame);
    m_cmdStop = new QPushButton(GString::rcString(8737), frame);
    m_cmdStart->setDefault(true);
    m_lstSuggestions->setMinimumSize(240, 120);

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->addWidget(m_lblWordNotFound, 0, 0);
    grid->addWidget(m_txtWordNotFound, 1, 0);
    grid->addWidget(m_lblChange, 2, 0);
    grid->addWidget(m_txtChange, 3, 0);
    grid->addWidget(m_lblSuggestion, 4, 0);
    grid->addWidget(m_lstSuggestions, 5, 0, 3, 1);
    grid->addWidget(m_lblLanguage, 8, 0);
    grid->addWidget(m_cboLanguage, 9, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_cmdChange[0], m_cmdChange[1], m_cmdIgnore[0], m_cmdIgnore[1], m_cmdAdd})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_cmdStart);
    buttons->addWidget(m_cmdStop);
    grid->addLayout(buttons, 1, 1, 9, 1);

    connect(m_cmdStart, &QPushButton::clicked, this, [this] { Start(); });
    connect(m_cmdStop, &QPushButton::clicked, this, [this] { Stop(); });
    connect(m_cmdChange[0], &QPushButton::clicked, this, [this] { Change(0); });
    connect(m_cmdChange[1], &QPushButton::clicked, this, [this] { Change(1); });
    connect(m_cmdIgnore[0], &QPushButton::clicked, this, [this] { Ignore(0); });
    connect(m_cmdIgnore[1], &QPushButton::clicked, this, [this] { Ignore(1); });
    connect(m_cmdAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(m_lstSuggestions, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        guarded(kCSpellCheckerModule, "lstSuggestions_Click", [&] { m_txtChange->setText(item->text()); });
    });
    // activated fires on a user's choice and not on setCurrentText, so load() can set the entry
    // without opening the dictionary twice.
    connect(m_cboLanguage, qOverload<int>(&QComboBox::activated), this,
            [this] { chooseLanguage(m_cboLanguage->currentText()); });
}

CSpellChecker::~CSpellChecker()
{
    guardedRelease(kCSpellCheckerModule, "Form_Unload", [&] {
        m_abcSpell->CloseDictionaries();
        if (m_document) {
            QTextCursor c = m_document->textCursor();
            // An edit may have shortened the text since Create. characterCount includes the final
            // paragraph mark, so for "abc" it is 4 and the last valid caret position is 3.
            c.setPosition(std::min(m_startPosition, m_document->document()->characterCount() - 1));
            m_document->setTextCursor(c);
        }
    });
}

QPushButton* CSpellChecker::button(const QString& name) const
{
    if (name == QLatin1String("change")) return m_cmdChange[0];
    if (name == QLatin1String("changeAll")) return m_cmdChange[1];
    if (name == QLatin1String("ignore")) return m_cmdIgnore[0];
    if (name == QLatin1String("ignoreAll")) return m_cmdIgnore[1];
    if (name == QLatin1String("add")) return m_cmdAdd;
    if (name == QLatin1String("start")) return m_cmdStart;
    if (name == QLatin1String("stop")) return m_cmdStop;
    return nullptr;
}

QString CSpellChecker::wordNotFound() const { return m_txtWordNotFound->text(); }

void CSpellChecker::Create(TxTextControl* control)
{
    guarded(kCSpellCheckerModule, "Create", [&] {
        m_document = control;
        // Saved before load(), which moves the caret to 0.
        m_startPosition = control ? control->textCursor().position() : 0;
        for (int id : {8740, 8741}) {
            const CString entry(GString::rcString(id));
            m_languages.insert(entry.SubField(QStringLiteral("n")), entry.SubField(QStringLiteral("t")));
        }
        m_userFolder = GApp::LexPath();
        load();
    });
}

void CSpellChecker::load()
{
    enableButtons(false);
    m_lstSuggestions->setEnabled(false);
    m_cboLanguage->clear();
    // Languages whose lexicon is not found are left out. QMap iterates by key, so the list comes
    // sorted by name.
    for (auto it = m_languages.constBegin(); it != m_languages.constEnd(); ++it)
        if (SpellChecker::lexiconAvailable(GApp::Path() + QStringLiteral("lex/") + it.value()))
            m_cboLanguage->addItem(it.key());
    const QString defaultName =
        CString(GString::rcString(GApp::defaultSpellCheckerDictionaryId())).SubField(QStringLiteral("n"));
    if (openLanguage(defaultName))
        m_cboLanguage->setCurrentText(defaultName);
    m_searchPosition = 0;
    if (m_document) {
        QTextCursor c = m_document->textCursor();
        c.setPosition(0);
        m_document->setTextCursor(c);
    }
}

bool CSpellChecker::openLanguage(const QString& name)
{
    // An unknown name stops at the contains test. The result replaces m_dictionaryOpen, so a
    // failed switch also bars Start from checking. The same custom.dic is passed for every
    // language.
    m_dictionaryOpen = m_languages.contains(name)
        && m_abcSpell->OpenDictionaries(GApp::Path() + QStringLiteral("lex/") + m_languages.value(name),
                                        m_userFolder + QStringLiteral("custom.dic"));
    if (!m_dictionaryOpen)
        noDictionary();
    return m_dictionaryOpen;
}

void CSpellChecker::chooseLanguage(const QString& name)
{
    guarded(kCSpellCheckerModule, "cboLanguage_Click", [&] { openLanguage(name); });
}

void CSpellChecker::enableButtons(bool enabled)
{
    for (QPushButton* b : {m_cmdChange[0], m_cmdChange[1], m_cmdIgnore[0], m_cmdIgnore[1], m_cmdAdd})
        b->setEnabled(enabled);
}

void CSpellChecker::finish()
{
    // Hiding a QDialog ends its exec loop. The message takes the parent as its owner because the
    // dialog itself is no longer visible.
    hide();
    GPlainBox::show(QStringLiteral("CSpellChecker.finished"), GPlainBox::Icon::Information, GString::rcString(8700),
                    GString::rcString(8760), parentWidget());
}

void CSpellChecker::Start()
{
    guarded(kCSpellCheckerModule, "cmdStart_Click", [&] {
        enableButtons(true);
        if (m_document && !m_document->wholeText().isEmpty() && m_dictionaryOpen) {
            buildPending();
            showNext();
            // Disabled so that a second press cannot rebuild the list in the middle of a pass.
            m_cmdStart->setEnabled(false);
            m_cmdChange[0]->setDefault(true);
        } else {
            finish();
        }
    });
}

void CSpellChecker::Stop()
{
    guarded(kCSpellCheckerModule, "cmdStop_Click", [&] { hide(); });
}

// Splits the text at separators and keeps what the dictionary rejects, one entry per occurrence,
// in text order. "teh 3rd PDF teh" gives four words; "3rd" is dropped for its digit and "PDF" for
// its capitals, which leaves "teh" twice if the dictionary does not know it.
void CSpellChecker::buildPending()
{
    QStringList words;
    QString word;
    // E-mail and web addresses are spelt as their owners chose.
    const QString text = SpellChecker::withoutAddresses(m_document->wholeText());
    for (const QChar c : text) {
        if (separators().contains(c)) {
            words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word may have no separator after it and would be lost without this. Neighbouring
    // separators yield empty words, which the next loop drops.
    words << word;
    m_pending.clear();
    for (const QString& w : words) {
        if (w.isEmpty() || (w.at(0) >= QLatin1Char('0') && w.at(0) <= QLatin1Char('9')) || !hasLowerCase(w))
            continue;
        if (!m_abcSpell->CheckWord(w))
            m_pending << w;
    }
}

// Finds the word in matching case and accepts a hit when both its neighbours are boundaries;
// otherwise it goes on one character further. For "cat" in "concat cat" the hit at 3 fails because
// "n" precedes it, and the hit at 7 is accepted. m_document must not be null.
bool CSpellChecker::selectWord(const QString& word, int from)
{
    QTextDocument* doc = m_document->document();
    const int end = doc->characterCount() - 1;
    int position = from;
    while (position <= end) {
        QTextCursor c = m_document->textCursor();
        c.setPosition(std::min(position, end));
        m_document->setTextCursor(c);
        const int hit = m_document->find(word, -1, 16 | TxTextControl::FindMatchCase);
        if (hit < 0)
            return false;
        const auto isBoundary = [&](int at) {
            if (at < 0 || at >= end)
                return true;
            const QChar ch = doc->characterAt(at);
            return separators().contains(ch) || ch == QChar::ParagraphSeparator || ch.unicode() == 0xFDD0
                || ch.unicode() == 0xFDD1 || ch == QChar::LineSeparator || ch == QChar(0x2029);
        };
        if (isBoundary(hit - 1) && isBoundary(hit + int(word.size())))
            return true;
        position = hit + 1;
    }
    return false;
}

void CSpellChecker::showNext()
{
    m_lstSuggestions->setEnabled(true);
    if (m_pending.isEmpty()) {
        finish();
        return;
    }
    const QString word = m_pending.first();
    m_txtWordNotFound->setText(word);
    // If the word is not found, for example after a hand edit, the search position stays and the
    // word is offered all the same.
    if (selectWord(word, m_searchPosition))
        m_searchPosition = m_document->textCursor().selectionEnd();
    m_lstSuggestions->clear();
    for (int i = 0;; ++i) {
        const QString suggestion = m_abcSpell->Suggestion(word, i);
        if (suggestion.isEmpty())
            break;
        m_lstSuggestions->addItem(suggestion);
    }
    if (m_lstSuggestions->count() == 0) {
        // With no suggestion the word itself goes into the change box, and the notice in the list
        // is disabled so that a click cannot copy it there.
        m_txtChange->setText(word);
        m_lstSuggestions->addItem(GString::rcString(8758));
        m_lstSuggestions->setEnabled(false);
    } else {
        m_txtChange->setText(m_lstSuggestions->item(0)->text());
    }
    // The word on display is no longer in m_pending, so the list holds just what is still to come.
    m_pending.removeFirst();
}

void CSpellChecker::removePending(const QString& word)
{
    m_pending.removeAll(word);
}

void CSpellChecker::Change(int index)
{
    guarded(kCSpellCheckerModule, "cmdChange_Click", [&] {
        if (!m_dictionaryOpen) {
            noDictionary();
            return;
        }
        const QString word = m_txtWordNotFound->text();
        const QString replacement = m_txtChange->text();
        if (index == 0) {
            // Replaces when the selection is still the shown word; after another selection the
            // text is left alone and the pass moves on.
            if (m_document->selText() == word) {
                m_document->setSelText(replacement);
                m_searchPosition = m_document->textCursor().position();
            }
        } else {
            // Change all restarts at the top, so occurrences passed earlier are replaced too.
            // Searching resumes behind each replacement, which keeps a replacement that contains
            // the word from being changed again.
            removePending(word);
            int from = 0;
            while (selectWord(word, from)) {
                m_document->setSelText(replacement);
                // With "teh" at 5 to 8, "then" as its replacement and a search position of 8, from
                // becomes 9; the start 5 lies before 8, so the search position moves to 9, just
                // behind the new word.
                from = m_document->textCursor().position();
                // The caret of the word being shown moves with the text.
                if (from - int(replacement.size()) < m_searchPosition)
                    m_searchPosition += int(replacement.size() - word.size());
            }
        }
        showNext();
    });
}

void CSpellChecker::Ignore(int index)
{
    guarded(kCSpellCheckerModule, "cmdIgnore_Click", [&] {
        if (!m_dictionaryOpen) {
            noDictionary();
            return;
        }
        // Matching is exact, so ignoring all of "Teh" leaves "teh" pending.
        if (index == 1)
            removePending(m_txtWordNotFound->text());
        showNext();
    });
}

void CSpellChecker::Add()
{
    guarded(kCSpellCheckerModule, "cmdAdd_Click", [&] {
        const QString word = m_txtWordNotFound->text();
        m_abcSpell->AddWord(word);
        // The pending list was built before the word was known, so its further occurrences have to
        // be taken out.
        removePending(word);
        if (m_dictionaryOpen)
            showNext();
    });
}
