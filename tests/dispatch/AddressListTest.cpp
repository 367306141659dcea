#include "DispatchFixture.h"

#include "dispatch/CFakeAddressList.h"
#include "dispatch/CNullAddressList.h"
#include "dispatch/CSingleAddressList.h"

TEST(CSingleAddressList, DeliversItsRecipientOnceWithCarriageReturns)
{
    CSingleAddressList list;
    list.Create(QStringLiteral("Acme"), QStringLiteral("Calle Mayor 1\\par 28013 Madrid\r\nEspaña"));
    EXPECT_EQ(list.CompanyName(), QStringLiteral("Acme"));
    EXPECT_EQ(list.CompanyAddress(), QStringLiteral("Calle Mayor 1\r28013 Madrid\rEspaña"));
    EXPECT_TRUE(list.More());
    list.NextOne();
    EXPECT_FALSE(list.More());
    EXPECT_FALSE(list.More());
}

TEST(CFakeAddressList, GivesTheSampleButNoLabel)
{
    CFakeAddressList fake;
    EXPECT_FALSE(fake.More());
    EXPECT_FALSE(fake.CompanyName().isEmpty());
    EXPECT_EQ(fake.CompanyAddress().count(QLatin1Char('\r')), 2);
    EXPECT_FALSE(fake.CompanyAddress().contains(QLatin1Char('\n')));
    CNullAddressList none;
    EXPECT_FALSE(none.More());
    EXPECT_TRUE(none.CompanyName().isEmpty());
    EXPECT_TRUE(none.CompanyAddress().isEmpty());
}

using DispatchAddressList = DispatchTest;

TEST_F(DispatchAddressList, OneRecipientBuiltFromTheDispatchTexts)
{
    struct Case {
        const char* name;
        EDispatchType type;
        const char* refCode;
        const char* contact;
        const char* position;
        const char* expected;
    };
    const Case cases[] = {
        {"answer with everything", dtAnswerToPost, "R-17", "Laura", "Directora",
         "Código de referencia: R-17\rLaura (Directora)\rCalle 1\r28013 Madrid"},
        {"answer without reference", dtAnswerToPost, "", "Laura", "Directora", "Laura (Directora)\rCalle 1\r28013 Madrid"},
        {"solicitation without position", dtDirectSolicitation, "R-17", "Laura", "", "Laura\rCalle 1\r28013 Madrid"},
        {"solicitation without contact", dtDirectSolicitation, "", "", "", "Calle 1\r28013 Madrid"},
    };
    for (const Case& c : cases) {
        CDispatch d;
        d.Create(0, nullptr, nullptr, nullptr);
        CNewDispatchData data = answerData(QStringLiteral("Acme"));
        data.DispatchType = c.type;
        data.RefCode = QString::fromUtf8(c.refCode);
        data.ContactName = QString::fromUtf8(c.contact);
        data.ContactPosition = QString::fromUtf8(c.position);
        data.Address = QStringLiteral("Calle 1\\par 28013 Madrid");
        d.onNewDispatchFinished(data);
        auto list = d.AddressList();
        EXPECT_TRUE(list->More()) << c.name;
        EXPECT_EQ(list->CompanyName(), QStringLiteral("Acme O'Brien & Hijos")) << c.name;
        EXPECT_EQ(list->CompanyAddress(), QString::fromUtf8(c.expected)) << c.name;
        EXPECT_FALSE(list->More()) << c.name;
        QDir(dispatchPath() + QStringLiteral("Acme")).removeRecursively();
    }
}

TEST_F(DispatchAddressList, AQuickDispatchAddressesAnUnknownRecipientAndAClosedOneNobody)
{
    CDispatch d;
    d.Create(0, nullptr, nullptr, nullptr);
    d.newTolvanterDispatch(QStringLiteral("Uno"), QStringLiteral("{\\rtf1 cv}"));
    EXPECT_EQ(d.AddressList()->CompanyName(), QStringLiteral("Desconocido"));
    EXPECT_EQ(d.AddressList()->CompanyAddress(), QStringLiteral("Desconocido (Desconocido)\rDesconocido"));
    EXPECT_FALSE(d.HasLabels());
    d.CloseDispatch();
    EXPECT_FALSE(d.AddressList()->More());
    EXPECT_TRUE(d.AddressList()->CompanyName().isEmpty());

    // Reopened, the list is built again from the stored texts.
    CDispatch opened;
    opened.Create(0, nullptr, nullptr, nullptr);
    ASSERT_TRUE(opened.OpenDispatch(QStringLiteral("Uno")));
    EXPECT_EQ(opened.AddressList()->CompanyName(), QStringLiteral("Desconocido"));
}
