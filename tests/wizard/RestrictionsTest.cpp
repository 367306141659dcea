#include "wizard/CNullFieldSanitizer.h"
#include "wizard/CTextRestrictionComposite.h"
#include "wizard/CTextSizeRestriction.h"
#include "wizard/ITextRestrictionObserver.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct RestrictionsTestObserver : ITextRestrictionObserver {
    void restrictionActivated(ITextRestriction* sender, const QString& text) override
    {
        heard.emplace_back(sender, text);
    }
    std::vector<std::pair<ITextRestriction*, QString>> heard;
};

// A member that records whether it was asked and answers as told.
struct Recording : ITextRestriction {
    explicit Recording(bool answer) : answer(answer) {}
    void Create(const QVariant&) override {}
    bool Exec(const QString&, int, int) override
    {
        ++asked;
        return answer;
    }
    void notifyMe(ITextRestrictionObserver* o) override { observers.push_back(o); }
    bool answer;
    int asked = 0;
    std::vector<ITextRestrictionObserver*> observers;
};

} // namespace

TEST(TextSizeRestriction, RefusesPrintableKeysAtTheLimit)
{
    CTextSizeRestriction limit;
    EXPECT_EQ(limit.Limit(), 1300);
    limit.Create(QVariant("5"));
    RestrictionsTestObserver first, second;
    limit.notifyMe(&first);
    limit.notifyMe(&second);
    struct Case {
        const char* name;
        QString text;
        int key;
        bool passes;
    };
    const Case cases[] = {
        {"below the limit", "abcd", 'e', true},
        {"at the limit", "abcde", 'f', false},
        {"backspace at the limit", "abcde", 8, true},
        {"enter at the limit", "abcde", 13, true},
        {"beyond the limit", "abcdefg", ' ', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(limit.Exec(c.text, c.key, 0), c.passes) << c.name;
    ASSERT_EQ(first.heard.size(), 2u);
    EXPECT_EQ(first.heard[0].first, &limit);
    EXPECT_EQ(first.heard[0].second, "abcde");
    EXPECT_EQ(second.heard.size(), 2u);
}

TEST(TextRestrictionComposite, FirstRefusalWins)
{
    CTextRestrictionComposite empty;
    EXPECT_TRUE(empty.Exec("x", 'a', 0));

    CTextRestrictionComposite composite;
    auto refuses = std::make_shared<Recording>(false);
    auto allows = std::make_shared<Recording>(true);
    composite.Add(refuses);
    composite.Add(allows);
    EXPECT_FALSE(composite.Exec("x", 'a', 0));
    EXPECT_EQ(refuses->asked, 1);
    EXPECT_EQ(allows->asked, 0);

    CTextRestrictionComposite both;
    auto one = std::make_shared<Recording>(true);
    auto two = std::make_shared<Recording>(true);
    both.Add(one);
    both.Add(two);
    EXPECT_TRUE(both.Exec("x", 'a', 0));
    EXPECT_EQ(two->asked, 1);
}

TEST(TextRestrictionComposite, ObserversReachOnlyMembersPresent)
{
    CTextRestrictionComposite composite;
    auto early = std::make_shared<Recording>(true);
    composite.Add(early);
    RestrictionsTestObserver observer;
    composite.notifyMe(&observer);
    auto late = std::make_shared<CTextSizeRestriction>();
    late->Create(1);
    composite.Add(late);
    EXPECT_EQ(early->observers.size(), 1u);
    EXPECT_FALSE(composite.Exec("a", 'b', 1));
    EXPECT_TRUE(observer.heard.empty()); // the size rule came after notifyMe
}

TEST(TextRestrictionComposite, ProfileBoxComposition)
{
    // The size rule first: at the limit the page hears of it and nothing else is asked.
    CTextRestrictionComposite profile;
    auto size = std::make_shared<CTextSizeRestriction>();
    size->Create(3);
    auto next = std::make_shared<Recording>(true);
    profile.Add(size);
    profile.Add(next);
    RestrictionsTestObserver page;
    profile.notifyMe(&page);
    EXPECT_FALSE(profile.Exec("abc", 'd', 3));
    EXPECT_EQ(page.heard.size(), 1u);
    EXPECT_EQ(next->asked, 0);
}

TEST(NullFieldSanitizer, KeepsEveryOccurrence)
{
    CNullFieldSanitizer sanitizer;
    EXPECT_EQ(sanitizer.fixIt(), "");
    EXPECT_FALSE(sanitizer.isBroken("^aMadrid^bEspaña"));
    EXPECT_EQ(sanitizer.fixIt(), QStringLiteral("^aMadrid^bEspaña"));
}
