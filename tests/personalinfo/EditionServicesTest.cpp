#include "TempRegistry.h"
#include "TestSupport.h"

#include "model/careerdata/CAddressDisplayerES.h"
#include "model/careerdata/CAddressDisplayerUS.h"
#include "model/careerdata/CAddressParser.h"
#include "model/careerdata/CAddressRulesES.h"
#include "model/careerdata/CAddressRulesNull.h"
#include "model/careerdata/CEnglishNameTitle.h"
#include "model/careerdata/CName.h"
#include "model/careerdata/CNameParser.h"
#include "model/careerdata/CNameRulesES.h"
#include "model/careerdata/CNameRulesNull.h"
#include "model/careerdata/CSpanishNameTitle.h"
#include "model/careerdata/GGreeting.h"
#include "model/careerdata/GVersion.h"
#include "editions/CVersionES.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "shell/CBaseVersion.h"
#include "shell/CGreetingES.h"

#include <gtest/gtest.h>

namespace {

template <class Want, class Have>
bool is(const std::shared_ptr<Have>& object)
{
    return std::dynamic_pointer_cast<Want>(object) != nullptr;
}

CName nameOf(const QString& first, const QString& last, EGender gender)
{
    CName name;
    name.Create(first, last, QString(), QString(), gender);
    return name;
}

} // namespace

TEST(Editions, TheDefaultEditionHandsOutTheNullAndEnglishRules)
{
    CBaseVersion edition;
    EXPECT_TRUE(is<CNameRulesNull>(edition.NameRules()));
    EXPECT_TRUE(is<CEnglishNameTitle>(edition.NameTitle()));
    EXPECT_TRUE(is<CAddressRulesNull>(edition.AddressRules()));
    EXPECT_TRUE(is<CAddressDisplayerUS>(edition.AddressDisplayer()));
    EXPECT_EQ(edition.QualityAssuranceReportLocale(), 0);
}

TEST(Editions, TheSpanishEditionHandsOutNewRulesEachTimeAndKeepsOneDisplayer)
{
    CVersionES edition;
    EXPECT_TRUE(is<CNameRulesES>(edition.NameRules()));
    EXPECT_TRUE(is<CSpanishNameTitle>(edition.NameTitle()));
    EXPECT_TRUE(is<CAddressRulesES>(edition.AddressRules()));
    EXPECT_TRUE(is<CAddressDisplayerES>(edition.AddressDisplayer()));
    // Rules objects never clear their results, so each analysis gets its own.
    EXPECT_NE(edition.NameRules(), edition.NameRules());
    EXPECT_NE(edition.NameTitle(), edition.NameTitle());
    EXPECT_NE(edition.AddressRules(), edition.AddressRules());
    EXPECT_EQ(edition.AddressDisplayer(), edition.AddressDisplayer());
    EXPECT_EQ(edition.QualityAssuranceReportLocale(), 10000);
}

TEST(Editions, ParsersAndNamesFollowTheRunningEdition)
{
    ASSERT_TRUE(is<CVersionES>(GVersion::Current()));

    CNameParser names;
    names.Parse(QStringLiteral("Sra Ana María Ruiz Gil"));
    EXPECT_FALSE(names.IsWeird());
    EXPECT_EQ(names.Treatment(), QStringLiteral("Sra"));
    EXPECT_EQ(names.Forename(), QStringLiteral("Ana María"));
    EXPECT_EQ(names.Surname(), QStringLiteral("Ruiz Gil"));
    EXPECT_EQ(names.getName().Gender(), eFemale);

    CName name;
    name.Create(QStringLiteral("Juan"), QStringLiteral("Gil"), QStringLiteral("Don"), QString(),
                eUndetermined);
    EXPECT_EQ(name.Gender(), eMale);

    CAddressParser addresses;
    addresses.Parse(QStringLiteral("C/ Mayor 5\r\n28013 Madrid (Madrid)\r\nEspaña"));
    EXPECT_FALSE(addresses.IsWeird());
    EXPECT_EQ(addresses.Street(), QStringLiteral("C/ Mayor 5"));
    EXPECT_EQ(addresses.ZIP_Code(), QStringLiteral("28013"));
    EXPECT_EQ(addresses.City(), QStringLiteral("Madrid"));
    EXPECT_EQ(addresses.State(), QStringLiteral("Madrid"));
    EXPECT_EQ(addresses.Country(), QStringLiteral("España"));
}

TEST(Editions, WithTheDefaultEditionEveryAddressAndNameIsDoubtful)
{
    GVersionTesting::setCurrent(std::make_shared<CBaseVersion>());
    CAddressParser addresses;
    addresses.Parse(QStringLiteral("12 Main St\r\nSpringfield, IL 62701"));
    EXPECT_TRUE(addresses.IsWeird());
    EXPECT_TRUE(addresses.Street().isEmpty());
    CNameParser names;
    names.Parse(QStringLiteral("Mr John Smith"));
    EXPECT_TRUE(names.IsWeird());
    EXPECT_TRUE(names.Forename().isEmpty());
    GVersionTesting::setCurrent(nullptr);
}

class Salutations : public ::testing::Test {
protected:
    void SetUp() override
    {
        GAppTesting::resetState();
        GApp::createKey();
    }
    void TearDown() override { GAppTesting::resetState(); }

    static void store(const QString& name, const QVariant& value)
    {
        CRegistry registry;
        ASSERT_TRUE(registry.OpenKey(GApp::RegistryRootKey()));
        if (value.typeId() == QMetaType::QString)
            registry.WriteString(name, value.toString());
        else
            registry.WriteLong(name, value.toInt());
    }

    TempRegistry m_registry;
};

TEST_F(Salutations, TheBuiltInSpanishTemplatesNameTheSurname)
{
    struct Case {
        EGender gender;
        const char16_t* surname;
        const char16_t* expected;
    };
    const Case cases[] = {
        {eMale, u"Gil", u"Estimado Sr. Gil:"},
        {eUndetermined, u"Gil", u"Estimados señores:"},
        {eFemale, u"Gil", u"Estimada Sra. Gil:"},
        {static_cast<EGender>(3), u"Gil", u"Estimada Sra. Gil:"},
        {eFemale, u"", u"Estimados señores:"},
    };
    CGreetingES greeting;
    for (const auto& c : cases)
        EXPECT_EQ(greeting.Exec(nameOf(QStringLiteral("Ana"), QString::fromUtf16(c.surname), c.gender)),
                  QString::fromUtf16(c.expected))
            << c.gender;
}

TEST_F(Salutations, TheUsersTemplatesRuleWhileSwitchedOn)
{
    store(QStringLiteral("MaleTemplate"), QStringLiteral("Estimado Sr. {surname}"));
    store(QStringLiteral("FemaleTemplate"), QStringLiteral("Hola {name} {surname}"));
    CGreetingES greeting;
    const CName male = nameOf(QStringLiteral("Luis"), QStringLiteral("Gil"), eMale);
    // Stored templates count only once the switch is on.
    EXPECT_EQ(greeting.Exec(male), QStringLiteral("Estimado Sr. Gil:"));

    store(QStringLiteral("HasUserDefinedTemplates"), 1);
    EXPECT_TRUE(greeting.HasUserDefinedTemplates());
    EXPECT_EQ(greeting.Exec(male), QStringLiteral("Estimado Sr. Gil"));
    EXPECT_EQ(greeting.Exec(nameOf(QStringLiteral("Ana"), QStringLiteral("Gil"), eFemale)),
              QStringLiteral("Hola Ana Gil"));
    // "{name}" goes first, so a first name holding "{surname}" gets it filled too.
    EXPECT_EQ(greeting.Exec(nameOf(QStringLiteral("A{surname}"), QStringLiteral("Gil"), eFemale)),
              QStringLiteral("Hola AGil Gil"));
    // A missing template of the user's gives no salutation, not the built-in one.
    EXPECT_EQ(greeting.Exec(nameOf(QStringLiteral("Ana"), QStringLiteral("Gil"), eUndetermined)),
              QString());

    // The switch is read at every call; the templates only when the maker is made.
    store(QStringLiteral("MaleTemplate"), QStringLiteral("Querido {name}"));
    EXPECT_EQ(greeting.Exec(male), QStringLiteral("Estimado Sr. Gil"));
    store(QStringLiteral("HasUserDefinedTemplates"), 0);
    EXPECT_EQ(greeting.Exec(male), QStringLiteral("Estimado Sr. Gil:"));
}

TEST_F(Salutations, ANameGreetsThroughTheSpanishMaker)
{
    EXPECT_NE(std::dynamic_pointer_cast<CGreetingES>(GGreeting::makeGreeting()), nullptr);
    store(QStringLiteral("HasUserDefinedTemplates"), 1);
    store(QStringLiteral("GenericTemplate"), QStringLiteral("A la atención de {name} {surname}"));
    CName name;
    name.Create(QStringLiteral("Alex"), QStringLiteral("Gil"), QString(), QString(), eUndetermined);
    EXPECT_EQ(name.Greeting(), QStringLiteral("A la atención de Alex Gil"));
}
