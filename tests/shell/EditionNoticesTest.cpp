// The first-use notices of each edition state that edition's own rules and the
// paper its documents are made on: the other editions never speak of Spain's
// norms or promise DIN A4 above their own salutations and Letter paper.
#include "TempRegistry.h"

#include "core/GString.h"
#include "editions/CVersionBR.h"
#include "editions/CVersionES.h"
#include "editions/CVersionUSNoDB.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "printing/CPaperSizeConfView.h"
#include "printing/GPaperSize.h"
#include "shell/CGreetingsConfView.h"

#include <gtest/gtest.h>
#include <functional>

TEST(EditionNotices, EachEditionStatesItsOwnRulesAndPaper)
{
    struct Case {
        const char* id;
        std::function<std::shared_ptr<IVersion>()> make;
        QStringList greetingSays;
        QStringList paperSays;
    };
    const Case cases[] = {
        {"ES", [] { return std::make_shared<CVersionES>(); },
         {QStringLiteral("normas españolas"), QStringLiteral("«Estimados señores:»")},
         {QStringLiteral("norma española: DIN A4")}},
        {"US", [] { return std::make_shared<CVersionUSNoDB>(); },
         {QStringLiteral("Estados Unidos"), QStringLiteral("en inglés"), QStringLiteral("«Dear Sir / Madam»")},
         {QStringLiteral("[b]Carta (US Letter)[/b]")}},
        {"BR", [] { return std::make_shared<CVersionBR>(); },
         {QStringLiteral("Brasil"), QStringLiteral("en portugués"), QStringLiteral("«Prezados Senhores»")},
         {QStringLiteral("[b]Carta (US Letter)[/b]")}},
    };
    // The captions keep a paper's name together with no-break spaces.
    const auto plain = [](QString text) { return text.replace(QChar(0x00A0), QLatin1Char(' ')); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TempRegistry registry;
        GVersionTesting::setCurrent(c.make());
        GPaperSize::forget();
        const QString greeting = plain(CGreetingsConfView::announcedSalutations());
        const QString paper = plain(CPaperSizeConfView::noticeCaption());
        for (const QString& words : c.greetingSays)
            EXPECT_TRUE(greeting.contains(words)) << words.toStdString() << " in " << greeting.toStdString();
        for (const QString& words : c.paperSays)
            EXPECT_TRUE(paper.contains(words)) << words.toStdString() << " in " << paper.toStdString();
        if (QLatin1String(c.id) != QLatin1String("ES")) {
            for (const QString& text : {greeting, paper}) {
                EXPECT_FALSE(text.contains(QStringLiteral("España"))) << text.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("español"))) << text.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("DIN A4"))) << text.toStdString();
            }
        }
        // A paper chosen by the person is the one the notice names, in every edition.
        GPaperSize::choose(GPaperSize::Letter);
        EXPECT_TRUE(plain(CPaperSizeConfView::noticeCaption()).contains(QStringLiteral("[b]Carta (US Letter)[/b]")));
        GPaperSize::choose(GPaperSize::A4);
        EXPECT_TRUE(plain(CPaperSizeConfView::noticeCaption()).contains(QStringLiteral("DIN A4")));
        GPaperSize::forget();
        GVersionTesting::setCurrent(nullptr);
    }
}
