#include "DispatchFixture.h"

#include "services/CCompanies.h"
#include "services/CCompany.h"
#include "services/CCompanyDbNull.h"
#include "services/GCompany.h"
#include "dispatch/CAddressList.h"
#include "dispatch/IAddressList.h"
#include "platform/isis/IsisLib.h"

#include <QListWidget>
#include <QTemporaryDir>

namespace {

std::shared_ptr<CCompanies> companies(std::initializer_list<std::pair<const char*, int>> list)
{
    auto c = std::make_shared<CCompanies>();
    for (const auto& [name, mfn] : list)
        c->Add(GCompany::makeCompany(QString::fromUtf8(name), mfn));
    return c;
}

// A companies database of its own: a master file in a temporary folder, read
// through the space and temporary shelf the address list asks for.
class TestCompanyDb : public CCompanyDbNull {
public:
    TestCompanyDb()
    {
        app = IsisAppNew();
        space = IsisSpaNew(app);
        IsisSpaRecShelves(space, 2);
        IsisSpaMf(space, dir.filePath(QStringLiteral("companies")));
        IsisSpaMfCreate(space);
    }
    ~TestCompanyDb() override { IsisAppDelete(app); }
    qint32 Space() override { return space; }
    qint32 TempShelf() override { return 1; }

    int add(const QStringList& fields)
    {
        IsisRecNew(space, 0);
        for (const QString& f : fields) {
            const int gt = f.indexOf(QLatin1Char('>'));
            IsisRecFieldAppend(space, 0, f.mid(1, gt - 1).toInt(), f.mid(gt + 1));
        }
        IsisRecWrite(space, 0);
        QString buffer;
        return IsisRecField(space, 0, 10, 1, buffer, 100) > 0 ? IsisRecNew(space, 0) - 1 : 0;
    }

    QTemporaryDir dir;
    int app = 0;
    int space = 0;
};

class DispatchCompanies : public DispatchTest {
protected:
    std::unique_ptr<CDispatch> databaseDispatch(const std::shared_ptr<CCompanies>& list)
    {
        auto d = std::make_unique<CDispatch>();
        d->Create(0, nullptr, std::make_shared<CCompanyDbNull>(), nullptr);
        CNewDispatchData data = answerData(QStringLiteral("Lista"));
        data.DispatchType = dtDatabase;
        data.Selection = list;
        d->onNewDispatchFinished(data);
        return d;
    }
};

QList<int> itemMfns(const QListWidget& list)
{
    QList<int> out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->data(Qt::UserRole).toInt();
    return out;
}

} // namespace

TEST_F(DispatchCompanies, OnlyADatabaseDispatchTakesCompanies)
{
    CDispatch d;
    d.Create(0, nullptr, nullptr, nullptr);
    d.onNewDispatchFinished(answerData(QStringLiteral("Acme")));
    int changes = 0;
    QObject::connect(&d, &CDispatch::AddressListChanged, [&] { ++changes; });
    EXPECT_FALSE(d.AddCompany(QStringLiteral("Otra"), 5, true));
    EXPECT_EQ(d.NumOfCompanies(), 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(DispatchCompanies, AddingAndRemovingAtTheHeadRebuildsTheAddressList)
{
    auto d = databaseDispatch(companies({{"Uno", 1}, {"Dos", 2}, {"Tres", 3}}));
    EXPECT_EQ(d->NumOfCompanies(), 3);
    EXPECT_EQ(d->CurrentName(), QStringLiteral("Uno"));
    EXPECT_TRUE(d->CompanyName().isEmpty()); // a database dispatch fills no recipient text
    int changes = 0;
    QObject::connect(d.get(), &CDispatch::AddressListChanged, [&] { ++changes; });

    d->setIsDirty(false);
    EXPECT_TRUE(d->AddCompany(QStringLiteral("Cuatro"), 4, false));
    EXPECT_TRUE(d->IsDirty());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(d->AddCompany(QStringLiteral("Uno otra vez"), 1, true));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(d->AddCompany(QStringLiteral("Cero"), 9, true));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(d->FindCompany(9));

    d->RemoveCompanies({3, 4}); // the head stays
    EXPECT_EQ(changes, 2);
    d->RemoveCompanies({9});
    EXPECT_EQ(changes, 3);
    d->RemoveCompanies({1, 2}); // emptied: the head is gone too, nothing reported
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(d->NumOfCompanies(), 0);
    EXPECT_FALSE(d->AddressList()->More());

    // The copy is independent of the list.
    auto copy = d->Companies();
    copy->Add(GCompany::makeCompany(QStringLiteral("Fuera"), 77));
    EXPECT_FALSE(d->FindCompany(77));
}

TEST_F(DispatchCompanies, MovingTheCurrentCompanyTellsHowItMoved)
{
    auto d = databaseDispatch(companies({{"Uno", 1}, {"Dos", 2}, {"Tres", 3}}));
    QList<bool> told;
    QObject::connect(d.get(), &CDispatch::CompanyChanged, [&](CDispatch*, bool f) { told << f; });
    d->MoveToNextCompany();
    EXPECT_EQ(d->CurrentMfn(), 2);
    d->MoveToLastCompany();
    EXPECT_EQ(d->CurrentName(), QStringLiteral("Tres"));
    d->setCurrentMfn(1);
    EXPECT_EQ(d->CurrentMfn(), 1);
    EXPECT_EQ(told, (QList<bool>{false, false, true}));
}

TEST_F(DispatchCompanies, AListBoxIsRefilledOrThinnedAfterRemovals)
{
    auto d = databaseDispatch(companies({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}, {"g", 7},
                                         {"h", 8}, {"i", 9}, {"j", 10}}));
    QListWidget list;
    d->FillListboxWithSelection(&list);
    ASSERT_EQ(list.count(), 10);
    d->RemoveCompanies({1, 3, 5, 7, 8, 10});
    d->SyncListboxWithSelection(&list);
    EXPECT_EQ(itemMfns(list), (QList<int>{2, 4, 6, 9}));

    QDir(dispatchPath() + QStringLiteral("Lista")).removeRecursively();
    auto six = databaseDispatch(companies({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}}));
    QListWidget shorter;
    six->FillListboxWithSelection(&shorter);
    six->RemoveCompanies({2, 6});
    six->SyncListboxWithSelection(&shorter);
    EXPECT_EQ(itemMfns(shorter), (QList<int>{1, 3, 4, 5}));
}

// The label's attention line takes the article its treatment asks for, and no
// empty brackets when the position is not in the titles table.
TEST(CAddressList, TheAttentionLineSpeaksSpanish)
{
    struct Case { const char* contact; const char* line; };
    const Case cases[] = {
        {"^tSra^nLaura Gómez", "A la atención de la Sra. Laura Gómez"},
        {"^tSrta^nEva Sanz", "A la atención de la Srta. Eva Sanz"},
        {"^tSr^nLuis Gil", "A la atención del Sr. Luis Gil"},
        {"^tDr^nJuan Paz", "A la atención del Dr. Juan Paz"},
        {"^nAna Ruiz", "A la atención de Ana Ruiz"},
    };
    auto db = std::make_shared<TestCompanyDb>();
    QList<int> mfns;
    for (const Case& c : cases)
        mfns.append(db->add({QStringLiteral("<10>Acme"), QStringLiteral("<11>Calle Mayor 1"),
                             QStringLiteral("<16>^nUno"), QStringLiteral("<16>^nDos"),
                             QStringLiteral("<16>") + QString::fromUtf8(c.contact)}));
    auto named = std::make_shared<CCompanies>();
    for (int mfn : mfns)
        named->Add(GCompany::makeCompany(QStringLiteral("Acme"), mfn));
    CAddressList list;
    list.Create(named, db);
    for (const Case& c : cases) {
        ASSERT_TRUE(list.More());
        EXPECT_EQ(list.CompanyAddress().section(QLatin1Char('\r'), 0, 0), QString::fromUtf8(c.line)) << c.contact;
        list.NextOne();
    }
}

TEST(CAddressList, ReadsEachCompanyFromTheDatabaseInTurn)
{
    auto db = std::make_shared<TestCompanyDb>();
    const int first = db->add({QStringLiteral("<10>Acme"), QStringLiteral("<11>Calle Mayor 1"),
                               QStringLiteral("<14>^cMadrid^pM"), QStringLiteral("<12>28013"),
                               QStringLiteral("<16>^tSr^nUno"), QStringLiteral("<16>^tSra^nDos"),
                               QStringLiteral("<16>^tSra^nLaura Gómez^pRH")});
    const int second = db->add({QStringLiteral("<10>Beta"), QStringLiteral("<11>Gran Vía 2"),
                                QStringLiteral("<16>^tSr^nUno"), QStringLiteral("<16>^tSra^nDos")});
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    CAddressList list;
    list.Create(companies({{"Acme", first}, {"Beta", second}, {"Perdida", 999}}), db);
    EXPECT_TRUE(list.More());
    EXPECT_EQ(list.CompanyName(), QStringLiteral("Acme"));
    EXPECT_TRUE(list.CompanyAddress().startsWith(QStringLiteral("A la atención de la Sra. Laura Gómez\r")));
    EXPECT_TRUE(list.CompanyAddress().endsWith(QStringLiteral("\rCalle Mayor 1\r28013 Madrid")));
    list.NextOne();
    EXPECT_TRUE(list.More());
    EXPECT_EQ(list.CompanyName(), QStringLiteral("Beta"));
    EXPECT_TRUE(list.CompanyAddress().startsWith(QStringLiteral("A la atención del Gerente de Recursos Humanos\rGran Vía 2\r")));
    list.NextOne();
    EXPECT_TRUE(list.More()); // a record that cannot be read gives an empty label
    EXPECT_TRUE(list.CompanyName().isEmpty());
    list.NextOne();
    EXPECT_FALSE(list.More());

    CAddressList empty;
    empty.Create(std::make_shared<CCompanies>(), db);
    EXPECT_FALSE(empty.More());
    EXPECT_TRUE(empty.CompanyName().isEmpty());
}

// The label preview shows the company the letter is written to; printing still
// starts at the head of the list, and the preview's list is its own.
TEST_F(DispatchCompanies, TheLabelPreviewShowsTheCurrentCompany)
{
    auto db = std::make_shared<TestCompanyDb>();
    const int acme = db->add({QStringLiteral("<10>Acme"), QStringLiteral("<11>Calle Mayor 1")});
    const int beta = db->add({QStringLiteral("<10>Beta"), QStringLiteral("<11>Gran Vía 2")});
    const int gamma = db->add({QStringLiteral("<10>Gamma"), QStringLiteral("<11>Plaza 3")});
    auto d = std::make_unique<CDispatch>();
    d->Create(0, nullptr, db, nullptr);
    CNewDispatchData data = answerData(QStringLiteral("Lista"));
    data.DispatchType = dtDatabase;
    data.Selection = companies({{"Acme", acme}, {"Beta", beta}, {"Gamma", gamma}});
    d->onNewDispatchFinished(data);
    struct Case {
        int current;
        const char* shown;
    };
    for (const Case& c : {Case{beta, "Beta"}, Case{gamma, "Gamma"}, Case{acme, "Acme"}}) {
        d->setCurrentMfn(c.current);
        const auto preview = d->PreviewAddressList();
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->CompanyName(), QString::fromUtf8(c.shown));
        EXPECT_NE(preview, d->AddressList());
        EXPECT_EQ(d->AddressList()->CompanyName(), QStringLiteral("Acme")) << "printing starts at the head";
    }
}

TEST_F(DispatchCompanies, TheMailMergeFillsTheLettersFieldsFromTheCurrentCompany)
{
    auto db = std::make_shared<TestCompanyDb>();
    const int withContact = db->add({QStringLiteral("<10>Acme"), QStringLiteral("<11>Calle Mayor 1"),
                                     QStringLiteral("<14>^cMadrid"), QStringLiteral("<12>28013"),
                                     QStringLiteral("<16>^tSr^nUno"), QStringLiteral("<16>^tSra^nDos"),
                                     QStringLiteral("<16>^tSra^nLaura Gómez")});
    const int without = db->add({QStringLiteral("<10>Beta"), QStringLiteral("<11>Gran Vía 2")});
    CDispatch d;
    d.Create(0, nullptr, db, nullptr);
    CNewDispatchData data = answerData(QStringLiteral("Lista"));
    data.DispatchType = dtDatabase;
    data.Selection = companies({{"Acme", withContact}, {"Beta", without}});
    d.onNewDispatchFinished(data);
    const QString storedCover = d.Cover();

    d.loadCompanyForPrinting();
    const QString first = plain(d.MergedCoverAsRtf());
    EXPECT_TRUE(first.contains(QStringLiteral("to Acme at Calle Mayor 1\r\n28013 Madrid"))) << qPrintable(first);
    EXPECT_TRUE(first.contains(QStringLiteral("Dear Estimada Sra. Gómez:"))) << qPrintable(first);
    EXPECT_TRUE(first.contains(QStringLiteral("Gómez:"))) << qPrintable(first);
    EXPECT_TRUE(first.contains(QStringLiteral("for Sra"))) << qPrintable(first);
    EXPECT_FALSE(first.contains(QStringLiteral("[@"))) << qPrintable(first);

    d.MoveToNextCompany();
    d.loadCompanyForPrinting();
    const QString second = plain(d.MergedCoverAsRtf());
    EXPECT_TRUE(second.contains(QStringLiteral("to Beta at Gran Vía 2"))) << qPrintable(second);
    EXPECT_TRUE(second.contains(QStringLiteral("Dear Estimados señores:, "))) << qPrintable(second);
    // An empty value leaves a blank, which keeps the field in the letter.
    EXPECT_TRUE(second.contains(QStringLiteral(" for  . "))) << qPrintable(second);
    // The stored letter keeps its placeholders.
    EXPECT_EQ(d.Cover(), storedCover);
}
