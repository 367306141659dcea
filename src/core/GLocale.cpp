/*
 * Turns text into dates and dates into text by means of picture strings, under a locale that can
 * be pinned for the whole process. Reading tries the ISO form first, then the locale's short
 * pictures, then its long ones, and the first that fits wins. Separately, enumProc gathers
 * pictures one call at a time in a shared static collection, which getDateFormats hands over and
 * resets for the next enumeration.
 */
#include "core/GLocale.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/GVariant.h"

#include <QDateTime>
#include <QRegularExpression>
#include <optional>

namespace {

// An empty optional means that nothing is pinned, and userLocale then falls back to a
// default-constructed QLocale.
std::optional<QLocale>& pinned()
{
    static std::optional<QLocale> locale;
    return locale;
}

// The collection of one enumeration.
struct Collection {
    QStringList pictures;
    // True from the first enumProc call until getDateFormats; while it is false, the next picture
    // starts a fresh list.
    bool underWay = false;
};

Collection& collection()
{
    static Collection c;
    return c;
}

struct LanguagePictures {
    QLocale::Language language;
    QStringList longPictures;
    QStringList shortPictures;
};

// Pictures listed after the locale's own format. The third long picture is the
// medium form, so every language lists at least three long pictures.
const LanguagePictures& picturesOf(QLocale::Language language)
{
    // The order inside each list matters, because readDate stops at the first picture that fits
    // the text.
    static const LanguagePictures table[] = {
        {QLocale::Spanish,
         {QStringLiteral("dddd d' de 'MMMM' de 'yyyy"), QStringLiteral("d' de 'MMMM' de 'yyyy"),
          QStringLiteral("d MMMM yyyy")},
         {QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd/MM/yy"), QStringLiteral("dd-MM-yy"),
          QStringLiteral("yyyy-MM-dd")}},
        {QLocale::English,
         {QStringLiteral("dddd, d MMMM, yyyy"), QStringLiteral("MMMM d, yyyy"),
          QStringLiteral("d MMMM, yyyy")},
         {QStringLiteral("M/d/yyyy"), QStringLiteral("MM/dd/yy"), QStringLiteral("MM/dd/yyyy"),
          QStringLiteral("yy/MM/dd"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd-MMM-yy")}},
    };
    // Serves each language without an entry in the table. It stands outside the loop, so its own
    // language value is never compared.
    static const LanguagePictures others = {
        QLocale::AnyLanguage,
        {QStringLiteral("dddd d MMMM yyyy"), QStringLiteral("d MMMM yyyy"),
         QStringLiteral("d MMM yyyy")},
        {QStringLiteral("yyyy-MM-dd")}};
    for (const auto& entry : table) {
        if (entry.language == language)
            return entry;
    }
    return others;
}

QDate isoDate(const QString& text)
{
    // Group 4 is empty when no time was given, and group 6 when the time has no seconds.
    static const QRegularExpression iso(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const auto m = iso.match(text);
    if (!m.hasMatch())
        return {};
    // Numbers that name no real day give an invalid QDate: 2023-02-30 passes the pattern but fails
    // the callers' isValid test.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!m.captured(4).isEmpty()) {
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(),
                         m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        // The time is not part of the result but can still reject the text: 2024-05-01 25:00 fits
        // the pattern and gives a null date.
        if (!time.isValid())
            return {};
    }
    return date;
}

} // namespace

namespace GLocale {

QLocale userLocale() { return pinned() ? *pinned() : QLocale(); }

void setUserLocale(const QLocale& locale) { pinned() = locale; }

void resetUserLocale() { pinned().reset(); }

QStringList listedDateFormats(const QLocale& locale, bool longFormats)
{
    const LanguagePictures& more = picturesOf(locale.language());
    QStringList list{locale.dateFormat(longFormats ? QLocale::LongFormat : QLocale::ShortFormat)};
    list += longFormats ? more.longPictures : more.shortPictures;
    return list;
}

bool enumProc(const QString& picture)
{
    return guarded("GLocale", "enumProc", false, [&] {
        Collection& c = collection();
        if (!c.underWay)
            c.pictures.clear();
        // Putting each picture in front reverses the order: calls with A, B and C leave C, B, A.
        c.pictures.prepend(GString::StrZToStr(picture));
        c.underWay = true;
        return true;
    });
}

QVariant getDateFormats()
{
    return guarded("GLocale", "getDateFormats", QVariant(), [&] {
        Collection& c = collection();
        QVariantList items;
        for (const QString& p : std::as_const(c.pictures))
            items.append(p);
        c.pictures.clear();
        c.underWay = false;
        return GVariant::array(items);
    });
}

// Takes the text as it stands, without the trimming that readDate does, and tries no locale
// pictures.
bool readsAsDate(const QString& text) { return isoDate(text).isValid(); }

QDate readDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate date = isoDate(t);
    if (date.isValid())
        return date;
    const QLocale locale = userLocale();
    const QStringList pictures = listedDateFormats(locale, false) + listedDateFormats(locale, true);
    for (const QString& picture : pictures) {
        date = locale.toDate(t, picture);
        if (!date.isValid())
            continue;
        // Qt reads a two-digit year as 19yy. Under dd/MM/yy, 05/03/24 first gives 1924 and is
        // moved to 2024, while 05/03/75 stays in 1975. A picture with yyyy states the century
        // itself, so a typed 1924 is left alone.
        if (!picture.contains(QLatin1String("yyyy")) && date.year() < 1930)
            date = date.addYears(100);
        return date;
    }
    return {};
}

QString formatDate(const QDate& date, const QString& picture)
{
    if (!date.isValid())
        return {};
    return userLocale().toString(date, picture);
}

} // namespace GLocale
