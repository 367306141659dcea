#pragma once

#include "core/GVariant.h"

#include <QString>

class CPersonalInfo;

// The one-step résumé maker of a career log. Nothing is written until a résumé
// is asked for.
class CFastResumeMaker : public virtual IObject {
public:
    // careerLog: the personal information whose career log is formatted (it
    // outlives the maker); sTheme: the theme entry; sStyleSheet: the style-sheet
    // name; sName: the résumé name.
    virtual void Create(CPersonalInfo* careerLog, const QString& sTheme, const QString& sStyleSheet,
                        const QString& sName);

    CPersonalInfo* careerLog() const { return m_careerLog; }
    const QString& Theme() const { return m_theme; }
    const QString& StyleSheet() const { return m_styleSheet; }
    const QString& Name() const { return m_name; }

private:
    CPersonalInfo* m_careerLog = nullptr;
    QString m_theme;
    QString m_styleSheet;
    QString m_name;
};
