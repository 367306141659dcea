#include "model/careerdata/GVelmIsisDB.h"

#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// Kept to the very end of the run: never destroyed, so no database is released
// after the library's own tables have gone.
QHash<QString, std::shared_ptr<CVelmIsisDB>>& instances()
{
    static auto* map = new QHash<QString, std::shared_ptr<CVelmIsisDB>>;
    return *map;
}

std::shared_ptr<CVelmIsisDB> addDB(const QString& key)
{
    auto db = std::make_shared<CVelmIsisDB>();
    db->Create(key); // a failed opening is kept all the same: its reads give empty values
    instances().insert(key, db);
    return db;
}

} // namespace

namespace GVelmIsisDB {

QString canonicalPath(const QString& path)
{
    const QString mst = QStringLiteral(".mst");
    const QString name = path.endsWith(mst) ? path.left(path.size() - mst.size()) : path;
    const QFileInfo file(name + mst);
    if (file.exists())
        return file.canonicalFilePath();
    const QDir folder = file.absoluteDir();
    if (folder.exists())
        return folder.canonicalPath() + QLatin1Char('/') + file.fileName();
    return QDir::cleanPath(file.absoluteFilePath());
}

std::shared_ptr<CVelmIsisDB> Factory(const QString& path)
{
    return guarded("GVelmIsisDB", "Factory", std::shared_ptr<CVelmIsisDB>(), [&] {
        const QString key = canonicalPath(path);
        const auto it = instances().constFind(key);
        return it != instances().constEnd() ? *it : addDB(key);
    });
}

QString CrLfRepr(int n)
{
    switch (n) {
    case crlfCrLf:
        return QStringLiteral("\r\n");
    case crlfPar:
        return QStringLiteral("\\par ");
    case crlfBr:
        return QStringLiteral("<br>");
    case crlfBlank:
        return QStringLiteral(" ");
    default:
        return QString();
    }
}

QString translateCrLf(const QString& text, int from, int to)
{
    return guarded("GVelmIsisDB", "translateCrLf", QString(), [&] {
        if (to == crlfAsStored)
            return text;
        return QXUTIL::ReplaceString(text, CrLfRepr(from), CrLfRepr(to));
    });
}

} // namespace GVelmIsisDB
