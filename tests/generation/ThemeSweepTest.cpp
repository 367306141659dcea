/*
 * Checks the whole print-format sweep in one test: the count of documents, and that each PDF read
 * back carries its user's surname on the first page.
 */
#include "ThemeSweep.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

// The sweep itself: every format reached every sample user, and each PDF
// reads back with the person's name on its first page.
TEST(ThemeSweep, EveryFormatReadsBackForEverySampleUser)
{
    // The documents are made on first use, so the timer starts before any call to the sweep. If an
    // earlier test in this process already asked for them, little time is shown.
    QElapsedTimer timer;
    timer.start();
    if (ThemeSweep::skipped())
        GTEST_SKIP() << "pdftotext is not installed";
    const auto& docs = ThemeSweep::documents();
    // 264 documents for each user, so eight users give 2112.
    ASSERT_EQ(docs.size(), size_t(264 * ThemeSweep::users().size()));
    const QMap<QString, QString> surnames{{QStringLiteral("marta"), QStringLiteral("Gil")},
                                          {QStringLiteral("daniel"), QStringLiteral("Ortega")},
                                          {QStringLiteral("carmen"), QStringLiteral("Navarro")},
                                          {QStringLiteral("andres"), QStringLiteral("Molina")},
                                          {QStringLiteral("itziar"), QStringLiteral("Arrizabalaga")},
                                          {QStringLiteral("sara"), QStringLiteral("Vidal")},
                                          {QStringLiteral("dolores"), QStringLiteral("Etxeberria")},
                                          {QStringLiteral("inmaculada"), QStringLiteral("Valdeavellano")}};
    for (const ThemeSweep::Document& d : docs) {
        SCOPED_TRACE(d.name().toStdString());
        // Stops here on an unreadable PDF, since first() must not be called on an empty list.
        ASSERT_FALSE(d.pages.isEmpty());
        QStringList first;
        for (const ThemeSweep::Line& line : d.pages.first().lines)
            first.append(line.text());
        // Ignoring case lets a name printed in capitals match.
        EXPECT_TRUE(first.join(QLatin1Char(' ')).contains(surnames.value(d.user), Qt::CaseInsensitive));
    }
    std::printf("[ sweep ] %zu PDFs made and read in %lld ms\n", docs.size(), qint64(timer.elapsed()));
}
