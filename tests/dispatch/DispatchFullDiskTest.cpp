#include "DispatchFixture.h"
#include "SmallDisk.h"

#include "core/GSafeFile.h"
#include "core/CSet.h"
#include "core/GString.h"
#include "dispatch/INewDispatchController.h"
#include "printing/CPrintOutput.h"
#include "printing/EPrintTarget.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>

// A dispatch's files on a full disk: what was saved stays whole, a dispatch that
// cannot be made leaves nothing behind, and the person is told why.

namespace {

QString rtf(const QString& text) { return QStringLiteral("{\\rtf1\\ansi ") + text + QLatin1Char('}'); }

QString lastModalText()
{
    const auto& r = TestSupport::modalRequests();
    return r.empty() ? QString() : r.back().text;
}

} // namespace

using DispatchFullDisk = DispatchTest;

TEST_F(DispatchFullDisk, SavingOnAFullDiskKeepsTheSavedDocumentsAndTheEdits)
{
    SmallDisk disk(dispatchPath(), 512);
    SKIP_WITHOUT_SMALL_DISK(disk);
    CDispatch d;
    d.Create(0, nullptr, nullptr, nullptr);
    d.newTolvanterDispatch(QStringLiteral("Lleno"), rtf(QStringLiteral("Primera versión")));
    ASSERT_EQ(d.DispatchType(), dtTolvanter);
    const QByteArray cv = fileBytes(filePath(QStringLiteral("Lleno"), QStringLiteral("_cv.rtf")));
    const QByteArray ini = fileBytes(filePath(QStringLiteral("Lleno"), QStringLiteral(".ini")));
    disk.fill();
    TestSupport::modalRequests().clear();
    const QString edited = rtf(QString(100000, QLatin1Char('e')));
    d.setResume(edited);
    TestSupport::modalRequests().clear();
    EXPECT_FALSE(d.save());
    EXPECT_EQ(fileBytes(filePath(QStringLiteral("Lleno"), QStringLiteral("_cv.rtf"))), cv);
    EXPECT_EQ(fileBytes(filePath(QStringLiteral("Lleno"), QStringLiteral(".ini"))), ini);
    EXPECT_EQ(d.Resume(), edited);
    EXPECT_TRUE(d.HasUnsavedChanges());
    EXPECT_EQ(lastModalText(), GString::rcString(48410).arg(GString::rcString(48419), QStringLiteral("Lleno"),
                                                            GString::rcString(48400), GString::rcString(48404)));
    EXPECT_EQ(lastModalText().section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("No se ha podido guardar el currículo de «Lleno» porque no queda espacio libre en el disco."));
    EXPECT_TRUE(lastModalText().endsWith(QStringLiteral("Libera espacio en el disco y vuelve a pulsar «Guardar».")));
    // Room again: the same edits are saved.
    QFile::remove(disk.folder() + QStringLiteral("/.filler"));
    EXPECT_TRUE(d.save());
    EXPECT_EQ(fileBytes(filePath(QStringLiteral("Lleno"), QStringLiteral("_cv.rtf"))), edited.toUtf8());
}

TEST_F(DispatchFullDisk, ADispatchThatCannotBeWrittenIsNotMadeAtAll)
{
    SmallDisk disk(dispatchPath(), 512);
    SKIP_WITHOUT_SMALL_DISK(disk);
    disk.fill();
    CDispatch d;
    d.Create(0, nullptr, nullptr, nullptr);
    TestSupport::modalRequests().clear();
    d.newTolvanterDispatch(QStringLiteral("Nuevo"), rtf(QString(20000, QLatin1Char('n'))));
    EXPECT_EQ(d.DispatchType(), dtNone);
    EXPECT_FALSE(QFileInfo::exists(dispatchPath() + QStringLiteral("Nuevo")));
    EXPECT_EQ(lastModalText(),
              GString::rcString(48411).arg(QStringLiteral("Nuevo"), GString::rcString(48400), GString::rcString(48404)));
}

// Without a small file system to fill: the one safe-write helper fails as a full disk would.
TEST_F(DispatchFullDisk, AnInjectedWriteFailureKeepsEachFileOfTheDispatch)
{
    CDispatch d;
    d.Create(0, nullptr, nullptr, nullptr);
    d.newTolvanterDispatch(QStringLiteral("Carta"), rtf(QStringLiteral("Currículo")));
    for (const char* suffix : {".ini", "_cv.rtf", "_cover.rtf"}) {
        const QString path = filePath(QStringLiteral("Carta"), QString::fromLatin1(suffix));
        const QByteArray before = fileBytes(path);
        TestSupport::modalRequests().clear();
        GSafeFileTesting::failWhen([&](const QString& p) { return p == path; });
        d.setResume(rtf(QStringLiteral("Otra versión ") + QString::fromLatin1(suffix)));
        d.setCover(rtf(QStringLiteral("Otra carta ") + QString::fromLatin1(suffix)));
        d.setJobTitle(QStringLiteral("Puesto ") + QString::fromLatin1(suffix));
        EXPECT_FALSE(d.save()) << suffix;
        GSafeFileTesting::failWhen(nullptr);
        EXPECT_EQ(fileBytes(path), before) << suffix;
        EXPECT_TRUE(lastModalText().contains(GString::rcString(48400))) << suffix;
        EXPECT_TRUE(d.save()) << suffix;
    }
    // Made anew but never written: nothing of it stays.
    GSafeFileTesting::failWhen([](const QString& p) { return p.endsWith(QLatin1String("Otro.ini")); });
    d.newTolvanterDispatch(QStringLiteral("Otro"), rtf(QStringLiteral("x")));
    GSafeFileTesting::failWhen(nullptr);
    EXPECT_FALSE(QFileInfo::exists(dispatchPath() + QStringLiteral("Otro")));
}

TEST_F(DispatchFullDisk, ADocumentCutShortIsSaidToBeDamagedAndKeptAsItIs)
{
    {
        CDispatch d;
        d.Create(0, nullptr, nullptr, nullptr);
        d.newTolvanterDispatch(QStringLiteral("Roto"), rtf(QString(2000, QLatin1Char('r'))));
    }
    const QString cv = filePath(QStringLiteral("Roto"), QStringLiteral("_cv.rtf"));
    QByteArray cut = fileBytes(cv);
    cut.truncate(cut.size() / 2);
    {
        QFile f(cv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(cut);
    }
    TestSupport::modalRequests().clear();
    TestSupport::setModalAnswer(7);
    CDispatch d;
    d.Create(0, nullptr, nullptr, nullptr);
    EXPECT_TRUE(d.OpenDispatch(QStringLiteral("Roto")));
    TestSupport::setModalAnswer(0);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(lastModalText(), GString::rcString(48417).arg(GString::rcString(48419), QStringLiteral("Roto")));
    EXPECT_EQ(TestSupport::modalRequests().back().defaultAnswer, 7); // Enter remakes nothing
    EXPECT_EQ(fileBytes(cv), cut);
    EXPECT_FALSE(d.HasUnsavedChanges());
}

// What was done with a dispatch (printed, sent) is kept in its ini at once, not
// left as a change to save; when the ini cannot take it, it stays to be saved.
TEST_F(DispatchFullDisk, APrintOrASendIsKeptAtOnceOrLeftToSave)
{
    // Printing shows its progress over the main window: none here, rather than the edition's own.
    GNewDispatchWizard::setMainWindow([]() -> QWidget* { return nullptr; }, [](qint32) {});
    QTemporaryDir out;
    struct Case {
        const char* what;
        std::function<void(CDispatch&)> does;
        const char* kept;
    };
    const Case cases[] = {
        {"print",
         [&](CDispatch& d) {
             CSet resume;
             resume.Add(int(ptResumes));
             d.PrintDispatch(resume, CPrintOutput::pdfFile(out.filePath(QStringLiteral("a.pdf"))));
         },
         "\nprinted=2"},
        {"send",
         [](CDispatch& d) {
             d.m_rEmailView_SentEmail(QStringLiteral("ana@example.test"), QStringLiteral("rrhh@example.test"),
                                      QStringLiteral("Candidatura"), QString(), nullptr, false);
         },
         "\nsent=^rrrhh@example.test^d2"},
    };
    for (const Case& c : cases) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (full ? " on a full disk" : ""));
            const QString name = QString::fromLatin1(c.what) + (full ? QStringLiteral(" lleno") : QString());
            CDispatch d;
            d.Create(0, nullptr, nullptr, nullptr);
            d.onNewDispatchFinished(answerData(name));
            const QString ini = filePath(name, QStringLiteral(".ini"));
            const QByteArray before = fileBytes(ini);
            if (full)
                GSafeFileTesting::failWhen([&](const QString& p) { return p == ini; });
            c.does(d);
            GSafeFileTesting::failWhen(nullptr);
            EXPECT_EQ(d.HasUnsavedChanges(), full);
            if (full) {
                EXPECT_EQ(fileBytes(ini), before);
                EXPECT_TRUE(d.save());
            }
            EXPECT_TRUE(fileBytes(ini).contains(c.kept)) << fileBytes(ini).toStdString();
            EXPECT_FALSE(d.HasUnsavedChanges());
        }
    }
    GNewDispatchWizard::setMainWindow({}, {});
}
