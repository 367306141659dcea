// The single-instance part of GApp: finding the running instance and handing
// the start over to it.
#include "services/GApp.h"

#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "core/registry/RegistryStore.h"
#include "model/dispatches/GDispatchFiles.h"
#include "services/CApplicationSingleton.h"
#include "services/GAppState.h"
#include "services/GPlainBox.h"
#include "services/GUrl.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

using namespace GAppState;

namespace {

bool sameLeftoverPath(const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); }

// What a file of the program holds, in the words a person knows it by ("tu
// Bitácora", "el currículo de «Ventas»"), and whether it is a document the person
// can open and compare.
std::pair<QString, bool> documentWords(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QFileInfo log(GApp::CareerLogPath());
    if (sameLeftoverPath(folder, log.absolutePath()) && file.completeBaseName() == log.completeBaseName())
        return {GString::rcString(48452), false};
    const QFileInfo labels(GApp::LabelsPath());
    if (sameLeftoverPath(folder, labels.absolutePath()) && file.completeBaseName() == labels.completeBaseName())
        return {GString::rcString(48453), false};
    if (sameLeftoverPath(path, GApp::LexPath() + QStringLiteral("custom.dic")))
        return {GString::rcString(48454), false};
    if (sameLeftoverPath(path, RegistryStore::filePath()))
        return {GString::rcString(48455), false};
    // A dispatch's files: "<name>/<name>_cv.rtf", "<name>_cover.rtf", "<name>.ini".
    const QString name = QFileInfo(folder).fileName();
    if (sameLeftoverPath(QFileInfo(folder).absolutePath(), GApp::DispatchPath())) {
        if (file.fileName() == name + QStringLiteral("_cv.rtf"))
            return {GString::rcString(48456).arg(name), true};
        if (file.fileName() == name + QStringLiteral("_cover.rtf"))
            return {GString::rcString(48457).arg(name), true};
        if (file.fileName() == name + QStringLiteral(".ini"))
            return {GString::rcString(48458).arg(name), false};
    }
    return {GString::rcString(48459).arg(file.fileName()), false};
}

// Told once at start: each copy kept, named by what it holds, its path whole on
// a line of its own, and what the person can do with it; then the folder (or
// folders) can be opened from the message.
void tellRecovered(const GSafeFile::Leftovers& found)
{
    QStringList items;
    QStringList folders;
    for (qsizetype i = 0; i < found.recovered.size(); ++i) {
        auto [words, document] = documentWords(found.documents.value(i));
        words[0] = words.at(0).toUpper();
        items << GString::rcString(48449).arg(words, GString::unbrokenPath(found.recovered[i]),
                                              GString::rcString(document ? 48460 : 48461));
        const QString folder = QFileInfo(found.recovered[i]).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    const QString text = GString::rcString(48448).arg(items.join(QStringLiteral("\n\n")),
                                                      GString::rcString(folders.size() == 1 ? 48462 : 48463));
    if (GPlainBox::askYesNo(QStringLiteral("GApp.clearLeftovers"), GPlainBox::Icon::Information,
                            GString::rcString(8700), text)
        != 6)
        return;
    for (const QString& folder : folders)
        GUrl::OpenOwnFolder(folder);
}

// Told once at start, one paragraph each: the new résumés a stopped run was
// making, and the copies it was saving to the person's own folders.
void tellUnfinished(const GDispatchFiles::Unfinished& dispatches, const GSafeFile::Recorded& copies)
{
    QStringList items;
    for (const QString& name : dispatches.completed)
        items << GString::rcString(48660).arg(name);
    for (const QString& name : dispatches.dropped)
        items << GString::rcString(48661).arg(name);
    for (const QString& path : copies.finished)
        items << GString::rcString(48662).arg(GString::unbrokenPath(QDir::toNativeSeparators(path)));
    for (const QString& path : copies.removed)
        items << GString::rcString(48663).arg(GString::unbrokenPath(QDir::toNativeSeparators(path)));
    if (!items.isEmpty())
        GPlainBox::show(QStringLiteral("GApp.unfinished"), GPlainBox::Icon::Information, GString::rcString(8700),
                        items.join(QStringLiteral("\n\n")));
}

} // namespace

namespace GApp {

QString instanceName()
{
    // Keyed by the data folder: a second start over the same files hands over
    // to the running program; one over other files (another HOME) runs alone.
    const QByteArray key = QDir::cleanPath(DataFolder()).toUtf8();
    return GString::stripAccent(productTitle()) + QLatin1Char('-')
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(12));
}

bool hasPrevInstance()
{
    return guarded("GApp", "hasPrevInstance", false, [] {
        State& s = state();
        if (!s.singleton) {
            // With the data, so that one program holds a data folder whatever the
            // runtime folder of each start.
            QString folder = s.instanceFolder;
            if (folder.isEmpty())
                folder = DataFolder();
            s.singleton = std::make_unique<CApplicationSingleton>(folder, instanceName());
        }
        return s.singleton->IsAnotherInstanceRunning();
    });
}

CApplicationSingleton* applicationSingleton() { return state().singleton.get(); }

GSafeFile::Leftovers clearLeftovers()
{
    return guarded("GApp", "clearLeftovers", GSafeFile::Leftovers(), [] {
        // The folders the program writes its own files in: the career log's and
        // its backup's, the label sheets', the user's words', the settings' and
        // each dispatch's.
        // New dispatches a stopped run was making: whole ones take their place, the rest go.
        const GDispatchFiles::Unfinished made = GDispatchFiles::finishLeftovers(DispatchPath());
        const GSafeFile::Recorded copies = GSafeFile::finishRecorded();
        QStringList folders;
        const auto add = [&](const QString& path) {
            const QString folder = QFileInfo(path).absolutePath();
            if (!folders.contains(folder))
                folders << folder;
        };
        for (const QString& path : {CareerLogPath(), LabelsPath(), LexPath() + QStringLiteral("custom.dic"),
                                    RegistryStore::filePath()})
            add(path);
        const QDir dispatches(DispatchPath());
        for (const QString& name : dispatches.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            add(dispatches.filePath(name) + QLatin1Char('/') + name);
        const GSafeFile::Leftovers found = GSafeFile::clearLeftovers(folders);
        tellUnfinished(made, copies);
        if (!found.recovered.isEmpty())
            tellRecovered(found);
        return found;
    });
}

void activatePrevInstance()
{
    guarded("GApp", "activatePrevInstance", [] {
        CApplicationSingleton* singleton = state().singleton.get();
        if (!singleton)
            return;
        if (!singleton->handOver()) {
            // The other program holds these files and cannot be reached: this one
            // must not write them as well.
            if (!singleton->IsAnotherInstanceRunning())
                return;
            GPlainBox::show(QStringLiteral("GApp.activatePrevInstance"), GPlainBox::Icon::Warning,
                            GString::rcString(8700), GString::rcString(48418).arg(QDir::toNativeSeparators(DataFolder())));
            std::fflush(nullptr);
            std::_Exit(0);
        }
        // Ends at once: nothing of this instance is saved and no window was shown.
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

} // namespace GApp
