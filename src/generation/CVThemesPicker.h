#pragma once

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class CMemoMap;
class CPersonalInfo;
class CRarArchive;
class CRtfDriver;
class CStyleSheets;
class CTheme;
class FormatsPicker;
class HyperLabel;
class QWidget;

// The presenter behind the theme gallery of the new-dispatch wizard: it fills
// the gallery with every combination of theme variant and style sheet offered
// for the job-search situation, writes the cover-letter data on shelf 2, and
// for a clicked combination makes its cover letter and résumé and hands both on
// through its signals (remembering them, so a second click formats nothing).
class CVThemesPicker : public QObject {
    Q_OBJECT
public:
    CVThemesPicker();
    ~CVThemesPicker() override;

    // Sets up and fills the gallery. rParent shows the hourglass while documents
    // are made; rMsg receives the clicked combination's description.
    void Create(FormatsPicker* rThemesView, QWidget* rParent, HyperLabel* rMsg, const QString& sThemes,
                const std::shared_ptr<CPersonalInfo>& careerLog, const QString& sJobTitle, const QString& sRefCode,
                const QString& sPostedIn, const QString& sCompanyName, const QString& sContactPosition,
                const QString& sContactname, const QString& sGreeting, const QString& sAddress,
                int eDispatchType, int eJss);

    // Forgets the made documents and rebuilds shelf 2 from the current data.
    void zapMemo();
    // Rebuilds shelf 2 and keeps the made documents.
    void rebuildCoverSpace();
    QString getResume(const CTheme& rTheme);
    QString GetCover(const CTheme& rTheme);

    // The cover-letter data; writing only stores it (zapMemo makes it count).
    QString Greeting() const { return m_greeting; }
    void setGreeting(const QString& v) { m_greeting = v; }
    QString CompanyName() const { return m_companyName; }
    void setCompanyName(const QString& v) { m_companyName = v; }
    QString ContactName() const { return m_contactName; }
    void setContactName(const QString& v) { m_contactName = v; }
    QString ContactPosition() const { return m_contactPosition; }
    void setContactPosition(const QString& v) { m_contactPosition = v; }
    QString Address() const { return m_address; }
    void setAddress(const QString& v) { m_address = v; }
    QString RefCode() const { return m_refCode; }
    void setRefCode(const QString& v) { m_refCode = v; }
    QString JobTitle() const { return m_jobTitle; }
    void setJobTitle(const QString& v) { m_jobTitle = v; }
    QString PostedIn() const { return m_postedIn; }
    void setPostedIn(const QString& v) { m_postedIn = v; }

    // Every combination offered, in gallery order.
    const std::vector<std::unique_ptr<CTheme>>& Themes() const { return m_themes; }
    const CTheme* Theme(const QString& hash) const;
    QString ArchivePath() const { return m_archivePath; }
    // How many documents were formatted (not taken from memory) so far.
    int FormattedCount() const { return m_formatted; }

    // A date as a letter shows it: the locale's first long form; Spanish writes
    // weekdays and months in lower case, other languages capitalise each word.
    static QString letterDate(const QDate& day);
    static QString fixDateCase(const QString& date, QLocale::Language language);
    // The salutation as the letter writes it: a colon after a Spanish one that
    // ends in a letter, a comma in other languages; anything else unchanged.
    static QString closedGreeting(const QString& greeting, QLocale::Language language);

signals:
    void startCreatingDocs();
    void finishedCover(const QString& sCover);
    void finishedResume(const QString& sResume);
    void endCreatingDocs();

private:
    void m_rThemesView_OnItemClick(const QString& column, const QString& row, const QString& group,
                                   const QString& key);
    void fillCoverShelf();
    void setCoverLetterFields();
    void initArchive();
    void initThemeView(const QString& sThemes);
    void LoadData(const QString& sThemes);
    void loadView();
    QString getDoc(const CTheme& rTheme, int kind);
    QString makeName(const CTheme& rTheme, int kind) const;

    QPointer<FormatsPicker> m_view;
    QPointer<QWidget> m_parent;
    QPointer<HyperLabel> m_msg;
    int m_jss = 0;
    int m_dispatchType = 0;
    QString m_jobTitle, m_refCode, m_postedIn, m_companyName, m_contactName, m_contactPosition, m_address,
        m_greeting;
    std::shared_ptr<CPersonalInfo> m_careerLog;
    std::unique_ptr<CRtfDriver> m_driver;
    QString m_archivePath;
    std::unique_ptr<CRarArchive> m_archive;
    std::unique_ptr<CStyleSheets> m_styleSheets;
    std::vector<std::unique_ptr<CTheme>> m_themes;
    std::unique_ptr<CMemoMap> m_memo;
    int m_formatted = 0;
};
