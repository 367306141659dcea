#pragma once

#include <QString>

// The three variants a theme comes in.
enum EThemeOrientation : int {
    toNormal = 0,       // "n": chronological
    toAchievements = 1, // "a": achievements first
    toSkillHeadings = 2 // "s": grouped under skill headings
};

// One variant of one theme, combined with one style sheet: the pair of print
// formats that make its résumé and cover letter.
class CTheme {
public:
    // sThemeSpec: one variant line of the theme index (or the part between its
    // parentheses); sStyleSheet: the style sheet's name (the one-step maker puts
    // the whole style-sheet text here).
    void Create(const QString& sThemeSpec, const QString& sStyleSheet);

    QString ResumeFilename() const;
    QString CoverFilename() const;
    EThemeOrientation Orientation() const;
    QString StyleSheet() const;
    QString OrientationName() const;
    // The key a choice is reported by: résumé file, orientation, style sheet.
    QString Hash() const;
    // Whether a key names this variant, keys stored under a theme's older name
    // (doubled blanks, "otros estilo") included.
    bool HasKey(const QString& key) const;
    // The theme's name: the résumé file name up to its first "_".
    QString Name() const;

private:
    EThemeOrientation m_orientation = toNormal;
    QString m_orientationName;
    QString m_resumeFilename;
    QString m_coverFilename;
    QString m_styleSheet;
};
