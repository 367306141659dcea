// The model linked alone (no services, no widgets): this program links only
// the model library, so a widget include in the model fails to build here.
// Markup becomes RTF, RTF becomes a document and is written back; what the
// model asks of the application goes to whoever registered, or to nobody.
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GModelHost.h"
#include "model/documents/CRtfDriver.h"
#include "platform/isis/IsisLib.h"
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QString readIntoText(const QString& rtf)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    const RtfReader::Result result = RtfReader::insert(rtf, cursor);
    EXPECT_TRUE(result.ok);
    return doc.toPlainText();
}

struct FolderSettings final : IModelSettings {
    QString folder;
    QString CareerLogPath() const override { return folder + QStringLiteral("CareerLog"); }
    QString MultipleCareerLogPath() const override { return folder; }
    bool SortWorkExperience() const override { return false; }
    bool SortWorkExperienceReversed() const override { return true; }
    QString SortWorkExperienceBy() const override { return QStringLiteral("t"); }
    bool SortRelatedExperience() const override { return false; }
    bool SortRelatedExperienceReversed() const override { return true; }
    QString SortRelatedExperienceBy() const override { return QStringLiteral("t"); }
    bool ChronoReversed() const override { return false; }
};

// Leaves the model as the next test expects it: nothing registered.
struct HostReset {
    ~HostReset()
    {
        GModelHost::setSettings(nullptr);
        GModelHost::setTeller({});
    }
};

} // namespace

TEST(ModelAlone, MarkupBecomesRtfThatReadsBackAndWritesBackWithItsText)
{
    CRtfDriver driver;
    driver.ParseFromMemmory(QStringLiteral("(doc\n(r\n(c\n(p\n(pt=Ana García Pérez)\np)\nc)\nr)\ndoc)"));
    const QString rtf = driver.Contents();
    ASSERT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf")));
    EXPECT_TRUE(readIntoText(rtf).contains(QStringLiteral("Ana García Pérez")));

    QTextDocument doc;
    QTextCursor cursor(&doc);
    ASSERT_TRUE(RtfReader::insert(rtf, cursor).ok);
    const QString again = RtfWriter::write(&doc, WpDocument::PageSetup{});
    EXPECT_TRUE(readIntoText(again).contains(QStringLiteral("Ana García Pérez")));
}

TEST(ModelAlone, WithoutTheApplicationTheSettingsAreTheDefaultsAndNobodyIsTold)
{
    const IModelSettings& s = GModelHost::settings();
    EXPECT_TRUE(s.SortWorkExperience());
    EXPECT_FALSE(s.SortWorkExperienceReversed());
    EXPECT_EQ(s.SortWorkExperienceBy(), QStringLiteral("f"));
    EXPECT_TRUE(s.SortRelatedExperience());
    EXPECT_FALSE(s.SortRelatedExperienceReversed());
    EXPECT_EQ(s.SortRelatedExperienceBy(), QStringLiteral("e"));
    EXPECT_TRUE(s.ChronoReversed());
    EXPECT_TRUE(s.CareerLogPath().isEmpty());
    GModelHost::tellUser(QStringLiteral("caption"), QStringLiteral("text")); // no one to tell: quiet
}

TEST(ModelAlone, AnEmptyFolderOfCareerLogsIsToldToTheRegisteredTellerWithTheRegisteredFolder)
{
    const HostReset reset;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto settings = std::make_shared<FolderSettings>();
    settings->folder = dir.path() + QLatin1Char('/');
    GModelHost::setSettings(settings);
    QStringList told;
    GModelHost::setTeller([&](const QString&, const QString& text) { told.append(text); });

    CPersonalInfoComposite composite;
    composite.loadMultipleCareerLog(IsisAppNew());

    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], QStringLiteral("No hay ninguna bitácora en ") + settings->folder);
}
