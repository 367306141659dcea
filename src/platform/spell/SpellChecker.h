#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

// The spell-checking control: one main lexicon with the user's own word list
// beside it. A lexicon is named by its file ("spellUs.lex", "spellESP.lex"):
// a Hunspell pair <name>.aff/<name>.dic next to that path is used when present,
// otherwise the name is mapped to the installed system dictionary of its
// language. The user dictionary is a plain UTF-8 word list, one word a line.
class SpellChecker {
public:
    SpellChecker();
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // True when the main lexicon opened (a missing user dictionary is no
    // failure: it is made on the first added word). Closes what was open before.
    bool OpenDictionaries(const QString& mainLexicon, const QString& userDictionary);
    void CloseDictionaries();
    bool IsOpen() const { return m_speller != nullptr; }
    // True when the word is known. Without an open lexicon every word passes.
    bool CheckWord(const QString& word);
    // The suggestion with that index (from 0); "" when there is no more.
    QString Suggestion(const QString& word, int index);
    // Adds the word to the open lexicon and appends it to the user dictionary.
    // True when the user dictionary holds it afterwards.
    bool AddWord(const QString& word);

    // Whether a lexicon of that path can be opened (its own pair or the system's).
    static bool lexiconAvailable(const QString& mainLexicon);
    // The text with its e-mail and web addresses blanked out (same length, so the
    // positions of the other words stay): addresses are no words to spell.
    static QString withoutAddresses(const QString& text);

private:
    struct Files {
        QString aff;
        QString dic;
    };
    static Files resolve(const QString& mainLexicon);
    std::string encode(const QString& text) const;
    QString decode(const std::string& text) const;

    std::unique_ptr<Hunspell> m_speller;
    QString m_userDictionary;
    bool m_utf8 = true;
    QString m_suggestedWord;
    QStringList m_suggestions;
};
