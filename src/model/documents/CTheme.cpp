/*
 * Splits a theme spec into an orientation letter and two quoted file names, and builds from them
 * the key a choice is compared by. Quotes 1 and 2 enclose the résumé's file name, quotes 3 and 4
 * the cover letter's. Create has to run before the getters have anything to tell; Name and Hash
 * are worked out from its results at each call.
 */
#include "model/documents/CTheme.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

#include <QRegularExpression>

namespace {

constexpr int NormalName = 2318;
constexpr int AchievementsName = 2319;
constexpr int SkillHeadingsName = 2320;

// The position of the n-th double quote (from 1); raised when there is none.
qsizetype quote(const QString& spec, int n)
{
    // Starting at -1 makes the first search begin at 0; each later one begins just past the last
    // hit.
    qsizetype at = -1;
    for (int i = 0; i < n; ++i) {
        at = spec.indexOf(QLatin1Char('"'), at + 1);
        if (at < 0)
            raiseError(5, QStringLiteral("CTheme.Create"), QStringLiteral("Invalid procedure call or argument"));
    }
    return at;
}

// In the spec n "ab" "cd" the first two quotes stand at 2 and 5, so mid(3, 2) gives ab.
QString between(const QString& spec, int first)
{
    const qsizetype from = quote(spec, first);
    const qsizetype to = quote(spec, first + 1);
    return spec.mid(from + 1, to - from - 1);
}

} // namespace

void CTheme::Create(const QString& sThemeSpec, const QString& sStyleSheet)
{
    guarded("CTheme", "Create", [&] {
        m_styleSheet = sStyleSheet;
        const QString letter = sThemeSpec.left(quote(sThemeSpec, 1)).trimmed();
        if (letter == QLatin1String("a")) {
            m_orientation = toAchievements;
            m_orientationName = GString::rcString(AchievementsName);
        } else if (letter == QLatin1String("n")) {
            m_orientation = toNormal;
            m_orientationName = GString::rcString(NormalName);
        } else if (letter == QLatin1String("s")) {
            m_orientation = toSkillHeadings;
            m_orientationName = GString::rcString(SkillHeadingsName);
        } else {
            // Any other letter, or none, counts as normal but carries no orientation name.
            m_orientation = toNormal;
            m_orientationName.clear();
        }
        m_resumeFilename = between(sThemeSpec, 1);
        m_coverFilename = between(sThemeSpec, 3);
    });
}

QString CTheme::ResumeFilename() const { return m_resumeFilename; }

QString CTheme::CoverFilename() const { return m_coverFilename; }

EThemeOrientation CTheme::Orientation() const { return m_orientation; }

QString CTheme::StyleSheet() const { return m_styleSheet; }

QString CTheme::OrientationName() const { return m_orientationName; }

QString CTheme::Hash() const
{
    return m_resumeFilename + QString::number(static_cast<int>(m_orientation)) + m_styleSheet;
}

bool CTheme::HasKey(const QString& key) const
{
    if (key == Hash())
        return true;
    // Older keys: names with doubled blanks, and the designs once called "... y otros
    // estilo de fechas al margen".
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    // Blanks are collapsed first, since the older wording is looked for with single blanks. Only
    // the key is rewritten, not the hash, so a theme whose own file name holds doubled blanks
    // matches by the exact comparison alone.
    return QString(key)
               .replace(blanks, QStringLiteral(" "))
               .replace(QStringLiteral(" y otros estilo de fechas al margen_"),
                        QStringLiteral(" y otro estilo de fechas al margen_"))
           == Hash();
}

QString CTheme::Name() const
{
    return guarded("CTheme", "Name", QString(), [&] {
        // "Classic_n.rtf" gives "Classic"; a file name without "_" raises an error.
        const qsizetype at = m_resumeFilename.indexOf(QLatin1Char('_'));
        if (at < 0)
            raiseError(5, QStringLiteral("CTheme.Name"), QStringLiteral("Invalid procedure call or argument"));
        return m_resumeFilename.left(at);
    });
}
