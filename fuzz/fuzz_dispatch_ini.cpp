// A dispatch's ini file from outside (a folder copied in, a file edited by
// hand): loaded, saved over itself and loaded again, nothing may change; a
// second save writes the same bytes.
#include "FuzzSupport.h"

#include "model/careerdata/CIsisPointers.h"
#include "model/dispatches/CDispatchIniPersister.h"
#include "model/dispatches/CDispatchRecord.h"
#include "model/dispatches/CEmailLogs.h"

#include <QGuiApplication>

namespace {

// The record as a dispatch holds it once opened: the e-mail log and the
// selection pass through their own classes.
void normalise(CDispatchRecord& r)
{
    CEmailLogs logs;
    logs.LoadFromIsisRepresentation(r.emailLog);
    r.emailLog = logs.IsisRepresentation();
    CIsisPointers selection;
    selection.FromTextRepresentation(r.dataSelection);
    r.dataSelection = selection.TextRepresentation();
}

QStringList valuesOf(const CDispatchRecord& r)
{
    const auto text = [](const std::optional<QString>& t) { return t.value_or(QString()); };
    QStringList companies;
    for (const auto& c : r.companies)
        companies << QString::number(c.mfn) + QLatin1Char('=') + c.name;
    return {QString::number(r.type),     text(r.createDate),   text(r.printDate),
            QString::number(r.labelId),  text(r.referenceCode), text(r.jobTitle),
            text(r.companyName),         text(r.address),      text(r.contactName),
            text(r.contactPosition),     text(r.themeKey),     r.emailLog,
            r.dataSelection,             companies.join(u'|'), QString::number(r.currentCompany)};
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_dispatch_ini";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);

    const QString file = FuzzSupport::path(QStringLiteral("d.ini"));
    if (!FuzzSupport::writeFile(file, FuzzSupport::bytes(data, size)))
        return 0;
    CDispatchIniPersister persister;
    CDispatchRecord first;
    persister.load(first, QStringLiteral("d"), file);
    normalise(first);
    const QStringList loaded = valuesOf(first);

    persister.save(first, file);
    CDispatchRecord second;
    persister.load(second, QStringLiteral("d"), file);
    normalise(second);
    FUZZ_CHECK(valuesOf(second) == loaded);

    const QByteArray saved = contents(file);
    persister.save(second, file);
    FUZZ_CHECK(contents(file) == saved);
    return 0;
}
