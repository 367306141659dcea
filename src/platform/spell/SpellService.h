#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class QThread;
class SpellWorker;

// A lexicon and the user's word list, shared by the writing checks and looked up
// on a thread of their own: loading a dictionary and finding suggestions take up
// to seconds, which the window must never wait for. The service keeps every
// verdict it has received; a check asks for the words it lacks and is told when
// they have arrived, or, where a caller must have the answer at once, waits.
// Used from the thread that made it (the user-interface thread).
class SpellService : public QObject {
    Q_OBJECT
public:
    struct Verdict {
        bool known = true;
        // For an unknown word, the lexicon's suggestions in its order.
        QStringList suggestions;
    };

    // The service of that lexicon and user dictionary, one for the run.
    static SpellService* forLexicon(const QString& mainLexicon, const QString& userDictionary);
    // Stops every service's thread (at the end of the run).
    static void releaseAll();
    ~SpellService() override;

    // While a holder lives, the dictionaries stay loaded; when the last one goes,
    // they and the verdicts are let go (the user's list may change meanwhile).
    using Use = std::shared_ptr<void>;
    Use use();

    // Whether the lexicon can be opened.
    bool available() const { return m_available; }
    // The verdict on a word; nullptr until it has been looked up.
    const Verdict* verdict(const QString& word) const;
    // Whether every word has a verdict.
    bool knowsAll(const QStringList& words) const { return lacking(words).isEmpty(); }
    // Looks up on the service's thread the words without a verdict; `done` runs
    // on this thread once they all have one (at once when none lacks one).
    void lookUpLater(const QStringList& words, std::function<void()> done);
    // The same, waiting for the answers.
    void lookUpNow(const QStringList& words);

private:
    SpellService(const QString& mainLexicon, const QString& userDictionary);
    QStringList lacking(const QStringList& words) const;
    void receive(int generation, const QList<std::pair<QString, Verdict>>& verdicts);
    void release();

    struct Waiter {
        QSet<QString> words;
        std::function<void()> done;
    };

    QString m_lexicon;
    QString m_userDictionary;
    bool m_available = false;
    QThread* m_thread = nullptr;
    SpellWorker* m_worker = nullptr;
    int m_users = 0;
    // Answers of an earlier generation (before the dictionaries were let go) are dropped.
    int m_generation = 0;
    QHash<QString, Verdict> m_verdicts;
    QSet<QString> m_inFlight;
    std::vector<Waiter> m_waiters;
};
