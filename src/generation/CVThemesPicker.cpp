/*
 * Fills a gallery with combinations of theme and style sheet and turns a clicked one into a cover
 * letter and a résumé. Create stores the letter data, fills the cover-letter shelf, opens a
 * temporary archive of formats and builds the list of themes, in that order. A click finds its
 * theme by hash and goes through getDoc once for each document. getDoc answers from the memo when
 * it can; otherwise it loads the style sheet into the shared driver, parses the archive's format
 * against a shelf and remembers the text. Remembered texts do not follow the shelf, so changed
 * letter data needs zapMemo.
 */
#include "generation/CVThemesPicker.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GPersonalInfo.h"
#include "controls/HyperLabel.h"
#include "core/CException.h"
#include "core/CFecha.h"
#include "core/CMemoMap.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GLocale.h"
#include "core/GString.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#include "model/documents/CTheme.h"
#include "model/documents/GThemeDocs.h"
#include "widgets/common/FormatsPicker.h"
#include "services/CRarArchive.h"
#include "services/CToTempDirSwitcher.h"
#include "services/GApp.h"
#include "services/GUtil.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QSet>
#include <QWidget>

namespace {

constexpr int kResume = 0;
constexpr int kCover = 1;
// A newly clicked combination stores two texts, cover and résumé, so 25 combinations make 50
// entries.
constexpr int kMemoLimit = 50;

// Dispatch types as the letter data depends on them.
constexpr int kDatabaseDispatch = 0;
// With this type and the next the letter answers no published offer, so setCoverLetterFields
// leaves out the job title, the reference and the place of publication.
constexpr int kDirectSolicitation = 2;
constexpr int kQuickDispatch = 3;

// The job-search situation of a long, consistent history: the only one offered
// the chronological variant.
constexpr int kLongConsistentHistory = 3;

// Restores the pointer when a click ends, however it ends.
struct BusyPointer {
    // Accepts a null widget and then does nothing. The pointer is a plain one, so the widget must
    // outlive this object.
    explicit BusyPointer(QWidget* w) : widget(w)
    {
        if (widget)
            widget->setCursor(Qt::WaitCursor);
    }
    ~BusyPointer()
    {
        if (widget)
            widget->unsetCursor();
    }
    QWidget* widget;
};

} // namespace

CVThemesPicker::CVThemesPicker() = default;

CVThemesPicker::~CVThemesPicker()
{
    // The order matters: the setting is read from the driver while it still exists, and the reader
    // ends before the file is removed. The explicit removal also covers a file that was written
    // without a reader taking it over.
    guardedRelease("CVThemesPicker.cls", "Class_Terminate", [&] {
        if (m_driver)
            GApp::setNotifyRtfError(m_driver->notifyError());
        // The reader deletes the archive file when it ends.
        m_archive.reset();
        if (!m_archivePath.isEmpty())
            QFile::remove(m_archivePath);
    });
}

void CVThemesPicker::Create(FormatsPicker* rThemesView, QWidget* rParent, HyperLabel* rMsg, const QString& sThemes,
                            const std::shared_ptr<CPersonalInfo>& careerLog, const QString& sJobTitle,
                            const QString& sRefCode, const QString& sPostedIn, const QString& sCompanyName,
                            const QString& sContactPosition, const QString& sContactname, const QString& sGreeting,
                            const QString& sAddress, int eDispatchType, int eJss)
{
    // The steps depend on each other. The letter data and m_careerLog must be stored before
    // fillCoverShelf reads them, and m_jss and m_styleSheets must be set before initThemeView,
    // whose LoadData uses both.
    guarded("CVThemesPicker.cls", "Create", [&] {
        m_parent = rParent;
        m_view = rThemesView;
        // A null view is accepted here and wherever m_view is used: the themes are still loaded
        // and documents can still be made through GetCover and getResume.
        if (m_view)
            connect(m_view, &FormatsPicker::OnItemClick, this, &CVThemesPicker::m_rThemesView_OnItemClick);
        m_msg = rMsg;
        m_jss = eJss;
        m_dispatchType = eDispatchType;
        m_jobTitle = sJobTitle;
        m_refCode = sRefCode;
        m_postedIn = sPostedIn;
        m_companyName = sCompanyName;
        m_contactPosition = sContactPosition;
        m_contactName = sContactname;
        m_greeting = sGreeting;
        m_address = sAddress;
        m_careerLog = careerLog;
        fillCoverShelf();
        m_driver = std::make_unique<CRtfDriver>();
        m_driver->setErroneousInput(true);
        // The driver starts from the stored setting; getDoc and the destructor write its value
        // back.
        m_driver->setNotifyError(GApp::notifyRtfError());
        initArchive();
        m_styleSheets = std::make_unique<CStyleSheets>();
        initThemeView(sThemes);
        m_memo = std::make_unique<CMemoMap>();
        m_memo->Create(kMemoLimit);
    });
}

void CVThemesPicker::initArchive()
{
    guarded("CVThemesPicker", "initArchive", [&] {
        // The last eight characters of a fresh GUID keep the file name apart from that of another
        // picker alive at the same time.
        const QString guid = GUtil::GetGUID();
        m_archivePath = GThemeDocs::writeArchive(guid.right(8) + GString::rcString(42000));
        m_archive = std::make_unique<CRarArchive>();
        m_archive->Create(m_archivePath, true);
    });
}

void CVThemesPicker::initThemeView(const QString& sThemes)
{
    guarded("CVThemesPicker", "initThemeView", [&] {
        if (m_view) {
            FormatsPicker& v = *m_view;
            v.setGroupFontBold(false);
            v.setBorderStyle(0);
            v.setGroupFontName(QStringLiteral("Arial"));
            v.setGroupFontSize(12);
            v.setItemFontName(QStringLiteral("Verdana"));
            v.setItemFontSize(11);
            v.setLineColor(QColor(210, 210, 210));
            v.setTextColor(Qt::black);
            v.setGroupHighlightColor(QColor(190, 190, 0));
            v.setItemHighlightColor(QColor(0, 190, 190));
            // The third column goes with the variants starting with "n", which LoadData admits for
            // this same situation only. Change both places together.
            v.setColumnsPerGroup(m_jss == kLongConsistentHistory ? 3 : 2);
            v.setCloseText(GString::rcString(6622));
            v.setHeadingText(GString::rcString(6620));
            v.setLoadingText(GString::rcString(8007));
            v.setColumnHeading(GString::rcString(2329));
            v.setRowHeading(GString::rcString(2328));
            v.Initialize();
        }
        // Runs with or without a view, so Themes() is filled either way. It must come before
        // loadView, which only reads m_themes.
        LoadData(sThemes.trimmed());
        if (m_view)
            m_view->Clear();
        loadView();
        if (m_view) {
            m_view->EndUpdate();
            m_view->Refresh();
        }
    });
}

void CVThemesPicker::LoadData(const QString& sThemes)
{
    guarded("CVThemesPicker", "LoadData", [&] {
        // Emptied before the range check, so a situation outside 0 to 6 leaves no themes rather
        // than the earlier ones. This also destroys the objects that Theme() has handed out
        // pointers to.
        m_themes.clear();
        const bool everyVariant = m_jss == kLongConsistentHistory;
        const bool anyVariant = m_jss >= 0 && m_jss <= 6;
        if (!anyVariant)
            return;
        // The variants are split once here, since the same groups are walked again for every style
        // sheet.
        std::vector<QStringList> groups;
        for (const QString& group : GThemeDocs::groups(sThemes))
            groups.push_back(GThemeDocs::variants(group));
        // The sheet is the outer loop, so all variants of one sheet come before the next sheet.
        // With two sheets and one group of three variants, one of them starting with "n",
        // situation 3 gives 6 themes and situation 1 gives 4.
        for (const auto& sheet : m_styleSheets->NewEnum())
            for (const QStringList& specs : groups)
                for (const QString& spec : specs) {
                    if (!everyVariant && spec.startsWith(QLatin1Char('n')))
                        continue;
                    auto theme = std::make_unique<CTheme>();
                    theme->Create(spec, sheet->Name());
                    m_themes.push_back(std::move(theme));
                }
    });
}

void CVThemesPicker::loadView()
{
    guarded("CVThemesPicker", "loadView", [&] {
        if (!m_view)
            return;
        // A theme name comes back with every style sheet, so the set lets each group be added
        // once, at its first appearance, and before the items that belong to it.
        QSet<QString> added;
        for (const auto& theme : m_themes) {
            const QString name = theme->Name();
            if (!added.contains(name)) {
                m_view->AddGroup(name);
                added.insert(name);
            }
            // The hash is given as the item's key; the click handler passes such a key to Theme().
            m_view->AddItem(theme->OrientationName(), theme->StyleSheet(), name, theme->Hash());
        }
    });
}

// Searches in gallery order and returns the first match, or null for an unknown hash. The object
// stays owned by m_themes, so the pointer must not be kept beyond the next LoadData or the life of
// the picker.
const CTheme* CVThemesPicker::Theme(const QString& hash) const
{
    for (const auto& theme : m_themes)
        if (theme->HasKey(hash))
            return theme.get();
    return nullptr;
}

// Lowers the whole text first, so capitals in the source do not matter, then raises the first
// letter of each word where the language asks for it. "MONDAY, 3 MARCH 2025" becomes "Monday, 3
// March 2025" in English.
QString CVThemesPicker::fixDateCase(const QString& date, QLocale::Language language)
{
    QString out = date.toLower();
    // Spanish and Portuguese write weekdays and months in lower case.
    if (language == QLocale::Spanish || language == QLocale::Portuguese)
        return out;
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        // A digit counts as part of a word, so the letters after it stay small: "3rd" does not
        // turn into "3Rd".
        start = !c.isLetterOrNumber();
    }
    // Undoes the capital on the linking word, as in Catalan: "12 De Març De 2024" becomes "12 de
    // Març de 2024".
    return out.replace(QStringLiteral(" De "), QStringLiteral(" de "));
}

QString CVThemesPicker::letterDate(const QDate& day)
{
    // Gives an empty string when there is no long form for the day.
    const QVariantList dates = CFecha().getLongDates(day).toList();
    return dates.isEmpty() ? QString() : fixDateCase(dates.first().toString(), GLocale::userLocale().language());
}

// In Spanish "Estimada Ana" becomes "Estimada Ana:", in English "Dear Sir" becomes "Dear Sir,",
// and "Dear Sir:" stays. The length test comes first because back() must not be called on an empty
// string.
QString CVThemesPicker::closedGreeting(const QString& greeting, QLocale::Language language)
{
    // Spanish closes a salutation with a colon, other languages with a comma; a
    // greeting already closed, or ending in anything but a letter (the text a
    // person is to replace), is written as it is.
    if (greeting.size() < 2 || !greeting.back().isLetter())
        return greeting;
    return greeting + (language == QLocale::Spanish ? QLatin1Char(':') : QLatin1Char(','));
}

void CVThemesPicker::fillCoverShelf()
{
    // setCoverLetterFields uses the log and its database without testing them, so this check has
    // to come before it.
    if (!m_careerLog || !m_careerLog->DB())
        raiseError(91, QStringLiteral("CVThemesPicker.fillCoverShelf"), QStringLiteral("There is no career log"));
    // Cleared first because not every dispatch type writes the same tags; a field from an earlier
    // filling would otherwise stay in the letter.
    m_careerLog->DB()->zapShelf(CareerLogShelf::CoverLetter);
    setCoverLetterFields();
}

void CVThemesPicker::setCoverLetterFields()
{
    namespace T = CareerLogTag;
    CVelmIsisDB& db = *m_careerLog->DB();
    const int shelf = CareerLogShelf::CoverLetter;
    // Each write goes on after a failure of the one before.
    const auto write = [&](const QString& text, int tag) {
        try {
            db.setField(text, tag, shelf);
        } catch (...) {
        }
    };
    const QString greeting = closedGreeting(m_greeting, GLocale::userLocale().language());
    // Stays empty when the date cannot be made, and the remaining fields are still written.
    QString date;
    try {
        date = letterDate(QDate::currentDate());
    } catch (...) {
    }
    // The company is not known yet for this type, so marks in the form "[@...]" stand where its
    // data belongs. The date is the same for all of them and is written out now.
    if (m_dispatchType == kDatabaseDispatch) {
        write(QStringLiteral("[@greeting]"), T::Greeting);
        write(QStringLiteral("[@company_name]"), T::CompanyName);
        write(QStringLiteral("[@company_address]"), T::CompanyAddress);
        write(QStringLiteral("[@contact_name]"), T::ContactName);
        write(QStringLiteral("[@contact_position]"), T::ContactPosition);
        // Each company's letter says "le saluda" or "les saluda" as its salutation is to one or to many.
        write(QStringLiteral("[@closing]"), T::LetterClosing);
        write(date, T::LetterDate);
    } else {
        write(greeting, T::Greeting);
        write(m_companyName, T::CompanyName);
        write(m_address, T::CompanyAddress);
        write(m_contactName, T::ContactName);
        write(m_contactPosition, T::ContactPosition);
        write(date, T::LetterDate);
        if (m_dispatchType != kDirectSolicitation && m_dispatchType != kQuickDispatch) {
            write(m_jobTitle, T::OfferJobTitle);
            write(m_refCode, T::OfferReferenceCode);
            write(m_postedIn, T::OfferPublishedIn);
            write(QStringLiteral("t"), T::CoverLetterMark);
        }
    }
    // Copied as they stand: taking out every full stop made "3.º" "3º", "S. L."
    // "S L" and "Node.js" "Nodejs" in the letter; a doubled stop after a value
    // is already taken out of every formatted text.
    for (int tag : {102, 103, 10, 61, 20, 104, 41, 60, 14}) {
        try {
            const auto occurrences = db.getFields(tag, CareerLogShelf::Working, crlfAsStored);
            if (tag == T::Languages || tag == T::ComputerSkills) {
                // The letter lists them in a sentence: "AutoCAD, Microsoft Excel y Power BI".
                CStringList inSentence;
                // One stored occurrence can give several items, so the list may be longer than the
                // record's. Languages are first reworded by languageInSentence; computer skills
                // are split as they stand.
                for (const QString& occurrence : occurrences->NewEnum())
                    for (const QString& item : GPersonalInfo::itemsInSentence(
                             tag == T::Languages ? GPersonalInfo::languageInSentence(occurrence) : occurrence))
                        inSentence.AddTail(item);
                db.setFields(inSentence, tag, true, shelf);
            } else {
                db.setFields(*occurrences, tag, true, shelf);
            }
        } catch (...) {
        }
    }
    // These copies share one try, so when one fails those after it are skipped.
    try {
        // The letter's header shows the same initials as the résumé's.
        db.copyField(T::Initials, CareerLogShelf::Working, shelf);
        db.copyField(T::Email, CareerLogShelf::Working, shelf);
        db.copyField(T::WebPage, CareerLogShelf::Working, shelf);
    } catch (...) {
    }
    write(QStringLiteral("ES"), CareerLogRuntime::EditionId);
}

void CVThemesPicker::zapMemo()
{
    guarded("CVThemesPicker", "zapMemo", [&] {
        // The memo does not exist until the end of Create. It is emptied before the shelf is
        // refilled, so no text made from the old data can be returned afterwards.
        if (m_memo)
            m_memo->RemoveAll();
        fillCoverShelf();
    });
}

void CVThemesPicker::rebuildCoverSpace()
{
    // A combination already in the memo still comes back with its earlier text; only documents not
    // yet made read the new shelf.
    guarded("CVThemesPicker", "rebuildCoverSpace", [&] { fillCoverShelf(); });
}

QString CVThemesPicker::getResume(const CTheme& rTheme)
{
    return guarded("CVThemesPicker", "getResume", QString(), [&] { return getDoc(rTheme, kResume); });
}

QString CVThemesPicker::GetCover(const CTheme& rTheme)
{
    return guarded("CVThemesPicker", "GetCover", QString(), [&] { return getDoc(rTheme, kCover); });
}

// Builds the memo key. The kind enters only through the file name, which is what keeps a cover and
// a résumé of one combination apart. A sheet "Red&Blue" with a file "a.b.txt" contributes
// "RedandBlue" and "a.b", as completeBaseName drops the last suffix only.
QString CVThemesPicker::makeName(const CTheme& rTheme, int kind) const
{
    QString sheet = rTheme.StyleSheet();
    sheet.replace(QLatin1Char('&'), QStringLiteral("and"));
    const QString file = kind == kCover ? rTheme.CoverFilename() : rTheme.ResumeFilename();
    return rTheme.OrientationName() + sheet + QFileInfo(file).completeBaseName() + QStringLiteral(".rtf");
}

QString CVThemesPicker::getDoc(const CTheme& rTheme, int kind)
{
    return guarded("CVThemesPicker", "getDoc", QString(), [&] {
        // Public callers can arrive here before Create has run or after part of it failed, so
        // every object used below is tested first.
        if (!m_driver || !m_archive || !m_memo || !m_styleSheets || !m_careerLog || !m_careerLog->DB())
            raiseError(91, QStringLiteral("CVThemesPicker.getDoc"),
                       QStringLiteral("Object variable or With block variable not set"));
        const CToTempDirSwitcher toTemp;
        const QString name = makeName(rTheme, kind);
        // A hit returns before the driver is touched and does not count in m_formatted.
        if (m_memo->Exists(name))
            return m_memo->Item(name).toString();
        const auto sheet = m_styleSheets->Item(rTheme.StyleSheet());
        if (!sheet)
            raiseError(5, QStringLiteral("CVThemesPicker.getDoc"), QStringLiteral("Invalid procedure call or argument"));
        // One driver serves all combinations, so it must receive this theme's sheet before each
        // parse; otherwise the document would take the styles of the one before.
        m_driver->LoadStyleSheetFromMemmory(sheet->Contents());
        CVelmIsisDB& db = *m_careerLog->DB();
        if (kind == kCover) {
            QString format = m_archive->File(rTheme.CoverFilename());
            if (!format.isEmpty()) {
                // The setting is applied to the format's text, so it has to happen before parsing.
                // It affects covers only and is not part of the memo key.
                if (GApp::EmphasizeCoverLetter())
                    format.replace(QStringLiteral("null_style"), QStringLiteral("em"));
                GThemeDocs::parseFormat(db, *m_driver, format, CareerLogShelf::CoverLetter);
            }
        } else {
            const QString format = m_archive->File(rTheme.ResumeFilename());
            if (!format.isEmpty()) {
                // Sorting the record by tag also starts the piece cache afresh.
                db.dump(CareerLogShelf::Working);
                GThemeDocs::parseFormat(db, *m_driver, format, CareerLogShelf::Working);
            }
        }
        ++m_formatted;
        const QString text = GThemeDocs::cleanContents(*m_driver);
        m_memo->Add(name, text);
        // The flag can change while a document is formatted, so it is stored at once rather than
        // only when the picker ends.
        GApp::setNotifyRtfError(m_driver->notifyError());
        return text;
    });
}

void CVThemesPicker::m_rThemesView_OnItemClick(const QString&, const QString&, const QString&, const QString& key)
{
    guarded("CVThemesPicker", "m_rThemesView_OnItemClick", [&] {
        const CTheme* theme = Theme(key);
        if (!theme)
            raiseError(5, QStringLiteral("CVThemesPicker"), QStringLiteral("Invalid procedure call or argument"));
        if (m_msg) {
            QString sheet = theme->StyleSheet();
            sheet.replace(QLatin1Char('_'), GString::rcString(5016));
            const QString cover = theme->CoverFilename();
            m_msg->setCaption(GString::rcString(2325)
                                  .replace(QStringLiteral("%1"), cover.left(cover.indexOf(QLatin1Char('_'))))
                                  .replace(QStringLiteral("%2"), theme->OrientationName())
                                  .replace(QStringLiteral("%3"), sheet));
        }
        // Needs a name: an unnamed object would be destroyed at the end of this line and the
        // hourglass would vanish before the work starts.
        const BusyPointer busy(m_parent);
        emit startCreatingDocs();
        // The cover is made and handed on before work on the résumé begins, so a receiver can show
        // it while the second document is still being formatted.
        emit finishedCover(GetCover(*theme));
        emit finishedResume(getResume(*theme));
        emit endCreatingDocs();
    });
}
