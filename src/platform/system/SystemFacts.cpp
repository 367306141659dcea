#include "platform/system/SystemFacts.h"

#include <QFile>
#include <QHash>

#include <langinfo.h>
#include <sys/socket.h>
#include <unistd.h>

namespace SystemFacts {

Memory memory()
{
    Memory m;
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return m;
    QHash<QString, qint64> kb;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0].endsWith(':'))
            kb.insert(QString::fromLatin1(parts[0].chopped(1)), parts[1].toLongLong());
    }
    auto bytes = [&](const char* key) { return kb.contains(QLatin1String(key)) ? kb.value(QLatin1String(key)) * 1024 : -1; };
    m.totalPhysical = bytes("MemTotal");
    m.availablePhysical = kb.contains(QStringLiteral("MemAvailable")) ? bytes("MemAvailable") : bytes("MemFree");
    m.totalVirtual = bytes("SwapTotal");
    m.availableVirtual = bytes("SwapFree");
    return m;
}

QString localeCodeset()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset ? QString::fromLatin1(codeset) : QString();
}

bool peerIsThisUser(qintptr socketDescriptor)
{
#ifdef SO_PEERCRED
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::geteuid();
#else
    Q_UNUSED(socketDescriptor);
    return true;
#endif
}

} // namespace SystemFacts
