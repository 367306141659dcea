// A dispatch's ini file from outside (a folder copied in, a file edited by
// hand): loaded, saved over itself and loaded again, nothing may change; a
// second save writes the same bytes.
#include "FuzzSupport.h"

#include "model/careerdata/CIsisPointers.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchIniPersister.h"
#include "dispatch/CEmailLogs.h"

#include <QApplication>

namespace {

QStringList valuesOf(CDispatch& d)
{
    return {QString::number(d.DispatchType()), d.CreateDate(),      d.PrintDate(),
            QString::number(d.LabelId()),      d.ReferenceCode(),   d.JobTitle(),
            d.CompanyName(),                   d.Address(),         d.ContactName(),
            d.ContactPosition(),               d.ThemeKey(),        d.EmailLogs()->IsisRepresentation(),
            d.DataSelection()->TextRepresentation()};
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
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    Q_UNUSED(app);

    const QString file = FuzzSupport::path(QStringLiteral("d.ini"));
    if (!FuzzSupport::writeFile(file, FuzzSupport::bytes(data, size)))
        return 0;
    CDispatchIniPersister persister;
    CDispatch first;
    first.Create(0, nullptr, nullptr, nullptr);
    persister.load(first, QStringLiteral("d"), file);
    const QStringList loaded = valuesOf(first);

    persister.save(first, QStringLiteral("d"), file);
    CDispatch second;
    second.Create(0, nullptr, nullptr, nullptr);
    persister.load(second, QStringLiteral("d"), file);
    FUZZ_CHECK(valuesOf(second) == loaded);

    const QByteArray saved = contents(file);
    persister.save(second, QStringLiteral("d"), file);
    FUZZ_CHECK(contents(file) == saved);
    return 0;
}
