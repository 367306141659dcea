#include "RecordingTextPicker.h"

#include "wizard/CESAchievementsLoader.h"
#include "wizard/CESDutiesLoader.h"
#include "wizard/CESProfilesLoader.h"
#include "wizard/CLegacySkillsLoader.h"
#include "wizard/GTextPickerLoader.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The trades of the sample phrases, in the order of their ids in every family.
const char* const kTrades[] = {
    "Administrativo & Secretaría",
    "Agricultura & Medio Ambiente",
    "Arquitectura & Construcción",
    "Arte & Diseño",
    "Atención al Cliente",
    "Banca, Finanzas & Seguros",
    "Compras & Logística",
    "Consultoría",
    "Contabilidad & Auditoría",
    "Dirección & Gerencia",
    "Educación & Formación",
    "Hostelería & Turismo",
    "Informática & Telecomunicaciones",
    "Ingeniería",
    "Investigación & Ciencia",
    "Jurídico & Legal",
    "Marketing & Publicidad",
    "Medios de Comunicación & Periodismo",
    "Oficios & Mantenimiento",
    "Producción & Calidad",
    "Recursos Humanos",
    "Sanidad & Salud",
    "Sector Público",
    "Servicios Sociales",
    "Transporte & Automoción",
    "Ventas",
    "General",
};
constexpr int kTradeCount = 27;
constexpr int kMinPhrases = 15;

struct Family {
    const char* name;
    int firstId;
    std::function<std::shared_ptr<ITextPickerLoader>()> loader;
};
const Family kFamilies[] = {
    {"profiles", 60030, [] { return std::make_shared<CESProfilesLoader>(); }},
    {"duties", 60057, [] { return std::make_shared<CESDutiesLoader>(); }},
    {"achievements", 60084, [] { return std::make_shared<CESAchievementsLoader>(); }},
};

// The first phrase that repeats another of the list, letter case aside; "" when none does.
QString firstRepeat(const QStringList& phrases)
{
    QSet<QString> seen;
    for (const QString& phrase : phrases) {
        const QString key = phrase.simplified().toCaseFolded();
        if (seen.contains(key))
            return phrase;
        seen.insert(key);
    }
    return {};
}

} // namespace

TEST(SampleContent, EveryTradeOfEveryFamilyHasItsPhrases)
{
    int total = 0;
    for (const auto& family : kFamilies) {
        for (int n = 0; n < kTradeCount; ++n) {
            const int id = family.firstId + n;
            const std::string row = std::string(family.name) + " " + std::to_string(id);
            RecordingTextPicker picker;
            GTextPickerLoader::loadTextRange(id, id, picker, -1);
            ASSERT_EQ(picker.categories.size(), 1u) << row;
            const auto& [category, phrases] = picker.categories.front();
            EXPECT_EQ(category, QString::fromUtf8(kTrades[n])) << row;
            EXPECT_GE(phrases.size(), kMinPhrases) << row;
            EXPECT_EQ(firstRepeat(phrases), QString()) << row;
            for (const QString& phrase : phrases)
                EXPECT_EQ(phrase, phrase.trimmed()) << row << ": " << phrase.toStdString();
            total += phrases.size();
        }
    }
    EXPECT_GE(total, 2000);
}

TEST(SampleContent, SpanishLoadersOfferTheTradesAndTheGeneralList)
{
    QStringList trades;
    for (int n = 0; n < kTradeCount - 1; ++n)
        trades.append(QString::fromUtf8(kTrades[n]));
    for (const auto& family : kFamilies) {
        RecordingTextPicker career, personal;
        family.loader()->LoadCareer(career);
        family.loader()->LoadPersonal(personal);
        EXPECT_EQ(career.names(), trades) << family.name;
        EXPECT_EQ(personal.names(), QStringList{"General"}) << family.name;
        // The personal list serves every trade, so it offers more than any one trade.
        for (const auto& [trade, phrases] : career.categories)
            EXPECT_GT(personal.items("General").size(), phrases.size()) << family.name << " " << trade.toStdString();
    }
}

TEST(SampleContent, SkillHeadingsHoldTheirCategories)
{
    RecordingTextPicker picker;
    CLegacySkillsLoader().LoadCareer(picker);
    EXPECT_EQ(picker.categories.size(), 72u);
    EXPECT_EQ(picker.itemCount(), 1223);
    for (const auto& [category, headings] : picker.categories) {
        EXPECT_FALSE(category.trimmed().isEmpty()) << "a category without a name";
        EXPECT_GE(headings.size(), 2) << category.toStdString();
        EXPECT_LE(headings.size(), 66) << category.toStdString();
        EXPECT_EQ(firstRepeat(headings), QString()) << category.toStdString();
    }
}
