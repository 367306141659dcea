#include "TestSupport.h"
#include "WhenModalShows.h"

#include "core/CException.h"
#include "mail/CAttachmentFolder.h"
#include "mail/CAttachments.h"
#include "mail/CEmailType.h"
#include "services/GModalHook.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

TEST(Attachments, PositionsCountFromOneAndMissingItemsAreNoObject)
{
    CAttachments list;
    EXPECT_FALSE(list.Exists(1));
    EXPECT_EQ(list.Item(1), nullptr);
    list.Add(std::make_shared<CAttachment>(CAttachment{QStringLiteral("/t/a.pdf"), QStringLiteral("a")}));
    list.Add(std::make_shared<CAttachment>(CAttachment{QStringLiteral("/t/b.pdf"), QStringLiteral("b")}),
             QStringLiteral("carta"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(1)->Title, QStringLiteral("a"));
    EXPECT_EQ(list.Item(QStringLiteral("CARTA"))->Path, QStringLiteral("/t/b.pdf"));
    for (const QVariant& missing : {QVariant(0), QVariant(3), QVariant(QStringLiteral("otra"))}) {
        SCOPED_TRACE(missing.toString().toStdString());
        EXPECT_EQ(list.Item(missing), nullptr);
        EXPECT_FALSE(list.Exists(missing));
    }
    EXPECT_THROW(list.Remove(5), CException);
    list.Remove(QStringLiteral("carta"));
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add(std::make_shared<CAttachment>(CAttachment{QStringLiteral("/t/c.rtf"), QString()}));
    EXPECT_EQ(list.Item(1)->Path, QStringLiteral("/t/c.rtf"));
    EXPECT_EQ(list.NewEnum().size(), 1u);
}

TEST(AttachmentFolder, PrivateFolderUnderDisplayNamesRemovedAfterwards)
{
    QString folder;
    {
        CAttachmentFolder files;
        const QString path = files.filePath(QStringLiteral("currículo.pdf"));
        ASSERT_FALSE(path.isEmpty());
        folder = files.path();
        EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("currículo.pdf"));
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("viejo");
        f.close();
        // An older file of that name goes first.
        EXPECT_EQ(files.filePath(QStringLiteral("currículo.pdf")), path);
        EXPECT_FALSE(QFileInfo::exists(path));
        for (const char* bad : {"", ".", "..", "../x.pdf", "a/b.pdf", "a\\b.pdf", ".oculto", " x.pdf"}) {
            SCOPED_TRACE(bad);
            EXPECT_TRUE(files.filePath(QString::fromLatin1(bad)).isEmpty());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(EmailType, OffersFormatsTwoToSixAndAnswersAsTheDialogCloses)
{
    struct Case {
        const char* name;
        std::function<void(CEmailType*)> steps;
        EEmailFormat expected;
    };
    const Case cases[] = {
        {"OK untouched", [](CEmailType* d) { d->okButton()->click(); }, emailFormatBothPdf},
        {"RTF", [](CEmailType* d) { d->option(5)->setChecked(true); d->okButton()->click(); }, emailFormatBothRtf},
        {"plain body",
         [](CEmailType* d) {
             d->option(2)->setChecked(true);
             d->okButton()->click();
         },
         emailFormatBodyPlainText},
        {"closed", [](CEmailType* d) { d->reject(); }, emailFormatNone},
    };
    // The real dialog, not the tests' recorder of modal boxes.
    GModalHook::install(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmailType dialog;
        EXPECT_TRUE(dialog.option(1)->isHidden());
        for (int i = 2; i <= 6; ++i)
            EXPECT_FALSE(dialog.option(i)->isHidden());
        EXPECT_TRUE(dialog.option(6)->isChecked());
        EXPECT_FALSE(dialog.option(6)->text().isEmpty());
        auto steps = c.steps;
        TestSupport::whenModalShows([steps](QDialog* d) { steps(static_cast<CEmailType*>(d)); });
        EXPECT_EQ(dialog.getEmailType(), c.expected);
    }
    TestSupport::installModalRecorder();
}

} // namespace
