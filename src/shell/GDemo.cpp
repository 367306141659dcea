/*
 * Builds the sample users from resources and writes their career logs to disk where none exist.
 * The keys 784 to 787 tie the steps together: they select a user's strings, its place in the
 * collection and its career log text. installCareerLogs takes the filled collection, derives each
 * master path, has loadCareerLogText parse the text into a database and then commits, which the
 * loader leaves to its caller.
 */
#include "shell/GDemo.h"

#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GVelmIsisDB.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GApp.h"
#include "shell/CDemoUser.h"
#include "shell/CDemoUsers.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace GDemo {

namespace {
constexpr int FirstKey = 784;
constexpr int LastKey = 787;
// Added to a key, the offsets give its string ids: 785 + 39416 = 40201 for the name and 785 +
// 39426 = 40211 for the path.
constexpr int NameOffset = 40200 - FirstKey;
constexpr int PathOffset = 40210 - FirstKey;
} // namespace

std::shared_ptr<CDemoUser> makeDemoUser(const QString& sPathToMst, const QString& sReport, const QString& sName)
{
    return guarded("GDemo", "makeDemoUser", std::shared_ptr<CDemoUser>(), [&] {
        auto user = std::make_shared<CDemoUser>();
        user->Create(sPathToMst, sReport, sName);
        return user;
    });
}

std::shared_ptr<CDemoUser> makeDemoUser(int key)
{
    return makeDemoUser(GString::rcString(key + PathOffset),
                        GString::rcFile(key, QStringLiteral("HYPERLABEL_CAPTIONS")),
                        GString::rcString(key + NameOffset));
}

std::shared_ptr<CDemoUsers> makeDemoUsers()
{
    auto users = std::make_shared<CDemoUsers>();
    for (int key = FirstKey; key <= LastKey; ++key)
        users->Add(makeDemoUser(key), QVariant(key));
    return users;
}

QString masterFilePath(const CDemoUser& user)
{
    // The two parts are joined without a separator, so one of them has to supply it; cleanPath
    // reduces a doubled one.
    return QDir::cleanPath(GApp::DataFolder() + user.PathToMst());
}

void loadCareerLogText(CVelmIsisDB& db, const QString& text)
{
    guarded("GDemo", "loadCareerLogText", [&] {
        QMap<int, QStringList> fields;
        // QMap sorts by tag, so this list remembers first appearance and the fields are written in
        // the order of the text.
        QList<int> order;
        for (const QString& raw : text.split(QLatin1Char('\n'))) {
            const QString line = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            // tab is -1 without a tab character and 0 when nothing stands before it, so tab < 1
            // skips both kinds of line.
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || tab < 1)
                continue;
            bool isTag = false;
            const int tag = line.left(tab).toInt(&isTag);
            if (!isTag || tag <= 0)
                continue;
            if (!fields.contains(tag))
                order.append(tag);
            // Repeated tags gather as occurrences of one field. Only the first tab separates;
            // later ones stay in the text.
            fields[tag].append(line.mid(tab + 1).replace(QStringLiteral("\\n"), QStringLiteral("\r\n")));
        }
        for (int tag : order) {
            CStringList list;
            for (const QString& occurrence : fields.value(tag))
                list.AddTail(occurrence);
            // Written once per tag with all its occurrences, because a write replaces the field
            // and separate writes would keep only the last.
            db.setFields(list, tag, true, CareerLogShelf::Stored);
        }
    });
}

int installCareerLogs(const CDemoUsers& users)
{
    return guarded("GDemo", "installCareerLogs", 0, [&] {
        int written = 0;
        for (int key = FirstKey; key <= LastKey; ++key) {
            const auto user = users.Item(QString::number(key));
            if (!user || user->PathToMst().isEmpty())
                continue;
            const QString path = masterFilePath(*user);
            // Tested before the database is opened, so an existing career log is neither changed
            // nor counted.
            if (QFileInfo::exists(path + QStringLiteral(".mst")))
                continue;
            const QString text = GString::rcFile(key, QStringLiteral("DEMO"));
            // mkpath also succeeds for a folder that is already there, so only an empty text or a
            // folder that cannot be made skips the user.
            if (text.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
                continue;
            const auto db = GVelmIsisDB::Factory(path);
            if (!db)
                continue;
            loadCareerLogText(*db, text);
            db->Commit();
            ++written;
        }
        return written;
    });
}

} // namespace GDemo
