#pragma once

#include "core/GVariant.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

class CPersonalInfo;
class CRarArchive;
class CRtfDriver;
class CTheme;

// The one-step résumé styles: the theme variant and the style sheet are fixed
// by the style.
enum EFastResumeStyle : int { frsFunctional = 0, frsChronological = 2 };

// Makes a résumé of the whole career log in one fixed theme variant and style
// sheet. The print-format archive lives in the run's temporary folder from
// Create until the maker ends.
class CFastResumeMaker : public virtual IObject {
public:
    CFastResumeMaker();
    ~CFastResumeMaker() override;
    CFastResumeMaker(const CFastResumeMaker&) = delete;
    CFastResumeMaker& operator=(const CFastResumeMaker&) = delete;

    // careerLog: the personal information whose career log is formatted (it
    // outlives the maker); sTheme: one group of the theme index (between its
    // brackets); sStyleSheet: the whole style-sheet text; sName: the résumé name.
    virtual void Create(CPersonalInfo* careerLog, const QString& sTheme, const QString& sStyleSheet,
                        const QString& sName);

    CPersonalInfo* careerLog() const { return m_careerLog; }
    const QString& Theme() const { return m_theme; }
    const QString& StyleSheet() const { return m_styleSheet; }
    const QString& Name() const { return m_name; }
    void zapName();
    bool hasName() const;
    // The theme variant used for the style; none for a style it has no variant for.
    const CTheme* theme(int eStyle) const;
    // The archive file in the temporary folder; empty before Create.
    QString ArchivePath() const { return m_archivePath; }

    // The résumé as RTF; empty when it has no name or making it failed (reported).
    QString makeResumeAsRTF(int eStyle);
    // Asks the user for a name; a cancelled question keeps the name.
    void getName(int eStyle);

    // The dialog that asks for a dispatch name (it lives in an upper layer):
    // answers 1 and sets the name when one was accepted, 2 when cancelled.
    using NameAsker = std::function<int(QString& name, int eStyle)>;
    static void setNameAsker(NameAsker asker);

private:
    void parseRawThemes(const QString& sTheme);
    void initArchive();
    void loadDataToShelf();

    CPersonalInfo* m_careerLog = nullptr;
    QString m_theme;
    QString m_styleSheet;
    QString m_name;
    std::map<int, std::unique_ptr<CTheme>> m_themes;
    QString m_archivePath;
    std::unique_ptr<CRarArchive> m_archive;
    std::unique_ptr<CRtfDriver> m_driver;
};
