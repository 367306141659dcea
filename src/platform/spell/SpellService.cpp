#include "platform/spell/SpellService.h"

#include "platform/spell/SpellChecker.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <map>

// The service's thread: it owns the dictionaries, loaded at the first look-up.
class SpellWorker : public QObject {
public:
    SpellWorker(QString lexicon, QString userDictionary)
        : m_lexicon(std::move(lexicon)), m_userDictionary(std::move(userDictionary))
    {
    }

    QList<std::pair<QString, SpellService::Verdict>> lookUp(const QStringList& words)
    {
        if (!m_checker) {
            m_checker = std::make_unique<SpellChecker>();
            m_checker->OpenDictionaries(m_lexicon, m_userDictionary);
        }
        QList<std::pair<QString, SpellService::Verdict>> verdicts;
        for (const QString& word : words) {
            if (QThread::currentThread()->isInterruptionRequested())
                break;
            SpellService::Verdict verdict;
            verdict.known = m_checker->CheckWord(word);
            if (!verdict.known) {
                for (int i = 0;; ++i) {
                    const QString suggestion = m_checker->Suggestion(word, i);
                    if (suggestion.isEmpty())
                        break;
                    verdict.suggestions.append(suggestion);
                }
            }
            verdicts.append({word, verdict});
        }
        return verdicts;
    }

    void unload() { m_checker.reset(); }

private:
    QString m_lexicon;
    QString m_userDictionary;
    std::unique_ptr<SpellChecker> m_checker;
};

namespace {

// The verdicts kept before the memory starts again.
constexpr qsizetype kMostRemembered = 20000;

std::map<QString, std::unique_ptr<SpellService>>& services()
{
    static std::map<QString, std::unique_ptr<SpellService>> all;
    return all;
}

} // namespace

SpellService* SpellService::forLexicon(const QString& mainLexicon, const QString& userDictionary)
{
    auto& all = services();
    const QString key = mainLexicon + QLatin1Char('\n') + userDictionary;
    auto found = all.find(key);
    if (found == all.end()) {
        if (all.empty() && QCoreApplication::instance())
            qAddPostRoutine(&SpellService::releaseAll);
        found = all.emplace(key, std::unique_ptr<SpellService>(new SpellService(mainLexicon, userDictionary))).first;
    }
    return found->second.get();
}

void SpellService::releaseAll()
{
    services().clear();
}

SpellService::SpellService(const QString& mainLexicon, const QString& userDictionary)
    : m_lexicon(mainLexicon), m_userDictionary(userDictionary),
      m_available(SpellChecker::lexiconAvailable(mainLexicon))
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("spelling"));
    m_worker = new SpellWorker(mainLexicon, userDictionary);
    m_worker->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start(QThread::LowPriority);
}

SpellService::~SpellService()
{
    // A look-up under way ends after its word; the dictionaries go with the worker.
    m_thread->requestInterruption();
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

SpellService::Use SpellService::use()
{
    ++m_users;
    // A holder may outlive the service, which goes at the end of the run.
    return Use(new int(0), [self = QPointer<SpellService>(this)](void* token) {
        delete static_cast<int*>(token);
        if (self)
            self->release();
    });
}

void SpellService::release()
{
    if (--m_users > 0)
        return;
    ++m_generation;
    m_verdicts.clear();
    m_inFlight.clear();
    m_waiters.clear();
    SpellWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker] { worker->unload(); }, Qt::QueuedConnection);
}

const SpellService::Verdict* SpellService::verdict(const QString& word) const
{
    const auto found = m_verdicts.constFind(word);
    return found == m_verdicts.constEnd() ? nullptr : &found.value();
}

QStringList SpellService::lacking(const QStringList& words) const
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& word : words) {
        if (!m_verdicts.contains(word) && !seen.contains(word)) {
            seen.insert(word);
            result.append(word);
        }
    }
    return result;
}

void SpellService::lookUpLater(const QStringList& words, std::function<void()> done)
{
    if (m_verdicts.size() > kMostRemembered && m_inFlight.isEmpty())
        m_verdicts.clear();
    const QStringList missing = lacking(words);
    if (missing.isEmpty()) {
        if (done)
            done();
        return;
    }
    QStringList ask;
    for (const QString& word : missing) {
        if (!m_inFlight.contains(word)) {
            m_inFlight.insert(word);
            ask.append(word);
        }
    }
    m_waiters.push_back({QSet<QString>(missing.begin(), missing.end()), std::move(done)});
    if (ask.isEmpty())
        return;
    SpellWorker* worker = m_worker;
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        worker,
        [this, worker, ask, generation] {
            const auto verdicts = worker->lookUp(ask);
            // The service outlives its thread: it stops the thread before it goes.
            QMetaObject::invokeMethod(
                this, [this, generation, verdicts] { receive(generation, verdicts); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void SpellService::lookUpNow(const QStringList& words)
{
    const QStringList missing = lacking(words);
    if (missing.isEmpty())
        return;
    if (m_verdicts.size() > kMostRemembered && m_inFlight.isEmpty())
        m_verdicts.clear();
    SpellWorker* worker = m_worker;
    QList<std::pair<QString, Verdict>> verdicts;
    QMetaObject::invokeMethod(
        worker, [&verdicts, worker, &missing] { verdicts = worker->lookUp(missing); }, Qt::BlockingQueuedConnection);
    for (const auto& [word, verdict] : verdicts)
        m_verdicts.insert(word, verdict);
}

void SpellService::receive(int generation, const QList<std::pair<QString, Verdict>>& verdicts)
{
    if (generation != m_generation)
        return;
    for (const auto& [word, verdict] : verdicts) {
        m_verdicts.insert(word, verdict);
        m_inFlight.remove(word);
    }
    // Waiters whose words have all arrived are told, after the list is settled:
    // a waiter may ask for more words at once.
    std::vector<std::function<void()>> ready;
    for (auto it = m_waiters.begin(); it != m_waiters.end();) {
        for (const auto& [word, verdict] : verdicts)
            it->words.remove(word);
        if (it->words.isEmpty()) {
            ready.push_back(std::move(it->done));
            it = m_waiters.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& done : ready) {
        if (done)
            done();
    }
}
