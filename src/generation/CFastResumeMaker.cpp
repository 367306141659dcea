/*
 * Formats a career log as RTF in one of two fixed styles. Create comes first: it sorts the theme
 * variants by style, writes the archive of print formats and sets up the RTF driver.
 * makeResumeAsRTF then takes the variant's format from the archive, copies the stored shelf to the
 * working shelf and runs the driver on both. It refuses to work without a name, which comes from
 * Create or getName.
 */
#include "generation/CFastResumeMaker.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CTheme.h"
#include "model/documents/GThemeDocs.h"
#include "services/CRarArchive.h"
#include "services/CToTempDirSwitcher.h"
#include "services/GApp.h"
#include "services/GUtil.h"

namespace {

// One asker serves every maker, so it has to be set just once, before the first getName.
CFastResumeMaker::NameAsker& nameAsker()
{
    static CFastResumeMaker::NameAsker asker;
    return asker;
}

} // namespace

void CFastResumeMaker::setNameAsker(NameAsker asker) { nameAsker() = std::move(asker); }

CFastResumeMaker::CFastResumeMaker() = default;

CFastResumeMaker::~CFastResumeMaker() = default;

void CFastResumeMaker::Create(CPersonalInfo* careerLog, const QString& sTheme, const QString& sStyleSheet,
                              const QString& sName)
{
    guarded("CFastResumeMaker", "Create", [&] {
        m_careerLog = careerLog;
        m_theme = sTheme;
        m_styleSheet = sStyleSheet;
        m_name = sName;
        parseRawThemes(sTheme);
        initArchive();
        m_driver = std::make_unique<CRtfDriver>();
        m_driver->setErroneousInput(true);
        // The setting is read once per Create; this class does not hand a later change on to the
        // driver.
        m_driver->setNotifyError(GApp::notifyRtfError());
    });
}

void CFastResumeMaker::parseRawThemes(const QString& sTheme)
{
    guarded("CFastResumeMaker", "parseRawThemes", [&] {
        m_themes.clear();
        // The theme is the group without its brackets, so its title is the first piece.
        for (const QString& spec : GThemeDocs::variants(sTheme)) {
            // The first letter, in lower case, picks the style: "n" gives 2 and "s" gives 0. Other
            // variants are skipped.
            const int style = spec.startsWith(QLatin1Char('n'))   ? frsChronological
                              : spec.startsWith(QLatin1Char('s')) ? frsFunctional
                                                                  : -1;
            if (style < 0)
                continue;
            auto theme = std::make_unique<CTheme>();
            theme->Create(spec, m_styleSheet);
            // When two variants share a first letter, the later one replaces the earlier.
            m_themes[style] = std::move(theme);
        }
    });
}

void CFastResumeMaker::initArchive()
{
    guarded("CFastResumeMaker", "initArchive", [&] {
        const CToTempDirSwitcher toTemp;
        // The GUID gives each maker its own file, so makers alive at the same time do not
        // overwrite each other's archive.
        m_archivePath = GThemeDocs::writeArchive(QStringLiteral("cfrm") + GUtil::GetGUID() + QStringLiteral(".rar"));
        m_archive = std::make_unique<CRarArchive>();
        m_archive->Create(m_archivePath, true);
    });
}

void CFastResumeMaker::zapName() { m_name.clear(); }

bool CFastResumeMaker::hasName() const { return !m_name.isEmpty(); }

const CTheme* CFastResumeMaker::theme(int eStyle) const
{
    const auto found = m_themes.find(eStyle);
    return found == m_themes.end() ? nullptr : found->second.get();
}

// Expects a career log with a database, which makeResumeAsRTF checks before the call. The copy
// must come before the flags are overwritten, or it would bring the stored flags back; the stored
// shelf itself keeps its values.
void CFastResumeMaker::loadDataToShelf()
{
    CVelmIsisDB& db = *m_careerLog->DB();
    // Emptied here too, because a run that throws midway skips the emptying at the end of
    // makeResumeAsRTF.
    db.zapShelf(CareerLogShelf::Working);
    db.copyShelf(CareerLogShelf::Stored, CareerLogShelf::Working);
    // Every job-search flag off: the print format writes none of its flag-dependent text.
    for (int tag = 102; tag <= 107; ++tag)
        db.setField(QStringLiteral("nil"), tag, CareerLogShelf::Working);
    db.addRuntimeFields(true);
}

QString CFastResumeMaker::makeResumeAsRTF(int eStyle)
{
    return guarded("CFastResumeMaker", "makeResumeAsRTF", QString(), [&] {
        if (m_name.isEmpty())
            raiseError(static_cast<qint32>(0x80040064), QStringLiteral("CFastResumeMaker.makeResumeAsRTF"),
                       QStringLiteral("This resume has no name"));
        const CTheme* chosen = theme(eStyle);
        // Stops a style without a variant, and a maker whose archive or driver was not set up,
        // before a pointer is used.
        if (!chosen || !m_archive || !m_driver || !m_careerLog || !m_careerLog->DB())
            raiseError(91, QStringLiteral("CFastResumeMaker.makeResumeAsRTF"),
                       QStringLiteral("Object variable or With block variable not set"));
        const CToTempDirSwitcher toTemp;
        m_driver->LoadStyleSheetFromMemmory(m_styleSheet);
        const QString format = m_archive->File(chosen->ResumeFilename());
        if (format.isEmpty())
            raiseError(53, QStringLiteral("CFastResumeMaker.makeResumeAsRTF"), QStringLiteral("File not found"));
        loadDataToShelf();
        CVelmIsisDB& db = *m_careerLog->DB();
        GThemeDocs::parseFormat(db, *m_driver, format, CareerLogShelf::Working);
        const QString rtf = GThemeDocs::cleanContents(*m_driver);
        db.zapShelf(CareerLogShelf::Working);
        return rtf;
    });
}

void CFastResumeMaker::getName(int eStyle)
{
    guarded("CFastResumeMaker", "getName", [&] {
        if (!nameAsker())
            raiseError(91, QStringLiteral("CFastResumeMaker.getName"), QStringLiteral("No name dialog"));
        QString name = m_name;
        // The asker edits a copy, so any answer but 1 leaves the old name. An accepted name of
        // blanks only is trimmed to nothing, and makeResumeAsRTF then refuses it.
        if (nameAsker()(name, eStyle) == 1)
            m_name = name.trimmed();
    });
}
