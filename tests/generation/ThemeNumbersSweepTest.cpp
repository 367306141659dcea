/*
 * Looks through the lines of every document ThemeSweep supplies for a number at the end of one
 * line whose unit starts the next. Each hit is reported with its document, page and the words on
 * both sides of the break. The number of documents at fault is then printed for each user.
 */
#include "ThemeSweep.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A line that starts with a unit or with "mil", "millones"…, after a line that
// ends with a number: the two were parted at the line's end ("…robotizada del
// 86" / "% al 94 %", "2,4" / "millones de km").
bool partsNumberFromUnit(const ThemeSweep::Line& before, const ThemeSweep::Line& after)
{
    static const QRegularExpression number(QStringLiteral("\\d$"));
    // The pattern is anchored at both ends, so the first word must be a unit and nothing more,
    // save for closing punctuation: "km)," matches, "milla" does not.
    static const QRegularExpression unit(QStringLiteral(
        "^(%|‰|€|\\$|£|°C|ºC|°|h|min|km/h|km²|km|m²|m³|m|cm|mm|kg|g|mg|t|l|ml|kW|kWh|MW|MWh|W|V|GB|MB|TB|GHz|MHz|"
        "mil|millón|millones|millardo|millardos)[.,;:)]*$"));
    if (before.words.isEmpty() || after.words.isEmpty())
        return false;
    return number.match(before.words.last().text).hasMatch() && unit.match(after.words.first().text).hasMatch();
}

} // namespace

TEST(ThemeNumbersSweep, NoNumberIsPartedFromItsUnitAtALineEnd)
{
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    int parted = 0;
    QMap<QString, int> faulty;
    for (const ThemeSweep::Document& d : ThemeSweep::documents()) {
        // Remembering the count lets a document with several hits add only one to its user's
        // total.
        const int before = parted;
        for (qsizetype p = 0; p < d.pages.size(); ++p) {
            const auto& lines = d.pages.at(p).lines;
            // Pairs are taken within a page, so a page's last line is not compared with the next
            // page's first.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                if (!partsNumberFromUnit(lines.at(i), lines.at(i + 1)))
                    continue;
                ++parted;
                ADD_FAILURE() << d.name().toStdString() << ", page " << p + 1 << ": \""
                              << lines.at(i).text().right(40).toStdString() << "\" / \""
                              << lines.at(i + 1).text().left(20).toStdString() << "\"";
            }
        }
        if (parted > before)
            ++faulty[d.user];
    }
    for (const QString& user : ThemeSweep::users())
        std::printf("[ numbers ] %s: %d documents at fault\n", qPrintable(user), faulty.value(user));
    EXPECT_EQ(parted, 0);
}
