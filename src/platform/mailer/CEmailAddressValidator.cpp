/*
 * Judges an address by its form and then by DNS, and reports through ValidationComplete instead of
 * a return value. validate() starts an MX query and a timer; an empty or denied answer starts a
 * second, NS query for the top level before the address is called invalid. The timer and both
 * queries end in one shared closure that lets just the first result out.
 */
#include "platform/mailer/CEmailAddressValidator.h"

#include "platform/mailer/CMailMessage.h"

#include <QDnsLookup>
#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

CEmailAddressValidator::CEmailAddressValidator(QObject* parent) : IEmailAddressValidator(parent) {}

bool CEmailAddressValidator::hasValidSyntax(const QString& address)
{
    // The usual form of the addresses people write: dot-separated atoms before
    // the "@", dot-separated labels of letters, digits and hyphens after it.
    static const QRegularExpression form(
        QStringLiteral("^[\\p{L}\\p{N}!#$%&'*+/=?^_`{|}~-]+(\\.[\\p{L}\\p{N}!#$%&'*+/=?^_`{|}~-]+)*"
                       "@([\\p{L}\\p{N}](?:[\\p{L}\\p{N}-]{0,61}[\\p{L}\\p{N}])?\\.)+\\p{L}{2,63}$"));
    // The index is also the length of the local part, so "@dominio.es" fails with 0 and a
    // 65-character name fails too.
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    return address.size() <= 254 && at >= 1 && at <= 64 && form.match(address).hasMatch();
}

void CEmailAddressValidator::validate(const QString& address)
{
    const QString given = address;
    const QString trimmed = address.trimmed();
    if (!hasValidSyntax(trimmed)) {
        // Answers from the event loop, so the signal comes after validate() has returned, as it
        // does for a lookup.
        QTimer::singleShot(0, this, [this, given] {
            emit ValidationComplete(given, Invalid,
                                    QStringLiteral("La dirección no tiene la forma nombre@dominio.es."));
        });
        return;
    }
    const QString domain = CMailMessage::domainOf(trimmed);
    auto* lookup = new QDnsLookup(QDnsLookup::MX, domain, this);
    if (!m_nameserver.isEmpty())
        lookup->setNameserver(QHostAddress(m_nameserver));
    auto* timer = new QTimer(lookup);
    timer->setSingleShot(true);
    // Shared by the copies of finish held in the different handlers, so a late timeout or reply
    // finds it set.
    auto done = std::make_shared<bool>(false);
    auto finish = [this, given, lookup, done](int result, const QString& detail) {
        if (*done)
            return;
        *done = true;
        // Also frees the timer and the probe, its children; deferred because this runs inside a
        // signal of one of them.
        lookup->deleteLater();
        emit ValidationComplete(given, result, detail);
    };
    connect(timer, &QTimer::timeout, this, [finish, domain] {
        finish(MayBeValid, QStringLiteral("El dominio «%1» no ha respondido a tiempo; quizá no hay conexión a "
                                          "Internet.").arg(domain));
    });
    const QString unchecked =
        QStringLiteral("No se ha podido consultar el dominio «%1»; quizá no hay conexión a Internet.").arg(domain);
    connect(lookup, &QDnsLookup::finished, this, [this, lookup, finish, domain, unchecked] {
        if (lookup->error() == QDnsLookup::NoError && !lookup->mailExchangeRecords().isEmpty()) {
            finish(Valid, QString());
        } else if (lookup->error() == QDnsLookup::NotFoundError
                   || (lookup->error() == QDnsLookup::NoError && lookup->mailExchangeRecords().isEmpty())) {
            // Without a network some resolvers deny every name. The answer
            // counts only when the same resolver knows the domain's top level.
            const QString topLevel = domain.section(QLatin1Char('.'), -1);
            // For "correo.dominio.es" this asks for the name servers of "es".
            auto* probe = new QDnsLookup(QDnsLookup::NS, topLevel, lookup);
            probe->setNameserver(lookup->nameserver());
            connect(probe, &QDnsLookup::finished, this, [probe, finish, domain, unchecked] {
                if (probe->error() == QDnsLookup::NoError && !probe->nameServerRecords().isEmpty())
                    finish(Invalid, QStringLiteral("El dominio «%1» no tiene ningún servidor de correo.").arg(domain));
                else
                    finish(MayBeValid, unchecked);
            });
            probe->lookup();
        } else {
            finish(MayBeValid, unchecked);
        }
    });
    // Started once, so the wait covers the MX query and the probe together.
    timer->start(m_timeoutMs);
    lookup->lookup();
}
