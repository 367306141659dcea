#pragma once

#include "wizard/CLeafMistake.h"

#include <QHash>
#include <QStringList>
#include <memory>

class CSpell;
class SpellChecker;

// Fails a text that holds words the American-English dictionary does not know,
// and builds a report of them with the dictionary's suggestions. Without
// dictionaries every text passes in silence.
class CSpellMistake : public CLeafMistake {
public:
    CSpellMistake();
    ~CSpellMistake() override;

    bool IsOk(const QString& text) override;
    void Report() override;

    bool DictionariesOpen() const { return m_opened; }
    QStringList Misspelled() const { return m_misspelled; }
    QString ReportText() const { return m_report; }

protected:
    const char* className() const override { return "CSpellMistake"; }
    bool passes(const QString& text) override;

private:
    void cleanUpList(QStringList& words) const;
    void filterMisspelled(QStringList& words) const;
    QStringList getSuggestions(const QString& word) const;
    QString makeErrorReport() const;

    std::unique_ptr<CSpell> m_spell;
    SpellChecker* m_control = nullptr;
    bool m_opened = false;
    QStringList m_misspelled;
    QString m_report;
    // What the dictionary said of each word already seen: a text checked again after
    // a few keys asks the dictionary only about the words that changed.
    mutable QHash<QString, bool> m_known;
    mutable QHash<QString, QStringList> m_suggested;
};
