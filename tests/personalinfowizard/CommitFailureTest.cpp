#include "SmallDisk.h"
#include "TestSupport.h"

#include "core/CPair.h"
#include "core/GPair.h"
#include "core/GString.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "wizard/CFieldBinding.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CPersonalInfoPageBase.h"
#include "wizard/CWizard.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A page whose values cannot be written keeps the wizard on it, with a message;
// closing then asks, and what is shown afterwards is what the file holds.

namespace {

class EmailOnlyPage : public CPersonalInfoPageBase {
public:
    EmailOnlyPage() : CPersonalInfoPageBase(QStringLiteral("EmailOnlyPage"), 41000) {}
    QLineEdit* email = nullptr;

protected:
    void buildForm(QWidget* form) override
    {
        email = new QLineEdit(form);
        email->setMaxLength(100000);
        bindField(CareerLogTag::Email).bind(QString(), email);
    }
};

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(WizardCommit, AFailedWriteKeepsTheWizardOnThePageAndNothingLooksSaved)
{
    for (const DiskTrouble& c : diskTroubles) {
        QTemporaryDir root;
        SmallDisk disk(root.filePath(QStringLiteral("data")), 1024);
        SKIP_WITHOUT_SMALL_DISK(disk);
        const QString path = disk.folder() + QStringLiteral("/CLog.mst");
        {
            CVelmIsisDB db;
            ASSERT_TRUE(db.Create(path));
            db.setField(QStringLiteral("t"), 102, 0);
            db.setField(QStringLiteral("ana@correo.example"), CareerLogTag::Email, 0);
            ASSERT_TRUE(db.Commit());
        }
        ASSERT_TRUE(disk.bringOn(c)) << c.what;
        const QByteArray before = contentsOf(path);

        auto log = std::make_shared<CPersonalInfo>();
        log->Create(0, path);
        auto first = std::make_shared<EmailOnlyPage>();
        auto second = std::make_shared<EmailOnlyPage>();
        QVariantList pages;
        pages << GVariant::fromObject(GPair::makePair(1, GVariant::fromObject(first)))
              << GVariant::fromObject(GPair::makePair(2, GVariant::fromObject(second)))
              << GVariant::fromObject(GPair::makePair(3, GVariant::fromObject(std::make_shared<EmailOnlyPage>())));
        log->runWizard(pages);
        const auto controller = std::dynamic_pointer_cast<CPersonalInfoController>(log->WizardController());
        ASSERT_NE(controller, nullptr) << c.what;
        const auto wizard = controller->WizardContainer();

        TestSupport::modalRequests().clear();
        first->email->setText(QString(40000, QLatin1Char('b')) + QStringLiteral("@correo.example"));
        wizard->button("cmdStepFwd")->click();
        EXPECT_EQ(wizard->CurrentStep(), 1) << c.what;
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u) << c.what;
        EXPECT_EQ(TestSupport::modalRequests().back().text,
                  GString::rcString(48412).arg(GString::rcString(c.reason), GString::rcString(c.advice)))
            << c.what;
        // Only a full disk is answered with room to free.
        EXPECT_EQ(TestSupport::modalRequests().back().text.contains(QStringLiteral("Libera espacio")), !c.readOnly)
            << c.what;

        // Closing asks (Enter: no); a no keeps the wizard and what was typed.
        TestSupport::setModalAnswer(7);
        wizard->button("cmdCancel")->click();
        QApplication::processEvents();
        ASSERT_FALSE(TestSupport::modalRequests().empty()) << c.what;
        EXPECT_EQ(TestSupport::modalRequests().back().defaultAnswer, 7) << c.what;
        EXPECT_NE(controller->hWndWizard(), 0) << c.what;
        EXPECT_TRUE(first->email->text().startsWith(QStringLiteral("bbb"))) << c.what;
        // A yes closes it, and the career log holds what the file holds.
        TestSupport::setModalAnswer(6);
        wizard->button("cmdCancel")->click();
        QApplication::processEvents();
        TestSupport::setModalAnswer(0);
        EXPECT_EQ(controller->hWndWizard(), 0) << c.what;
        EXPECT_EQ(log->getFirstOcc(CareerLogTag::Email), QStringLiteral("ana@correo.example")) << c.what;
        if (c.readOnly)
            EXPECT_EQ(contentsOf(path), before) << c.what;
    }
}

// A damaged log the person kept as it is at the start: the wizard (every route
// to a page of the log) opens no page before the person is asked again, "No"
// by default; "No" leaves the files as they were and nothing can be typed, "Sí"
// opens the pages over a new log, which keeps what is typed.
TEST(WizardCommit, ALogKeptDamagedOpensNoPageUntilANewOneIsBegun)
{
    for (const int again : {7, 6}) {
        SCOPED_TRACE(again);
        QTemporaryDir root;
        const QString path = root.filePath(QStringLiteral("CLog.mst"));
        {
            CVelmIsisDB db;
            ASSERT_TRUE(db.Create(path));
            db.setField(QStringLiteral("t"), 102, 0);
            db.setField(QStringLiteral("ana@correo.example"), CareerLogTag::Email, 0);
            ASSERT_TRUE(db.Commit());
        }
        const QByteArray cut = contentsOf(path).left(40);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(cut);
        }
        const QByteArray xrf = contentsOf(root.filePath(QStringLiteral("CLog.xrf")));
        TestSupport::setModalAnswer(7);
        auto log = std::make_shared<CPersonalInfo>();
        log->Create(0, path);
        auto page = std::make_shared<EmailOnlyPage>();
        QVariantList pages;
        pages << GVariant::fromObject(GPair::makePair(1, GVariant::fromObject(page)))
              << GVariant::fromObject(GPair::makePair(2, GVariant::fromObject(std::make_shared<EmailOnlyPage>())));

        TestSupport::modalRequests().clear();
        TestSupport::setModalAnswer(again);
        log->runWizard(pages);
        TestSupport::setModalAnswer(0);
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
        const auto& asked = TestSupport::modalRequests().back();
        EXPECT_TRUE(asked.text.startsWith(GString::rcString(48450).section(QStringLiteral("%1"), 0, 0)))
            << asked.text.toStdString();
        EXPECT_EQ(asked.defaultAnswer, 7);
        const auto controller = std::dynamic_pointer_cast<CPersonalInfoController>(log->WizardController());
        if (again == 7) {
            EXPECT_TRUE(!controller || controller->hWndWizard() == 0);
            EXPECT_EQ(page->email, nullptr); // no page was made to type into
            EXPECT_EQ(contentsOf(path), cut);
            EXPECT_EQ(contentsOf(root.filePath(QStringLiteral("CLog.xrf"))), xrf);
            continue;
        }
        ASSERT_NE(controller, nullptr);
        EXPECT_NE(controller->hWndWizard(), 0);
        EXPECT_EQ(log->JobSearchSituation(), jssFirstJob);
        ASSERT_NE(page->email, nullptr);
        TestSupport::modalRequests().clear();
        page->email->setText(QStringLiteral("nueva@correo.example"));
        controller->WizardContainer()->button("cmdStepFwd")->click();
        EXPECT_TRUE(TestSupport::modalRequests().empty());
        EXPECT_EQ(log->getFirstOcc(CareerLogTag::Email), QStringLiteral("nueva@correo.example"));
        EXPECT_TRUE(QFile::exists(path));
        controller->WizardContainer()->button("cmdCancel")->click();
        QApplication::processEvents();
    }
}
