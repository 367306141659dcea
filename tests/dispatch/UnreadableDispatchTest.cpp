#include "DispatchFixture.h"
#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestFiles.h"

#include "core/GCRC32.h"
#include "core/GString.h"
#include "dispatch/CDispatchesModel.h"
#include "model/dispatches/GDispatchFiles.h"
#include "services/GApp.h"
#include "shell/UResumeViewer.h"
#include "widgets/common/ResumeCombo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

// The name a stopped write leaves its new file under; claimed: the length the name promises.
QString newFileOf(const QString& path, const QByteArray& bytes, qsizetype claimed)
{
    return path + QStringLiteral(".~bm-") + QString::number(claimed) + QLatin1Char('-')
        + QStringLiteral("%1").arg(quint32(GCRC32::crc32OfBytes(bytes.left(claimed))), 8, 16, QLatin1Char('0'))
        + QStringLiteral("-QxPzAb");
}

// Every file under a folder, with its bytes.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(f.fileName(), TestFiles::read(f.absoluteFilePath()));
    return files;
}

class UnreadableDispatch : public DispatchTest {
protected:
    void SetUp() override
    {
        DispatchTest::SetUp();
        TestSupport::openedUrls().clear();
        // A whole dispatch, whose files the damaged ones start from.
        CDispatch made;
        made.Create(0, nullptr, nullptr, nullptr);
        made.onNewDispatchFinished(answerData(QStringLiteral("Bueno")));
        ASSERT_TRUE(QFileInfo(path(QStringLiteral("Bueno"), QStringLiteral(".ini"))).isFile());
        goodIni = TestFiles::read(path(QStringLiteral("Bueno"), QStringLiteral(".ini")));
        TestSupport::modalRequests().clear();
    }
    static QString path(const QString& name, const QString& suffix) { return filePath(name, suffix); }
    // A copy of the whole dispatch under another name.
    void copyGood(const QString& name)
    {
        QDir().mkpath(GApp::DispatchPath() + name);
        for (const char* suffix : {".ini", "_cv.rtf", "_cover.rtf"})
            ASSERT_TRUE(QFile::copy(path(QStringLiteral("Bueno"), QLatin1String(suffix)), path(name, QLatin1String(suffix))));
    }

    TempRegistry registry;
    OwnDataFolder data;
    QByteArray goodIni;
};

} // namespace

// Whatever became of a dispatch's ini, the dispatch is listed in both lists, and
// one that cannot be read is marked the same way in both; opening it says which
// one, why and where its files are, offers its documents and opens nothing in
// the program: the one open stays open, and not one byte of its files changes.
// Nothing read from garbage becomes a dispatch of another kind.
TEST_F(UnreadableDispatch, EachDamageOfTheIniIsListedToldAndKept)
{
    enum Damage { Missing, Empty, Garbage, CutBeforeKind, CutAfterKind, NoKind, NullKind, UnknownKind, NotANumber,
                  NoPermission, WholeFirstSaveLeft, CutFirstSaveLeft };
    struct Case {
        const char* what;
        Damage damage;
        GDispatchFiles::Problem problem; // after the start has dealt with what a stopped run left
        int reasonId;                    // the words told, 0 when it opens
    };
    using P = GDispatchFiles::Problem;
    const Case cases[] = {
        {"missing", Missing, P::Missing, 48650},
        {"empty", Empty, P::Damaged, 48652},
        {"garbage bytes", Garbage, P::Damaged, 48652},
        {"cut before its kind", CutBeforeKind, P::Damaged, 48652},
        {"cut after its kind", CutAfterKind, P::None, 0},
        {"no kind", NoKind, P::Damaged, 48652},
        {"the null dispatch's kind", NullKind, P::Damaged, 48652},
        {"a kind no dispatch has", UnknownKind, P::Damaged, 48652},
        {"a kind that is no number", NotANumber, P::Damaged, 48652},
        {"not readable", NoPermission, P::Unreadable, 48651},
        {"a whole first save left at its rename", WholeFirstSaveLeft, P::None, 0},
        {"a first save cut short", CutFirstSaveLeft, P::Missing, 48650},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.damage == NoPermission && geteuid() == 0)
            continue; // the superuser reads every file
        const QString name = QStringLiteral("Roto %1").arg(++n);
        copyGood(name);
        const QString ini = path(name, QStringLiteral(".ini"));
        const qsizetype kind = goodIni.indexOf("type=");
        ASSERT_GT(kind, 0);
        switch (c.damage) {
        case Missing: QFile::remove(ini); break;
        case Empty: TestFiles::write(ini, ""); break;
        case Garbage: TestFiles::write(ini, QByteArray::fromHex("89504e470d0a1a0a00fffe015b7f5d3dc3")); break;
        case CutBeforeKind: TestFiles::write(ini, goodIni.left(kind + 2)); break;
        case CutAfterKind: TestFiles::write(ini, goodIni.left(goodIni.indexOf('\n', kind) + 1)); break;
        case NoKind: TestFiles::write(ini, QByteArray(goodIni).replace("type=1", "")); break;
        case NullKind: TestFiles::write(ini, QByteArray(goodIni).replace("type=1", "type=4")); break;
        case UnknownKind: TestFiles::write(ini, QByteArray(goodIni).replace("type=1", "type=9")); break;
        case NotANumber: TestFiles::write(ini, QByteArray(goodIni).replace("type=1", "type=uno")); break;
        case NoPermission: QFile::setPermissions(ini, {}); break;
        case WholeFirstSaveLeft:
        case CutFirstSaveLeft:
            QFile::remove(ini);
            TestFiles::write(newFileOf(ini, goodIni, goodIni.size()),
                     c.damage == CutFirstSaveLeft ? goodIni.left(goodIni.size() / 2) : goodIni);
            break;
        }
        // The start deals with what a stopped run left; then the lists are read.
        GApp::clearLeftovers();
        const QMap<QString, QByteArray> before = filesUnder(GApp::DispatchPath() + name);
        EXPECT_EQ(GDispatchFiles::problem(GApp::DispatchPath(), name), c.problem);

        ResumeCombo combo;
        combo.setFolder(GApp::DispatchPath());
        const int at = combo.findText(name);
        ASSERT_GT(at, 0);
        EXPECT_EQ(combo.itemData(at, Qt::ToolTipRole).toString().isEmpty(), c.problem == P::None);
        UResumeViewer viewer;
        viewer.load(GApp::DispatchPath());
        EXPECT_TRUE(viewer.resumeNames().contains(name));

        CDispatchesModel model;
        model.Create(0, nullptr, nullptr, nullptr);
        ASSERT_TRUE(model.setActive(QStringLiteral("Bueno")));
        TestSupport::modalRequests().clear();
        TestSupport::setModalAnswer(6); // "Sí": open its documents
        const bool opened = model.setActive(name);
        TestSupport::setModalAnswer(0);
        EXPECT_EQ(opened, c.problem == P::None);
        if (opened) {
            EXPECT_EQ(model.Active()->DispatchType(), dtAnswerToPost);
            EXPECT_TRUE(TestSupport::modalRequests().empty());
            continue;
        }
        EXPECT_EQ(model.Active()->Name(), QStringLiteral("Bueno"));
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
        const QString told = TestSupport::modalRequests().back().text;
        EXPECT_TRUE(told.contains(QStringLiteral("«%1»").arg(name))) << told.toStdString();
        EXPECT_TRUE(told.contains(GString::rcString(c.reasonId).arg(name + QStringLiteral(".ini")))) << told.toStdString();
        EXPECT_TRUE(told.contains(GString::rcString(48655))) << told.toStdString();
        ASSERT_EQ(TestSupport::openedUrls().size(), 2u);
        EXPECT_EQ(TestSupport::openedUrls()[0].toLocalFile(), path(name, QStringLiteral("_cv.rtf")));
        EXPECT_EQ(TestSupport::openedUrls()[1].toLocalFile(), path(name, QStringLiteral("_cover.rtf")));
        TestSupport::openedUrls().clear();
        EXPECT_EQ(filesUnder(GApp::DispatchPath() + name), before);
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// A run stopped while it made a new dispatch leaves it in a hidden folder that no
// list shows. The next start puts a whole one in its place (a file stopped at its
// rename finished) and removes one that was not whole; each is told.
TEST_F(UnreadableDispatch, ANewDispatchAStoppedRunLeftIsFinishedOrRemovedAtStart)
{
    enum Left { AllWritten, IniAtItsRename, IniNotBegun, IniCutShort };
    struct Case {
        const char* what;
        Left left;
        bool completed;
    };
    const Case cases[] = {
        {"every file written", AllWritten, true},
        {"stopped at the ini's rename", IniAtItsRename, true},
        {"stopped before the ini", IniNotBegun, false},
        {"the ini's new file cut short", IniCutShort, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("Nuevo");
        const QString hidden = GApp::DispatchPath() + QStringLiteral(".~bm-new-AbCdEf/");
        QDir().mkpath(hidden + name);
        for (const char* suffix : {"_cv.rtf", "_cover.rtf"})
            ASSERT_TRUE(QFile::copy(path(QStringLiteral("Bueno"), QLatin1String(suffix)),
                                    hidden + name + QLatin1Char('/') + name + QLatin1String(suffix)));
        const QString ini = hidden + name + QLatin1Char('/') + name + QStringLiteral(".ini");
        if (c.left == AllWritten)
            TestFiles::write(ini, goodIni);
        if (c.left == IniAtItsRename)
            TestFiles::write(newFileOf(ini, goodIni, goodIni.size()), goodIni);
        if (c.left == IniCutShort)
            TestFiles::write(newFileOf(ini, goodIni, goodIni.size()), goodIni.left(10));

        ResumeCombo combo;
        combo.setFolder(GApp::DispatchPath());
        EXPECT_EQ(combo.names(), QStringList{QStringLiteral("Bueno")});

        TestSupport::modalRequests().clear();
        GApp::clearLeftovers();
        EXPECT_FALSE(QFileInfo::exists(hidden));
        EXPECT_EQ(GDispatchFiles::problem(GApp::DispatchPath(), name),
                  c.completed ? GDispatchFiles::Problem::None : GDispatchFiles::Problem::Missing);
        EXPECT_EQ(QFileInfo::exists(GApp::DispatchPath() + name), c.completed);
        combo.refresh();
        EXPECT_EQ(combo.names().contains(name), c.completed);
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
        EXPECT_EQ(TestSupport::modalRequests().back().text, GString::rcString(c.completed ? 48660 : 48661).arg(name));
        if (c.completed) {
            CDispatch opened;
            opened.Create(0, nullptr, nullptr, nullptr);
            EXPECT_TRUE(opened.OpenDispatch(name));
            EXPECT_EQ(opened.JobTitle(), QStringLiteral("Analista"));
            opened.CloseDispatch();
            QDir(GApp::DispatchPath() + name).removeRecursively();
        }
    }
}

// A new dispatch is whole the moment its folder has its name, and nothing hidden stays.
TEST_F(UnreadableDispatch, ANewDispatchAppearsWholeAndLeavesNothingBehind)
{
    EXPECT_EQ(QDir(GApp::DispatchPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Bueno")});
    EXPECT_EQ(filesUnder(GApp::DispatchPath() + QStringLiteral("Bueno")).keys(),
              (QStringList{QStringLiteral("Bueno.ini"), QStringLiteral("Bueno_cover.rtf"), QStringLiteral("Bueno_cv.rtf")}));
}
