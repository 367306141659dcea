#include "model/careerdata/GCareerLogConversion.h"

#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CException.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisLib.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString Mst = QStringLiteral(".mst");
const QString Xrf = QStringLiteral(".xrf");

[[noreturn]] void raiseStep(const QString& what, int result)
{
    raiseError(qAbs(result), QStringLiteral("convertToVelmIsis"), what + QString::number(result));
}

// Binds a master file in a space of its own and reads record 1 onto shelf 0;
// the space goes with the object. Nothing is ever written.
class CReader {
public:
    CReader() : m_app(IsisAppNew()), m_space(IsisSpaNew(m_app)) {}
    ~CReader()
    {
        if (m_app > 0)
            IsisAppDelete(m_app);
    }
    CReader(const CReader&) = delete;
    CReader& operator=(const CReader&) = delete;

    int space() const { return m_space; }
    int bind(const QString& name) { return IsisSpaMf(m_space, name); }
    int readFirst() { return IsisRecRead(m_space, CareerLogShelf::Stored, 1); }
    int fieldCount()
    {
        IsisLeader leader;
        return IsisRecLeaderMap(m_space, CareerLogShelf::Stored, leader);
    }

private:
    int m_app;
    int m_space;
};

// Record 1 of the older master file as ISO 2709 text in isoName + ".iso"; its
// number of fields.
int exportOldRecord(const QString& oldName, const QString& isoName)
{
    CReader old;
    int result = old.bind(oldName);
    if (result != 0)
        raiseStep(QStringLiteral("GIsis.IsisSpaMf returned "), result);
    result = old.readFirst();
    if (result != 0)
        raiseStep(QStringLiteral("GIsis.IsisRecRead(hSpace, 0, 1) returned "), result);
    result = IsisSpaIsoOut(old.space(), isoName);
    if (result != 0)
        raiseStep(QStringLiteral("GIsis.IsisSpaIsoOut(hSpace, 'out') returned "), result);
    result = IsisRecIsoWrite(old.space(), CareerLogShelf::Stored);
    if (result < 0)
        raiseStep(QStringLiteral("GIsis.IsisRecIsoWrite(hSpace, 0) returned "), result);
    return old.fieldCount();
}

// The number of fields of record 1 of a master file; below 0 when it cannot be read.
int committedFieldCount(const QString& name)
{
    CReader written;
    if (written.bind(name) != 0 || written.readFirst() != 0)
        return -1;
    return written.fieldCount();
}

void removePair(const QString& name)
{
    QFile::remove(name + Mst);
    QFile::remove(name + Xrf);
}

bool movePair(const QString& from, const QString& to)
{
    for (const QString& extension : {Mst, Xrf}) {
        if (QFileInfo::exists(from + extension) && !QFile::rename(from + extension, to + extension))
            return false;
    }
    return true;
}

// Puts the new master file in place of the target. The target is moved aside
// first, moved back when the new file cannot follow, and dropped once it has.
void replacePair(const QString& fresh, const QString& target)
{
    const QString aside = target + QStringLiteral("-before-conversion");
    removePair(aside);
    if (!movePair(target, aside))
        raiseError(75, QStringLiteral("convertToVelmIsis"),
                   QStringLiteral("The current career log could not be moved aside"));
    if (!movePair(fresh, target)) {
        removePair(target);
        movePair(aside, target);
        raiseError(75, QStringLiteral("convertToVelmIsis"),
                   QStringLiteral("The converted career log could not be put in place"));
    }
    removePair(aside);
}

} // namespace

namespace GCareerLogConversion {

bool holdsData(const QString& name)
{
    // A cross-reference file alone is half of a log: left alone, as a damaged one is.
    if (!QFileInfo::exists(name + Mst))
        return QFileInfo::exists(name + Xrf);
    CVelmIsisDB probe; // only its emptiness test is used, over what is read here
    const int bound = IsisSpaMf(probe.hSpace(), name);
    if (bound == IsisCode::NoMasterFile)
        return false;
    if (bound != 0)
        return true;
    const int read = IsisRecRead(probe.hSpace(), CareerLogShelf::Stored, 1);
    if (read == IsisCode::BadMfn || read == IsisCode::RecordAbsent)
        return false; // made but never committed
    return read != 0 || !probe.IsEmpty();
}

void convertInto(const QString& oldName, const QString& targetName)
{
    const QString iso = QFileInfo(targetName).absolutePath() + QStringLiteral("/out");
    const QString fresh = targetName + QStringLiteral("-converted");
    struct Cleanup {
        QString iso, fresh;
        ~Cleanup()
        {
            QFile::remove(iso + QStringLiteral(".iso"));
            removePair(fresh);
        }
    } cleanup{iso, fresh};
    removePair(fresh);

    const int fields = exportOldRecord(oldName, iso);
    {
        CVelmIsisDB db;
        db.loadFromIso(iso, fresh);
        db.Commit();
    }
    // The database reports its own failures and goes on; only a new file that
    // holds the whole record may take the target's place.
    if (committedFieldCount(fresh) != fields)
        raiseError(vbObjectError + 1, QStringLiteral("convertToVelmIsis"),
                   QStringLiteral("The converted career log does not hold the older record"));
    replacePair(fresh, targetName);
}

} // namespace GCareerLogConversion
