#include "platform/secrets/CKeychainSecretStore.h"

#ifdef BM_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

#include <QEventLoop>
#include <QTimer>

namespace {

#ifdef BM_HAVE_KEYCHAIN
// Runs a job to its end (or the limit) and gives its error; the job is ours to delete.
QKeychain::Error runJob(QKeychain::Job& job, int waitMs)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished ? job.error() : QKeychain::OtherError;
}
#endif

} // namespace

CKeychainSecretStore::CKeychainSecretStore(QString service, int waitMs)
    : m_service(std::move(service)), m_waitMs(waitMs)
{
}

bool CKeychainSecretStore::isAvailable()
{
#ifdef BM_HAVE_KEYCHAIN
    if (!m_available) {
        // Asking for an entry that is not there tells whether a keyring answers at all.
        QKeychain::ReadPasswordJob job(m_service);
        job.setKey(QStringLiteral("availability-probe"));
        const QKeychain::Error error = runJob(job, m_waitMs);
        m_available = error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    }
    return *m_available;
#else
    return false;
#endif
}

std::optional<QString> CKeychainSecretStore::read(const QString& key)
{
#ifdef BM_HAVE_KEYCHAIN
    if (!isAvailable())
        return std::nullopt;
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    if (runJob(job, m_waitMs) != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
#else
    Q_UNUSED(key);
    return std::nullopt;
#endif
}

bool CKeychainSecretStore::write(const QString& key, const QString& secret)
{
#ifdef BM_HAVE_KEYCHAIN
    if (!isAvailable())
        return false;
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    return runJob(job, m_waitMs) == QKeychain::NoError;
#else
    Q_UNUSED(key);
    Q_UNUSED(secret);
    return false;
#endif
}

bool CKeychainSecretStore::remove(const QString& key)
{
#ifdef BM_HAVE_KEYCHAIN
    if (!isAvailable())
        return true;
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    const QKeychain::Error error = runJob(job, m_waitMs);
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
#else
    Q_UNUSED(key);
    return true;
#endif
}
