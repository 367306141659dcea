#include "DispatchFixture.h"

#include "model/careerdata/CIsisPointers.h"
#include "core/CDateEx.h"
#include "model/dispatches/CEmailLog.h"
#include "model/dispatches/CEmailLogs.h"
#include "dispatch/IAddressList.h"
#include "TestFiles.h"


namespace {

std::unique_ptr<CDispatch> newDispatch()
{
    auto d = std::make_unique<CDispatch>();
    d->Create(0, nullptr, nullptr, nullptr);
    return d;
}

QByteArray crlf(QByteArray text) { return text.replace("\n", "\r\n"); }

} // namespace

using DispatchStorage = DispatchTest;

TEST_F(DispatchStorage, NewAnswerDispatchWritesItsFolderAndIniInOrder)
{
    auto d = newDispatch();
    d->onNewDispatchFinished(answerData(QStringLiteral("Acme")));
    ASSERT_EQ(d->Name(), QStringLiteral("Acme"));
    for (const char* suffix : {".ini", "_cv.rtf", "_cover.rtf"})
        EXPECT_TRUE(QFile::exists(filePath(QStringLiteral("Acme"), QLatin1String(suffix)))) << suffix;
    const QByteArray expected = "[meta]\nversion=1\nlocale=ES\n"
                                "[main]\ntype=1\n"
                                "[dates]\ncreated=" + CDateEx().ISODateFormat().toUtf8() + "\n"
                                "[mailingLabels]\nid=3\n"
                                "[jobOffer]\nrefCode=R-17\njobTitle=Analista\n"
                                "companyName=Acme O'Brien & Hijos\naddress=Calle Mayor 1\\par 28013 Madrid\n"
                                "contactName=Laura G\xc3\xb3mez\ncontactPosition=Directora\n"
                                "postedIn=El Pa\xc3\xads\ngreeting=Estimada Sra. G\xc3\xb3mez:\n"
                                "[documentFormat]\ntheme=27n541\n";
    EXPECT_EQ(fileBytes(filePath(QStringLiteral("Acme"), QStringLiteral(".ini"))), crlf(expected));
}

TEST_F(DispatchStorage, ResavingKeepsTheFirstOrderAndWritesOpenedTextsEvenWhenEmpty)
{
    {
        auto d = newDispatch();
        CNewDispatchData data = answerData(QStringLiteral("Acme"));
        data.DispatchType = dtDirectSolicitation; // no job title nor reference code
        d->onNewDispatchFinished(data);
        d->setPrintDate(QStringLiteral("20240102"));
        d->AddEmailLog(QStringLiteral("rrhh@acme.es"), nullptr);
        d->EmailLogs()->Item(1)->When()->newIsoDate(QStringLiteral("20240103"));
        d->DataSelection()->Add(10, 1);
        d->DataSelection()->Add(52, 2);
        ASSERT_TRUE(d->save());
        ASSERT_TRUE(d->save());
    }
    const QString ini = filePath(QStringLiteral("Acme"), QStringLiteral(".ini"));
    const QByteArray created = CDateEx().ISODateFormat().toUtf8();
    const QByteArray afterCreation = "[meta]\nversion=1\nlocale=ES\n[main]\ntype=2\n"
                                     "[dates]\ncreated=" + created + "\nprinted=20240102\n"
                                     "[mailingLabels]\nid=3\n"
                                     "[jobOffer]\ncompanyName=Acme O'Brien & Hijos\n"
                                     "address=Calle Mayor 1\\par 28013 Madrid\n"
                                     "contactName=Laura G\xc3\xb3mez\ncontactPosition=Directora\n"
                                     "greeting=Estimada Sra. G\xc3\xb3mez:\n"
                                     "[documentFormat]\ntheme=27n541\ndataSelection=10:1,52:2,\n"
                                     "[emailRecipients]\nsent=^rrrhh@acme.es^d20240103,\n";
    EXPECT_EQ(fileBytes(ini), crlf(afterCreation));

    // Opened, every text read counts as set: the missing job title and reference
    // code come back as "key=" at the end of their section, the rest stays in place;
    // where the offer was published, which older files lack too, stays unset.
    auto d = newDispatch();
    ASSERT_TRUE(d->OpenDispatch(QStringLiteral("Acme")));
    EXPECT_EQ(d->DataSelection()->TextRepresentation(), QStringLiteral("10:1,52:2,"));
    d->setCompanyName(QStringLiteral("Acme Ibérica"));
    ASSERT_TRUE(d->save());
    ASSERT_TRUE(d->save());
    const QByteArray afterReopen = "[meta]\nversion=1\nlocale=ES\n[main]\ntype=2\n"
                                   "[dates]\ncreated=" + created + "\nprinted=20240102\n"
                                   "[mailingLabels]\nid=3\n"
                                   "[jobOffer]\ncompanyName=Acme Ib\xc3\xa9rica\n"
                                   "address=Calle Mayor 1\\par 28013 Madrid\n"
                                   "contactName=Laura G\xc3\xb3mez\ncontactPosition=Directora\n"
                                   "greeting=Estimada Sra. G\xc3\xb3mez:\n"
                                   "refCode=\njobTitle=\n"
                                   "[documentFormat]\ntheme=27n541\ndataSelection=10:1,52:2,\n"
                                   "[emailRecipients]\nsent=^rrrhh@acme.es^d20240103,\n";
    EXPECT_EQ(fileBytes(ini), crlf(afterReopen));
}

TEST_F(DispatchStorage, ReopeningGivesEqualDocumentsFieldsAndData)
{
    auto made = newDispatch();
    made->onNewDispatchFinished(answerData(QStringLiteral("Acme")));
    const QMap<int, QList<int>> madeIds = made->FieldIds();
    EXPECT_EQ(madeIds.value(3).size(), 2);
    for (int n : {0, 1, 2})
        EXPECT_EQ(madeIds.value(n).size(), 1) << n;

    auto opened = newDispatch();
    ASSERT_TRUE(opened->OpenDispatch(QStringLiteral("Acme")));
    EXPECT_EQ(opened->Resume(), made->Resume());
    EXPECT_EQ(opened->Cover(), made->Cover());
    EXPECT_EQ(opened->CoverAsRtf(), made->CoverAsRtf());
    for (int n = 0; n <= 3; ++n)
        EXPECT_EQ(opened->FieldIds().value(n).size(), madeIds.value(n).size()) << n;
    EXPECT_EQ(opened->DispatchType(), dtAnswerToPost);
    EXPECT_EQ(opened->JobTitle(), QStringLiteral("Analista"));
    EXPECT_EQ(opened->ReferenceCode(), QStringLiteral("R-17"));
    EXPECT_EQ(opened->CompanyName(), QStringLiteral("Acme O'Brien & Hijos"));
    EXPECT_EQ(opened->ContactName(), QStringLiteral("Laura Gómez"));
    EXPECT_EQ(opened->Address(), QStringLiteral("Calle Mayor 1\\par 28013 Madrid"));
    EXPECT_EQ(opened->LabelId(), 3);
    EXPECT_EQ(opened->ThemeKey(), QStringLiteral("27n541"));
    EXPECT_TRUE(opened->ThemeName().isEmpty());
    EXPECT_TRUE(opened->HasValidDispatch());
    EXPECT_FALSE(opened->IsDirty());
}

// (An ini that names no kind holds no dispatch: UnreadableDispatch tells it.)
TEST_F(DispatchStorage, OlderFilesWithEscapedRecipientTextsAndNoLabelsStillRead)
{
    QDir().mkpath(dispatchPath() + QStringLiteral("Old"));
    QFile ini(filePath(QStringLiteral("Old"), QStringLiteral(".ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[main]\r\ntype=0\r\n[jobOffer]\r\ncompanyName=O\x1b" "Brien \x1eUno\r\n");
    ini.close();
    auto d = newDispatch();
    ASSERT_TRUE(d->OpenDispatch(QStringLiteral("Old")));
    EXPECT_EQ(d->DispatchType(), dtDatabase);
    EXPECT_EQ(d->LabelId(), 0);
    EXPECT_EQ(d->CompanyName(), QStringLiteral("O'Brien #Uno"));
    EXPECT_TRUE(d->Resume().isEmpty());
}

TEST_F(DispatchStorage, MergeFieldsAreFoundAgainByTheirTextsAndAChangedOneIsDropped)
{
    auto made = newDispatch();
    made->onNewDispatchFinished(answerData(QStringLiteral("Acme")));
    // The user overwrote the company-name field's text in the editor.
    QString cover = made->Cover();
    cover.replace(QStringLiteral("[@company_name]"), QStringLiteral("Acme"));
    made->setCover(cover);

    auto opened = newDispatch();
    ASSERT_TRUE(opened->OpenDispatch(QStringLiteral("Acme")));
    EXPECT_TRUE(opened->FieldIds().value(0).isEmpty());
    EXPECT_EQ(opened->FieldIds().value(3).size(), 2);
    EXPECT_EQ(opened->FieldIds().value(1).size(), 1);
}

TEST_F(DispatchStorage, ALetterWithoutPlaceholdersGetsFourEmptySetsAndStaysAsItWas)
{
    auto d = newDispatch();
    CNewDispatchData data = answerData(QStringLiteral("Plain"));
    data.Cover = QStringLiteral("{\\rtf1\\ansi Estimada Sra. G\\'f3mez:\\par Gracias.}");
    d->onNewDispatchFinished(data);
    for (int n = 0; n <= 3; ++n)
        EXPECT_TRUE(d->FieldIds().value(n).isEmpty()) << n;
    EXPECT_EQ(plain(d->CoverAsRtf()), plain(data.Cover));
    EXPECT_EQ(plain(QString::fromUtf8(fileBytes(filePath(QStringLiteral("Plain"), QStringLiteral("_cover.rtf"))))),
              QStringLiteral("Estimada Sra. Gómez:\r\nGracias."));
}

TEST_F(DispatchStorage, AFolderThatCannotBeMadeStopsTheCreation)
{
    QDir().mkpath(dispatchPath() + QStringLiteral("Taken"));
    auto d = newDispatch();
    int created = 0;
    QObject::connect(d.get(), &CDispatch::Created, [&] { ++created; });
    d->onNewDispatchFinished(answerData(QStringLiteral("Taken")));
    EXPECT_EQ(d->DispatchType(), dtNone);
    EXPECT_TRUE(d->Name().isEmpty());
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(QDir(dispatchPath() + QStringLiteral("Taken")).isEmpty());
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_TRUE(TestSupport::modalRequests().back().text.startsWith(QStringLiteral("La carpeta Taken no existe.\n")));
}

TEST_F(DispatchStorage, AFailedDocumentWriteKeepsTheDispatchDirtyAndTellsTheUser)
{
    auto d = newDispatch();
    d->onNewDispatchFinished(answerData(QStringLiteral("Acme")));
    d->setIsDirty(false);
    TestSupport::modalRequests().clear();
    // A folder where the résumé file should be: the file cannot be replaced.
    const QString cv = filePath(QStringLiteral("Acme"), QStringLiteral("_cv.rtf"));
    QFile::remove(cv);
    QDir().mkpath(cv);
    EXPECT_FALSE(d->save());
    EXPECT_TRUE(d->IsDirty());
    ASSERT_FALSE(TestSupport::modalRequests().empty());
    EXPECT_TRUE(TestSupport::modalRequests().back().text.contains(QStringLiteral("«Acme»")));
}

TEST_F(DispatchStorage, SaveAsKeepsTheOldFolderAndRefusesATakenName)
{
    auto d = newDispatch();
    d->onNewDispatchFinished(answerData(QStringLiteral("Acme")));
    auto other = newDispatch();
    other->onNewDispatchFinished(answerData(QStringLiteral("Beta")));
    const QByteArray betaIni = fileBytes(filePath(QStringLiteral("Beta"), QStringLiteral(".ini")));
    int savedAs = 0;
    QObject::connect(d.get(), &CDispatch::SavedAs, [&] { ++savedAs; });

    TestSupport::modalRequests().clear();
    d->saveAs(QStringLiteral("Beta"));
    EXPECT_EQ(d->Name(), QStringLiteral("Acme"));
    EXPECT_EQ(savedAs, 0);
    EXPECT_EQ(fileBytes(filePath(QStringLiteral("Beta"), QStringLiteral(".ini"))), betaIni);
    EXPECT_EQ(TestSupport::modalRequests().size(), 1u);

    d->saveAs(QStringLiteral("Gamma"));
    EXPECT_EQ(d->Name(), QStringLiteral("Gamma"));
    EXPECT_EQ(savedAs, 1);
    EXPECT_TRUE(QFile::exists(filePath(QStringLiteral("Gamma"), QStringLiteral("_cover.rtf"))));
    EXPECT_TRUE(QFile::exists(filePath(QStringLiteral("Acme"), QStringLiteral(".ini"))));
}

TEST_F(DispatchStorage, NamesThatCannotBeFoldersAreRefusedEverywhere)
{
    // A folder beside the dispatches folder that ".." would reach.
    QDir().mkpath(dispatchPath() + QStringLiteral("../victim"));
    QFile marker(dispatchPath() + QStringLiteral("../victim/victim.ini"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("[main]\r\ntype=1\r\n");
    marker.close();
    const QStringList before = treeAroundDispatches();
    const QString names[] = {QStringLiteral(".."), QStringLiteral("a/b"), QString(), QStringLiteral("CON"),
                             QStringLiteral("../victim"), QStringLiteral(".")};
    for (const QString& name : names) {
        auto d = newDispatch();
        d->onNewDispatchFinished(answerData(name));
        EXPECT_EQ(d->DispatchType(), dtNone) << qPrintable(name);
        d->newTolvanterDispatch(name, QStringLiteral("{\\rtf1 x}"));
        EXPECT_EQ(d->DispatchType(), dtNone) << qPrintable(name);
        EXPECT_FALSE(d->OpenDispatch(name)) << qPrintable(name);
        auto open = newDispatch();
        open->onNewDispatchFinished(answerData(QStringLiteral("Fine")));
        open->saveAs(name);
        EXPECT_EQ(open->Name(), QStringLiteral("Fine")) << qPrintable(name);
        QDir(dispatchPath() + QStringLiteral("Fine")).removeRecursively();
        EXPECT_EQ(treeAroundDispatches(), before) << qPrintable(name);
    }
}

TEST_F(DispatchStorage, TheNullDispatchWritesAndRaisesNothing)
{
    auto d = newDispatch();
    int events = 0;
    for (auto signal : {&CDispatch::resumeChanged, &CDispatch::coverLetterChanged, &CDispatch::Terminated,
                        &CDispatch::Opened, &CDispatch::Created, &CDispatch::SavedAs})
        QObject::connect(d.get(), signal, [&] { ++events; });
    EXPECT_FALSE(d->save());
    d->CloseDispatch();
    d->setResume(QStringLiteral("{\\rtf1 r}"));
    d->setCover(QStringLiteral("{\\rtf1 c}"));
    d->saveAs(QStringLiteral("Nuevo"));
    EXPECT_TRUE(d->CoverForExternalEditor().isEmpty());
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(d->Resume().isEmpty());
    EXPECT_TRUE(treeAroundDispatches().filter(QStringLiteral("d/")).isEmpty());
}

TEST_F(DispatchStorage, OpeningAFolderWithoutIniLeavesANullDispatch)
{
    QDir().mkpath(dispatchPath() + QStringLiteral("Empty"));
    auto d = newDispatch();
    QStringList events;
    QObject::connect(d.get(), &CDispatch::Terminated, [&] { events << QStringLiteral("Terminated"); });
    QObject::connect(d.get(), &CDispatch::Opened, [&] { events << QStringLiteral("Opened"); });
    EXPECT_FALSE(d->OpenDispatch(QStringLiteral("Empty")));
    EXPECT_EQ(events, (QStringList{QStringLiteral("Terminated"), QStringLiteral("Opened")}));
    EXPECT_EQ(d->DispatchType(), dtNone);
    EXPECT_TRUE(d->Name().isEmpty());
    EXPECT_FALSE(d->HasValidDispatch());
}

TEST_F(DispatchStorage, OneStepAndQuickDispatchesHoldUnknownRecipients)
{
    auto d = newDispatch();
    QStringList events;
    QObject::connect(d.get(), &CDispatch::Created, [&] { events << QStringLiteral("Created"); });
    QObject::connect(d.get(), &CDispatch::Opened, [&] { events << QStringLiteral("Opened"); });
    d->newTolvanterDispatch(QStringLiteral("Rápido"), QStringLiteral("{\\rtf1 CV}"));
    EXPECT_EQ(events, (QStringList{QStringLiteral("Created"), QStringLiteral("Opened")}));
    EXPECT_EQ(d->DispatchType(), dtTolvanter);
    for (const QString& text : {d->CompanyName(), d->ContactName(), d->ContactPosition(), d->Address()})
        EXPECT_EQ(text, QStringLiteral("Desconocido"));
    EXPECT_TRUE(d->JobTitle().isEmpty());
    EXPECT_TRUE(d->ReferenceCode().isEmpty());
    EXPECT_TRUE(d->IsDirty());
    const QByteArray ini = fileBytes(filePath(QStringLiteral("Rápido"), QStringLiteral(".ini")));
    EXPECT_FALSE(ini.contains("theme="));
    EXPECT_FALSE(ini.contains("jobTitle"));
    EXPECT_FALSE(ini.contains("legacy"));
    EXPECT_TRUE(d->DispatchTypeName().isEmpty());
}

TEST_F(DispatchStorage, TypedCaretAndSectionSignAreDroppedButOtherCharactersKept)
{
    auto d = newDispatch();
    CNewDispatchData data = answerData(QStringLiteral("Acme"));
    data.JobTitle = QStringLiteral("Jefe ^de §obra \"senior\" <#1>");
    d->onNewDispatchFinished(data);
    EXPECT_EQ(d->JobTitle(), QStringLiteral("Jefe de obra \"senior\" <#1>"));
    auto opened = newDispatch();
    ASSERT_TRUE(opened->OpenDispatch(QStringLiteral("Acme")));
    EXPECT_EQ(opened->JobTitle(), d->JobTitle());
}

TEST_F(DispatchStorage, OutsideEditorUndoCopies)
{
    auto d = newDispatch();
    d->onNewDispatchFinished(answerData(QStringLiteral("Acme")));
    EXPECT_FALSE(d->CanUndoExternalEdit(dtCoverLetter));
    const QString before = d->Cover();
    const QString rtf = d->CoverForExternalEditor();
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(d->CanUndoExternalEdit(dtCoverLetter));
    d->setCoverForExternalEditor(QStringLiteral("{\\rtf1 changed}"));
    EXPECT_EQ(plain(d->CoverAsRtf()), QStringLiteral("changed"));
    d->UndoExternalEdit(dtCoverLetter);
    EXPECT_EQ(d->Cover(), before);
    EXPECT_FALSE(d->CanUndoExternalEdit(dtCoverLetter));
    EXPECT_FALSE(d->CanUndoExternalEdit(EDocType(7)));

    // Highlighting from an outside word processor also gets the background code other readers know.
    d->setResumeForExternalEditor(QStringLiteral("{\\rtf1 {\\highlight3 x}}"));
    EXPECT_EQ(d->Resume(), QStringLiteral("{\\rtf1 {\\highlight3\\cb3 x}}"));
}

TEST_F(DispatchStorage, DocumentFilesArePlainAsciiRtf)
{
    auto d = newDispatch();
    CNewDispatchData data = answerData(QStringLiteral("Acme"));
    data.Resume = QStringLiteral("{\\rtf1\\ansi Résumé de Łukasz}");
    d->onNewDispatchFinished(data);
    const QByteArray cv = fileBytes(filePath(QStringLiteral("Acme"), QStringLiteral("_cv.rtf")));
    EXPECT_TRUE(std::all_of(cv.begin(), cv.end(), [](char c) { return uchar(c) < 128; })) << cv.constData();
    EXPECT_EQ(plain(QString::fromLatin1(cv)), QStringLiteral("Résumé de Łukasz"));
    auto opened = newDispatch();
    ASSERT_TRUE(opened->OpenDispatch(QStringLiteral("Acme")));
    EXPECT_EQ(plain(opened->Resume()), QStringLiteral("Résumé de Łukasz"));
}

TEST_F(DispatchStorage, LastModifiedIsTheOlderMasterFilesDay)
{
    auto d = newDispatch();
    d->onNewDispatchFinished(answerData(QStringLiteral("Acme")));
    EXPECT_TRUE(d->LastModified()->IsNever());
    QFile mst(filePath(QStringLiteral("Acme"), QStringLiteral(".mst")));
    ASSERT_TRUE(mst.open(QIODevice::WriteOnly));
    mst.close();
    EXPECT_FALSE(d->LastModified()->IsNever());
    EXPECT_EQ(d->LastModified()->Year(), QDateTime::currentDateTimeUtc().date().year());
}

// A dispatch's ini with a NUL inside its texts: a save after opening writes
// every text whole, and reopening gives the same texts.
TEST_F(DispatchStorage, SavingAnOpenedDispatchKeepsTextsWithNul)
{
    const QByteArray nul(1, '\0');
    QDir().mkpath(dispatchPath() + QStringLiteral("Ceros"));
    const QByteArray ini = "[meta]\r\nversion=1\r\nlocale=ES\r\n[main]\r\ntype=1\r\n[jobOffer]\r\njobTitle=Analista" + nul
        + "senior\r\ncompanyName=Acme" + nul + nul + "SA\r\ncontactName=" + nul + "Laura\r\n";
    ASSERT_TRUE(TestFiles::write(filePath(QStringLiteral("Ceros"), QStringLiteral(".ini")), ini));
    auto d = newDispatch();
    ASSERT_TRUE(d->OpenDispatch(QStringLiteral("Ceros")));
    const QString job = QStringLiteral("Analista") + QChar(0) + QStringLiteral("senior");
    const QString company = QStringLiteral("Acme") + QChar(0) + QChar(0) + QStringLiteral("SA");
    const QString contact = QChar(0) + QStringLiteral("Laura");
    EXPECT_EQ(d->JobTitle(), job);
    EXPECT_EQ(d->CompanyName(), company);
    ASSERT_TRUE(d->save());
    auto again = newDispatch();
    ASSERT_TRUE(again->OpenDispatch(QStringLiteral("Ceros")));
    EXPECT_EQ(again->JobTitle(), job);
    EXPECT_EQ(again->CompanyName(), company);
    EXPECT_EQ(again->ContactName(), contact);
}
