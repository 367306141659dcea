// A dispatch's document cut short on disk, made again at the person's word: the
// damaged file kept aside byte for byte, the new one as the wizard made it.
#include "SmallDisk.h"
#include "TestFiles.h"
#include "WizardFixture.h"

#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "dispatch/CNewDispatchPage0NoParser.h"
#include "dispatch/CNewDispatchPage2.h"
#include "dispatch/CNewDispatchPage4.h"
#include "generation/CVThemesPicker.h"
#include "model/careerdata/CName.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IGreeting.h"
#include "model/careerdata/IVersion.h"
#include "model/documents/CTheme.h"
#include "platform/ini/ProfileFile.h"
#include "services/GApp.h"
#include "wordproc/CTextConverter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString kName = QStringLiteral("Química Norte");

QString path(const char* suffix)
{
    return GApp::DispatchPath() + kName + QLatin1Char('/') + kName + QString::fromLatin1(suffix);
}

QByteArray bytes(const QString& file) { return TestFiles::read(file); }

// Cuts the file to its first half, as a crash of the disk would; the bytes left.
QByteArray cutShort(const QString& file)
{
    QByteArray cut = bytes(file);
    cut.truncate(cut.size() / 2);
    EXPECT_TRUE(TestFiles::write(file, cut));
    return cut;
}

QString plain(const QString& file)
{
    CTextConverter converter;
    converter.setAsRtf(QString::fromLatin1(bytes(file)));
    return converter.AsAnsi();
}

// The files kept aside in the dispatch's folder, by name.
QStringList keptAside()
{
    return QDir(GApp::DispatchPath() + kName).entryList({QStringLiteral("*-dañada-*")}, QDir::Files, QDir::Name);
}

} // namespace

class DamagedDocument : public WizardTest {
protected:
    // An answer to an offer for a woman contact, in the gallery's eighth design
    // (not the quick résumé's), made by the wizard and closed.
    void makeDispatch()
    {
        CDispatchesModel& model = dispatchesModel();
        model.newAnswerToPostDispatch();
        ASSERT_TRUE(controller);
        auto* recipient = page<CNewDispatchPage0NoParser>();
        ASSERT_TRUE(recipient);
        recipient->firstNameBox()->setText(QStringLiteral("Marta"));
        recipient->lastNameBox()->setText(QStringLiteral("Ruiz de la Fuente"));
        recipient->genderList()->setCurrentIndex(1);
        recipient->contactPositionBox()->setText(QStringLiteral("Directora de personas"));
        recipient->companyNameBox()->setText(QStringLiteral("Química del Norte, S. A."));
        recipient->jobTitleBox()->setText(QStringLiteral("Analista financiera"));
        recipient->refCodeBox()->setText(QStringLiteral("QN-7"));
        recipient->postedBox()->setText(QStringLiteral("El Correo"));
        recipient->addressBox()->setPlainText(QStringLiteral("Calle Mayor 1\n48001 Bilbao"));
        next();
        next();
        auto* themes = page<CNewDispatchPage2>();
        ASSERT_TRUE(themes && themes->picker());
        themes->gallery()->clickItem(themes->picker()->Themes().at(7)->Hash());
        next();
        page<CNewDispatchPage4>()->nameBox()->setText(kName);
        cancel();
        ASSERT_EQ(model.Active()->Name(), kName);
        model.closeIfOpenDispatch();
        resume = bytes(path("_cv.rtf"));
        cover = bytes(path("_cover.rtf"));
        takeMessages();
    }
    // Opens the dispatch answering every question with the answer.
    void open(int answer)
    {
        TestSupport::setModalAnswer(answer);
        dispatchesModel().setActive(kName);
        TestSupport::setModalAnswer(0);
    }

    QByteArray resume, cover; // as the wizard wrote them
};

TEST_F(DamagedDocument, BothAreKeptAsideAndMadeAgainAsTheWizardMadeThem)
{
    makeDispatch();
    const QString greeting = controller->Greeting();
    EXPECT_TRUE(greeting.startsWith(QStringLiteral("Estimada Sra."))) << greeting.toStdString();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const QByteArray cutResume = cutShort(path("_cv.rtf"));
        const QByteArray cutCover = cutShort(path("_cover.rtf"));
        const QStringList before = keptAside();
        open(6);
        // One question for both, one message for what was done.
        const QStringList shown = takeMessages();
        ASSERT_EQ(shown.size(), 2) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(shown.at(0), GString::rcString(48479).arg(kName));

        // Two more files kept aside, the earlier ones as they were.
        const QStringList after = keptAside();
        ASSERT_EQ(after.size(), before.size() + 2) << after.join(QLatin1Char(' ')).toStdString();
        for (const QString& name : before)
            EXPECT_TRUE(after.contains(name)) << name.toStdString();
        QStringList added = after;
        for (const QString& name : before)
            added.removeAll(name);
        const QString folder = GApp::DispatchPath() + kName + QLatin1Char('/');
        for (const QString& name : added) {
            const bool isResume = name.startsWith(kName + QStringLiteral("_cv-dañada-"));
            EXPECT_TRUE(isResume || name.startsWith(kName + QStringLiteral("_cover-dañada-"))) << name.toStdString();
            EXPECT_TRUE(name.endsWith(QStringLiteral(".rtf"))) << name.toStdString();
            EXPECT_EQ(bytes(folder + name), isResume ? cutResume : cutCover) << name.toStdString();
            const int what = isResume ? 48419 : 48420;
            EXPECT_TRUE(shown.at(1).contains(GString::rcString(48470).arg(GString::rcString(what), kName,
                                                                           QDir::toNativeSeparators(folder + name))))
                << shown.join(QLatin1Char('\n')).toStdString();
        }

        // The same documents as the wizard wrote: its design, selection, recipient and salutation.
        EXPECT_EQ(bytes(path("_cv.rtf")), resume);
        EXPECT_EQ(bytes(path("_cover.rtf")), cover);
        const QString letter = plain(path("_cover.rtf"));
        for (const QString& text : {greeting, QStringLiteral("Química del Norte, S. A."),
                                    QStringLiteral("Directora de personas"), QStringLiteral("Analista financiera"),
                                    QStringLiteral("El Correo")})
            EXPECT_TRUE(letter.contains(text)) << text.toStdString() << "\n" << letter.toStdString();
        EXPECT_FALSE(dispatchesModel().Active()->HasUnsavedChanges());
        dispatchesModel().closeIfOpenDispatch();
    }
}

// A dispatch made before the salutation and where the offer was published were
// kept: its letter is made with the general salutation, and the person is told.
TEST_F(DamagedDocument, WhatAnOlderDispatchDoesNotKeepIsNamed)
{
    makeDispatch();
    for (const char* key : {"greeting", "postedIn"})
        ASSERT_TRUE(ProfileFile::write(path(".ini"), QStringLiteral("jobOffer"), QLatin1String(key), std::nullopt));
    cutShort(path("_cover.rtf"));
    open(6);
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 2);
    const QString general = GVersion::Current()->Greeting()->Exec(CName());
    EXPECT_FALSE(general.isEmpty());
    const QString told = shown.at(1);
    for (const QString& line : {GString::rcString(48471), GString::rcString(48472).arg(general), GString::rcString(48473)})
        EXPECT_TRUE(told.contains(line)) << line.toStdString() << "\n" << told.toStdString();
    EXPECT_FALSE(told.contains(GString::rcString(48474))) << "its design is kept";
    const QString letter = plain(path("_cover.rtf"));
    EXPECT_TRUE(letter.contains(general)) << letter.toStdString();
    EXPECT_TRUE(letter.contains(QStringLiteral("Química del Norte, S. A.")));
    EXPECT_FALSE(letter.contains(QStringLiteral("El Correo")));
}

// "No", or a folder that takes nothing more: the damaged file stays as it is and
// nothing is kept aside.
TEST_F(DamagedDocument, WithoutAYesOrRoomNothingIsReplaced)
{
    makeDispatch();
    const QByteArray cut = cutShort(path("_cv.rtf"));
    open(7);
    EXPECT_EQ(takeMessages(), QStringList{GString::rcString(48417).arg(GString::rcString(48419), kName)});
    EXPECT_EQ(bytes(path("_cv.rtf")), cut);
    EXPECT_TRUE(keptAside().isEmpty());
    dispatchesModel().closeIfOpenDispatch();

    for (const DiskTrouble& trouble : diskTroubles) {
        SCOPED_TRACE(trouble.what);
        const QString folder = GApp::DispatchPath() + kName;
        QList<std::pair<QString, QByteArray>> files;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            files.append({name, bytes(folder + QLatin1Char('/') + name)});
        SmallDisk disk(folder, 256);
        SKIP_WITHOUT_SMALL_DISK(disk);
        for (const auto& [name, data] : files)
            ASSERT_TRUE(TestFiles::write(folder + QLatin1Char('/') + name, data));
        ASSERT_TRUE(disk.bringOn(trouble));
        open(6);
        EXPECT_EQ(takeMessages(),
                  (QStringList{GString::rcString(48417).arg(GString::rcString(48419), kName),
                               GString::rcString(48478).arg(GString::rcString(48419), kName,
                                                            GString::rcString(trouble.reason),
                                                            GString::rcString(trouble.advice))}));
        EXPECT_EQ(bytes(path("_cv.rtf")), cut);
        EXPECT_TRUE(keptAside().isEmpty());
        dispatchesModel().closeIfOpenDispatch();
    }
}
