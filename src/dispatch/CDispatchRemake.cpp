// A damaged document made again: the file kept aside, then the document made from
// the career log as the new-dispatch wizard made it, with what the dispatch keeps.
#include "dispatch/CDispatch.h"

#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "dispatch/CVPersonalInfoPicker.h"
#include "dispatch/IDispatchWordProcessor.h"
#include "generation/CVThemesPicker.h"
#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/CName.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IGreeting.h"
#include "model/careerdata/IVersion.h"
#include "model/dispatches/GDispatchFiles.h"
#include "model/documents/GThemeDocs.h"

#include <QDir>

namespace {

// The design of the chronological quick résumé, for a dispatch whose own is unknown.
std::optional<CTheme> quickTheme()
{
    const QStringList groups = GThemeDocs::groups(GThemeDocs::themeIndex().trimmed());
    const int position = GString::rcString(2524).toInt();
    if (position < 1 || position > groups.size())
        return std::nullopt;
    const QString sheet = GString::rcFile(GString::rcString(2523).toInt(), QStringLiteral("RTFSS")).trimmed();
    for (const QString& spec : GThemeDocs::variants(groups.at(position - 1)))
        if (spec.startsWith(QLatin1Char('n'))) {
            CTheme theme;
            theme.Create(spec, sheet.section(QLatin1Char('\n'), 0, 0).trimmed());
            return theme;
        }
    return std::nullopt;
}

} // namespace

bool CDispatch::remakeDamaged(int kind, const QString& path, QString& rtf, QStringList& done, QStringList& failed)
{
    const QString what = GString::rcString(kind == kResumeDoc ? 48419 : 48420);
    QStringList notStored;
    const QString made = remadeDocument(kind, notStored);
    if (made.isEmpty()) {
        failed << GString::rcString(48477).arg(what, m_name);
        return false;
    }
    // The damaged bytes stay as they were under a name of their own, or nothing is replaced.
    const QString aside = GDispatchFiles::asidePath(path);
    if (!GSafeFile::copy(path, aside)) {
        const QString reason = GSafeFile::lastReason();
        failed << GString::rcString(48478).arg(what, m_name, reason, GSafeFile::adviceFor(reason));
        return false;
    }
    rtf = made;
    QString told = GString::rcString(48470).arg(what, m_name, QDir::toNativeSeparators(aside));
    if (!notStored.isEmpty())
        told += QStringLiteral("\n\n") + GString::rcString(48471) + QLatin1Char('\n') + notStored.join(QLatin1Char('\n'));
    done << told;
    return true;
}

QString CDispatch::remadeDocument(int kind, QStringList& notStored)
{
    return guarded("CDispatch", "remadeDocument", QString(), [&] {
        const auto careerLog = m_careerLog ? m_careerLog->getActive() : nullptr;
        if (!careerLog || !careerLog->DB())
            return QString();
        // A one-step dispatch: the quick résumé of the whole log and an empty letter.
        if (m_type == dtTolvanter) {
            if (kind == kCoverDoc) {
                wordProcessor()->loadText(QString(), kRtf);
                return wordProcessor()->saveText(kRtf);
            }
            notStored << GString::rcString(48476);
            return remadeResume();
        }
        std::optional<CTheme> theme = GThemeDocs::themeOfKey(ThemeKey());
        if (!theme) {
            notStored << GString::rcString(48474);
            if (kind == kResumeDoc)
                return remadeResume();
            theme = quickTheme();
            if (!theme)
                return QString();
        }
        CVelmIsisDB& db = *careerLog->DB();
        if (HasSelectedData()) {
            CVPersonalInfoPicker::selectionToShelf(*careerLog, *m_dataSelection);
        } else {
            notStored << GString::rcString(48475);
            db.zapShelf(CareerLogShelf::Working);
            db.copyShelf(CareerLogShelf::Stored, CareerLogShelf::Working);
            for (int tag = 101; tag <= 107; ++tag)
                db.copyFieldToTemp(tag);
            db.addRuntimeFields(false);
        }
        // The recipient as the wizard had it: a quick dispatch's letter holds the texts
        // to be replaced; the salutation and where the offer was published are kept
        // only by dispatches made since.
        QString company = CompanyName(), contact = ContactName(), position = ContactPosition(), address = Address();
        QString greeting = m_greeting.value_or(QString());
        if (m_type == dtQuick) {
            company = GString::rcString(2361);
            contact = GString::rcString(2362);
            position = GString::rcString(2363);
            greeting = GString::rcString(2364);
            address = GString::rcString(2365);
        } else if (kind == kCoverDoc && m_type != dtDatabase) {
            if (!m_greeting) {
                const auto edition = GVersion::Current();
                const auto maker = edition ? edition->Greeting() : nullptr;
                greeting = maker ? maker->Exec(CName()) : QString();
                notStored << GString::rcString(48472).arg(greeting);
            }
            if (!m_postedIn && !JobTitle().trimmed().isEmpty())
                notStored << GString::rcString(48473);
        }
        CVThemesPicker picker;
        picker.Create(nullptr, nullptr, nullptr, GThemeDocs::themeIndex(), careerLog, JobTitle(), ReferenceCode(),
                      PostedIn(), company, position, contact, greeting, address, m_type,
                      m_careerLog->JobSearchSituation());
        const QString made = kind == kCoverDoc ? picker.GetCover(*theme) : picker.getResume(*theme);
        db.zapShelf(CareerLogShelf::CoverLetter);
        db.zapShelf(CareerLogShelf::Working);
        return made;
    });
}
