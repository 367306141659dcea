/*
 * Runs the company search as a wizard that narrows one raw hit list in stages. Create stores the
 * ISIS handles and the sector and state names, then starts the pages; KeywordSearch puts a new raw
 * list in place, and the two filter methods work on that list. SaveResults copies the hits that
 * neither filter discarded, and makeReport puts the choices into words. OnCancel ends the wizard
 * both ways, raising FinishedSearch with the saved hits on the last step and with null before it.
 * The object must be held by a shared_ptr, since Create and OnCancel call shared_from_this.
 */
#include "companies/CSearchController.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "companies/CCompanyDb.h"
#include "companies/CSearchHits.h"
#include "companies/GSearchReport.h"
#include "controls/IWindowLeaf.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"
#include "services/CHits.h"
#include "services/GCompany.h"
#include "services/GPlainBox.h"
#include "services/GUtil.h"
#include "wizard/CWizard.h"
#include "wizard/GHelp.h"
#include "wizard/GWizardController.h"
#include "wizard/IHelpWindow.h"

#include <QApplication>
#include <QWidget>

namespace {

const char* const kCSearchControllerModule = "CSearchController";

// The characters that cut the keywords apart (those of the query builder).
const QString& keywordSeparators()
{
    // The hyphen is not in the set, so "e-mail" stays one word while "sales/export" gives two.
    static const QString set = QStringLiteral(" \t\r\n,;.:*+()[]{}<>/\\~_#|\u00B7=\u00AC\"'\u00BF?\u00A1!");
    return set;
}

QStringList texts(const QVariant& array)
{
    QStringList out;
    for (const QVariant& v : GVariant::elements(array))
        out << v.toString();
    return out;
}

// The leading whole number of a range box as shown ("1.000" and "1,000" read 1000).
double numberOf(const QString& text)
{
    QString digits;
    for (const QChar c : text.trimmed()) {
        // A minus sign counts only ahead of the first digit. Grouping marks are skipped and any
        // other character ends the number: "-1.500 x" reads -1500 and "12a5" reads 12. Text with
        // no leading number gives 0.
        if (c.isDigit() || (digits.isEmpty() && c == u'-'))
            digits += c;
        else if (c != u'.' && c != u',' && c != QChar(0xA0) && c != u' ')
            break;
    }
    return digits.toDouble();
}

} // namespace

// Starting with an empty raw list lets the counts and filters be called before the first keyword
// search.
CSearchController::CSearchController() : CWizardControllerBase(kCSearchControllerModule), m_rawHits(std::make_shared<CSearchHits>()) {}

CSearchController::~CSearchController()
{
    // onTerminate drops m_help, so after a normal end there is nothing left to close here.
    if (m_help)
        m_help->Zap();
}

void CSearchController::Create(bool fNewSel, int hHitsSpace, int lHitsShelf, int hIsisApp, const QVariant& vSectors,
                               const QVariant& vStates)
{
    guarded(kCSearchControllerModule, "Create", [&] {
        m_includedSectors.clear();
        m_excludedSectors.clear();
        m_includedStates.clear();
        m_excludedStates.clear();
        m_newSelection = fNewSel;
        m_space = hHitsSpace;
        m_app = hIsisApp;
        m_shelf = lHitsShelf;
        m_sectors = texts(vSectors);
        m_states = texts(vStates);
        m_rawHits = std::make_shared<CSearchHits>();
        // This has to come before the owner is set, which needs the wizard's form.
        makeWizard(fNewSel ? 2011 : 2010, 110, shared_from_this());
        // A window of its owner, so that it never falls behind it.
        if (m_owner) {
            QWidget* form = m_wizard->form();
            // Passing the form's own flags keeps it a window; setParent with the parent alone
            // would turn it into a child inside the owner. Reparenting also moves the form, so it
            // is placed again afterwards.
            form->setParent(m_owner, form->windowFlags());
            GUtil::toUpperCenterWorkArea(form);
        }
        QVariantList pages;
        // Without a current edition the page list stays empty, and startPages is still called.
        if (const auto edition = GVersion::Current())
            pages = edition->getPagesForSearchCompanies();
        startPages(pages);
    });
}

void CSearchController::FilterBySalesAndEmployees(float lMaxSales, float lMinSales, float lMaxEmployees,
                                                  float lMinEmployees, bool fNullSalesFilter,
                                                  bool fNullEmployeesFilter)
{
    guarded(kCSearchControllerModule, "FilterBySalesAndEmployees", [&] {
        // In each pair the maximum comes before the minimum. All of them are floats, so a swapped
        // pair would compile unnoticed.
        m_rawHits->FilterBySalesAndEmployees(lMaxSales, lMinSales, lMaxEmployees, lMinEmployees, fNullSalesFilter,
                                             fNullEmployeesFilter);
    });
}

void CSearchController::FilterByStateAndSector(const std::shared_ptr<CSet>& rSectors,
                                               const std::shared_ptr<CSet>& rStates)
{
    guarded(kCSearchControllerModule, "FilterByStateAndSector", [&] { m_rawHits->FilterByStateAndSector(rSectors, rStates); });
}

void CSearchController::KeywordSearch(const QString& sRawText)
{
    guarded(kCSearchControllerModule, "KeywordSearch", [&] {
        // The report names the words searched for, as typed: not the ones the search
        // leaves out ("de", "the"...).
        m_keywords.clear();
        for (const QString& word : QXUTIL::Parse(sRawText, keywordSeparators()))
            if (!CCompanyDb::translate(word).isEmpty())
                m_keywords << word;
        const QString query = CCompanyDb::translate(sRawText);
        auto hits = std::make_shared<CSearchHits>();
        // The list is filled before it replaces m_rawHits, so an exception here leaves the
        // previous hits in place. Being a new object, it carries no discard marks from earlier
        // filtering.
        hits->Create(m_app, m_space, m_shelf, query);
        m_rawHits = hits;
    });
}

qint32 CSearchController::RawCount() const { return m_rawHits->RawCount(); }
qint32 CSearchController::StateAndSectorCount() const { return m_rawHits->StateAndSectorCount(); }
qint32 CSearchController::SalesAndEmployeesCount() const { return m_rawHits->SalesAndEmployeesCount(); }

QString CSearchController::makeReport() const
{
    return guarded(kCSearchControllerModule, "makeReport", QString(), [&] {
        GSearchReport::Facts f;
        f.count = SalesAndEmployeesCount();
        f.limit = 2000;
        f.newSelection = m_newSelection;
        f.keywords = m_keywords;
        // A range is reported only if it was asked for and its upper end is above zero: "1.000"
        // reads 1000 and counts, while an empty box or "0" leaves the range out.
        f.sales = m_salesQuery && numberOf(m_salesTo) > 0;
        f.salesFrom = m_salesFrom;
        f.salesTo = m_salesTo;
        f.employees = m_employeesQuery && numberOf(m_employeesTo) > 0;
        f.employeesFrom = m_employeesFrom;
        f.employeesTo = m_employeesTo;
        // The shorter side of each list is named.
        const auto criterion = [](const QStringList& included, const QStringList& excluded, QStringList& names,
                                  bool& namesIncluded) {
            // With nothing excluded the list does not narrow the search, so it is left out of the
            // report.
            if (excluded.isEmpty())
                return;
            // With 3 names included and 47 excluded the 3 are named as included; with 40 and 10
            // the 10 are named as excluded. A tie names the excluded ones.
            namesIncluded = included.size() < excluded.size();
            names = namesIncluded ? included : excluded;
        };
        criterion(m_includedSectors, m_excludedSectors, f.sectors, f.sectorsIncluded);
        criterion(m_includedStates, m_excludedStates, f.states, f.statesIncluded);
        return GSearchReport::make(f);
    });
}

std::shared_ptr<CHits> CSearchController::SaveResults() const
{
    return guarded(kCSearchControllerModule, "SaveResults", std::make_shared<CHits>(), [&] {
        auto hits = std::make_shared<CHits>();
        // Raw hits are numbered from 1, so the loop runs up to and including RawCount. A mark from
        // either filter is enough to leave a hit out.
        for (qint32 i = 1; i <= m_rawHits->RawCount(); ++i) {
            const auto hit = m_rawHits->Item(i);
            if (hit->DiscardedBySalesOrEmployees() || hit->DiscardedByStateOrSector())
                continue;
            hits->Add(GCompany::makeHit(hit->Name(), hit->Mfn(), hit->Relevance()));
        }
        return hits;
    });
}

void CSearchController::helpRedisplayed()
{
    beforeRedisplayingHelpWindow.raise(m_help);
}

void CSearchController::onTerminate()
{
    guarded(kCSearchControllerModule, "IWizardController_onTerminate", [&] {
        // Once the wizard is released, OnCancel returns true at once without raising
        // FinishedSearch.
        m_wizard.reset();
        m_help.reset();
    });
}

void CSearchController::closeWindows()
{
    // CCompanyDb::SearchWizard takes a nonzero window handle for a wizard that is still open, so
    // the handle is cleared along with closing.
    m_hWndWizard = 0;
    CWizardControllerBase::closeWindows();
}

bool CSearchController::OnCancel()
{
    // A FinishedSearch handler may drop the last outside reference to this controller. The local
    // one keeps it alive until the method returns, as m_app is still read after the event.
    const auto keepAlive = shared_from_this();
    return guarded(kCSearchControllerModule, "IWizardController_OnCancel", false, [&] {
        if (!m_wizard)
            return true;
        // Being on the last step is what tells finishing from cancelling: at step 5 of 5 the hits
        // are saved, at step 4 the user is asked first. A wizard without steps counts as not
        // finished.
        const bool lastStep = m_wizard->StepCount() > 0 && m_wizard->CurrentStep() >= m_wizard->StepCount();
        if (!lastStep) {
            const int answer = GPlainBox::askYesNo(QStringLiteral("CSearchController.OnCancel"),
                                                   GPlainBox::Icon::Question, GString::rcString(8700),
                                                   GString::rcString(m_newSelection ? 7110 : 7101), EDefaultAnswer::No);
            // Any answer other than 6 refuses the cancel, and the windows stay open.
            if (answer != 6)
                return false;
            closeWindows();
            FinishedSearch.raise(nullptr, true, m_newSelection);
            return true;
        }
        std::shared_ptr<CHits> hits;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            hits = SaveResults();
            QApplication::restoreOverrideCursor();
        }
        // The windows are closed before the event is raised, so the handlers run with the wizard
        // already gone.
        closeWindows();
        FinishedSearch.raise(hits, false, m_newSelection);
        // The log is emptied last, when the hits have been copied out and handed over.
        IsisSrcLogFileFlush(m_app, 0);
        // The frame unloads its pages and itself.
        return true;
    });
}
