// The career-log page over a record of outside texts: whatever the fields hold,
// the page has exactly the template's tags and the formats' own, its thirteen
// edit links and links only to e-mail and web addresses.
#include "FuzzSupport.h"

#include "model/careerdata/CCareerLogReport.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "core/CStringList.h"
#include "core/GString.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Every field the page shows, and runtime tags a stored record should never feed.
const int kTags[] = {10, 14, 20, 24, 26, 40, 41, 42, 43, 50, 52, 54, 60, 61, 62, 63, 66, 67, 68, 2000, 2001, 1003};
const int kEditTags[] = {10, 50, 40, 42, 43, 52, 61, 62, 63, 54, 67, 66, 68};

QSet<QString> tagsOf(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QSet<QString> tags;
    for (auto it = tag.globalMatch(html); it.hasNext();)
        tags.insert(it.next().captured(0));
    return tags;
}

bool allowedTag(const QString& tag, const QSet<QString>& templateTags)
{
    static const QSet<QString> formatTags = {
        QStringLiteral("<p>"),  QStringLiteral("<br>"),  QStringLiteral("<hr>"),   QStringLiteral("<strong>"),
        QStringLiteral("</strong>"), QStringLiteral("<i>"), QStringLiteral("</i>"), QStringLiteral("<ul>"),
        QStringLiteral("</ul>"), QStringLiteral("<li>"), QStringLiteral("<h3>"),   QStringLiteral("</h3>"),
        QStringLiteral("<h4>"), QStringLiteral("</h4>"), QStringLiteral("</a>"),
    };
    // A link to an address: one attribute, its value free of quotes and markup.
    static const QRegularExpression link(QStringLiteral("^<a href=\"(mailto:|https?://)[^\"<>]*\">$"));
    return formatTags.contains(tag) || templateTags.contains(tag) || link.match(tag).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_career_log_page";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);
    static const QString pageTemplate = GString::rcFile(350, QStringLiteral("html"));
    static const QSet<QString> templateTags = tagsOf(pageTemplate);
    static CVelmIsisDB* db = [] {
        auto* d = new CVelmIsisDB;
        FUZZ_CHECK(d->Create(FuzzSupport::path(QStringLiteral("CLog.mst"))));
        return d;
    }();

    // The input in pieces split at 0x1E, each one occurrence of the next field in turn.
    db->zapShelf(0);
    const QList<QByteArray> pieces = FuzzSupport::bytes(data, size).split('\x1e');
    const int tagCount = int(std::size(kTags));
    for (int i = 0; i < pieces.size() && i < 200; ++i) {
        CStringList one;
        one.AddTail(QString::fromUtf8(pieces[i]));
        db->setFields(one, kTags[i % tagCount], false, 0);
    }

    const QString page = CCareerLogReport::fill(pageTemplate, *db);
    FUZZ_CHECK(!page.isEmpty());
    for (const QString& tag : tagsOf(page))
        FUZZ_CHECK(allowedTag(tag, templateTags));
    // No "<" stands outside a tag's own brackets, and each tag holds whole quotes.
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    QString outside = page;
    outside.remove(tag);
    FUZZ_CHECK(!outside.contains(QLatin1Char('<')));

    // As the page is shown: the edit links are the thirteen, each once, and every
    // other link goes to an address.
    QTextDocument shown;
    shown.setHtml(page);
    QSet<QString> editLinks;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            if (href.startsWith(QLatin1String("code:")))
                editLinks.insert(href);
            else
                FUZZ_CHECK(href.startsWith(QLatin1String("mailto:")) || href.startsWith(QLatin1String("http://"))
                           || href.startsWith(QLatin1String("https://")));
        }
    QSet<QString> expected;
    for (int t : kEditTags)
        expected.insert(QStringLiteral("code:") + QString::number(t));
    FUZZ_CHECK(editLinks == expected);
    FUZZ_CHECK(page.count(QStringLiteral("href=\"code:")) == int(std::size(kEditTags)));
    return 0;
}
