#pragma once

#include "wizard/CLeafMistake.h"

#include <QStringList>
#include <memory>

class SpellService;

// Fails a text that holds words the dictionary of the advice's language does not
// know (with the user's own words), and builds a report of them with the
// dictionary's suggestions. Without dictionaries every text passes in silence.
// The dictionary is looked up on a thread of its own: inside a restricted box's
// check (GCheckContext) words not looked up yet leave the text unjudged, and the
// box is checked again once they have arrived; elsewhere the check waits for them.
class CSpellMistake : public CLeafMistake {
public:
    CSpellMistake();
    ~CSpellMistake() override;

    bool IsOk(const QString& text) override;
    void Report() override;

    bool DictionariesOpen() const { return m_opened; }
    // True while the last text waits for words being looked up.
    bool Pending() const { return m_pending; }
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

    SpellService* m_service = nullptr;
    std::shared_ptr<void> m_use;
    bool m_opened = false;
    bool m_pending = false;
    QStringList m_misspelled;
    QString m_report;
};
