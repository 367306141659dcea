/*
 * Runs the batch generator from its window or from code. loadConfiguration reads the ini file into
 * paths and switches, from which loadFormats and loadThemes build the two lists. Start then
 * prepares the output folder and hands the formats one by one to a CWorker, which gets the style
 * sheets and output switches when it is made. Everything happens on the window's own thread:
 * processEvents between the files lets a click set the stop flag the loop looks at. Results and
 * refusals go through status, so listeners of statusAdded see the same lines as the list.
 */
#include "devtools/FPuntaPala.h"

#include "controls/CCommonDialog.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "devtools/GPuntaPalaOutput.h"
#include "platform/ini/ProfileFile.h"
#include "services/GPlainBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

namespace {

// Sections of the ini file; the suffix below is added by setDefaultMst and cut again by
// makeWorker.
const QString Input = QStringLiteral("input");
const QString Output = QStringLiteral("output");
const QString MstSuffix = QStringLiteral(".mst");

// File names are appended directly to the result, as "/cv/out" gives "/cv/out/". An empty folder
// would turn into "/", the root, so callers must sort that case out first.
QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

namespace {

// Text ids for the output line and the folder button. All but kNoOutputYet have their "%1"
// replaced by the folder's path.
constexpr int kOutputIn = 49817;
constexpr int kNoOutputYet = 49818;
constexpr int kOutputNotMade = 49819;
constexpr int kNoFileManager = 49820;

// One opener shared by every window; while it is empty, onOpenDir uses the desktop.
FPuntaPala::FolderOpener& folderOpener()
{
    static FPuntaPala::FolderOpener opener;
    return opener;
}

} // namespace

FPuntaPala::FPuntaPala(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(GString::rcString(44000));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    setFont(font);

    m_cmdCargar = new QPushButton(GString::rcString(44001), this);
    m_cmdVer = new QPushButton(GString::rcString(44002), this);
    // Stays off until loadConfiguration has been given a path, even one whose reading then fails.
    m_cmdVer->setEnabled(false);
    m_lblLabel1 = new QLabel(this);
    m_lblLabel1->setStyleSheet(QStringLiteral("color: blue;"));
    m_lblLabel1->setWordWrap(true);
    m_lstStatus = new QListWidget(this);
    m_lblOutput = new QLabel(this);
    m_lblOutput->setObjectName(QStringLiteral("lblOutput"));
    m_lblOutput->setWordWrap(true);
    m_lblOutput->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblOutput->setText(GString::rcString(kNoOutputYet));
    m_cmdOpenDir = new QPushButton(GString::rcString(44003), this);
    m_cmdClean = new QPushButton(GString::rcString(44004), this);
    m_cmdParar = new QPushButton(GString::rcString(44005), this);
    m_cmdParar->setEnabled(false);
    m_cmdCana = new QPushButton(GString::rcString(44006), this);
    // There is nothing to run yet; loadConfiguration turns it on once paths, formats and style
    // sheets are all found.
    m_cmdCana->setEnabled(false);
    m_cmdCana->setDefault(true);
    // In a QDialog a focused auto-default button takes over Enter. Switching that off on the
    // others leaves Enter to the start button.
    for (QPushButton* button : {m_cmdCargar, m_cmdVer, m_cmdOpenDir, m_cmdClean, m_cmdParar})
        button->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_cmdCargar, 0, 0);
    grid->addWidget(m_cmdVer, 1, 0);
    grid->addWidget(m_lblLabel1, 0, 1, 2, 1);
    grid->addWidget(m_lstStatus, 2, 0, 1, 2);
    grid->addWidget(m_lblOutput, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdOpenDir);
    buttons->addWidget(m_cmdClean);
    buttons->addStretch();
    buttons->addWidget(m_cmdParar);
    buttons->addWidget(m_cmdCana);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setFixedSize(640, 480);

    connect(m_cmdCargar, &QPushButton::clicked, this, [this] { onCargar(); });
    connect(m_cmdVer, &QPushButton::clicked, this, [this] { onVer(); });
    connect(m_cmdOpenDir, &QPushButton::clicked, this, [this] { onOpenDir(); });
    connect(m_cmdClean, &QPushButton::clicked, this, [this] { onClean(); });
    connect(m_cmdParar, &QPushButton::clicked, this, [this] { requestStop(); });
    connect(m_cmdCana, &QPushButton::clicked, this, [this] { Start(); });
    // Esc stops a run; it does not close the window.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The shortcut takes the key before QDialog could treat it as a rejection. It clicks the
    // button rather than calling requestStop, so both ways share one path.
    connect(esc, &QShortcut::activated, this, [this] {
        if (m_cmdParar->isEnabled())
            m_cmdParar->click();
    });
}

FPuntaPala::~FPuntaPala() = default;

void FPuntaPala::setDefaultMst(const QString& value)
{
    m_defaultMst = value.endsWith(MstSuffix) ? value : value + MstSuffix;
}

// A missing key reads as an empty string and so counts as off; "YES" is on, while "1" and "true"
// are off.
bool FPuntaPala::toBool(const QString& value) { return value.toLower() == QLatin1String("yes"); }

QStringList FPuntaPala::statusLines() const
{
    QStringList lines;
    for (int row = 0; row < m_lstStatus->count(); ++row)
        lines << m_lstStatus->item(row)->text();
    return lines;
}

void FPuntaPala::status(const QString& line)
{
    m_lstStatus->addItem(line);
    m_lstStatus->setCurrentRow(m_lstStatus->count() - 1);
    m_lstStatus->scrollToBottom();
    // A run keeps the event loop waiting while a file is made, so the new line is painted at once.
    // Without a visible window only the signal carries it.
    if (isVisible())
        repaint();
    emit statusAdded(line);
}

void FPuntaPala::onCargar()
{
    guarded("FPuntaPala", "cmdCargar_Click", [&] {
        m_lstStatus->clear();
        const QString chosen = CCommonDialog::askOpenFile(this, QString(), QFileInfo(m_iniPath).absolutePath(),
                                                          GString::rcString(44007));
        // A cancelled dialog reads the current ini file again. With no current file every value is
        // empty and the reading fails with its status lines.
        loadConfiguration(chosen.isEmpty() ? m_iniPath : chosen);
    });
}

bool FPuntaPala::loadConfiguration(const QString& iniPath)
{
    return guarded("FPuntaPala", "loadConfiguration", false, [&] {
        m_iniPath = iniPath;
        m_cmdVer->setEnabled(true);
        // The order matters: loadFormats needs the folder and the kind switches, loadThemes its
        // folder. All three calls are made before the results are combined, so one failure does
        // not hide the messages of the next.
        const bool configured = readConfiguration();
        const bool formatsFound = loadFormats();
        const bool themesFound = loadThemes();
        const bool ready = configured && formatsFound && themesFound;
        if (ready) {
            m_lblLabel1->setText(m_iniPath);
            // Loading through code is possible during a run; the start button then waits for the
            // run's end.
            m_cmdCana->setEnabled(!m_running);
            m_lstStatus->setEnabled(true);
        }
        return ready;
    });
}

// No ini file, a missing key and an empty value all come back as an empty string, so callers need
// just one isEmpty test.
QString FPuntaPala::readValue(const QString& section, const QString& key) const
{
    if (m_iniPath.isEmpty())
        return {};
    return ProfileFile::read(m_iniPath, section, key).value_or(QString());
}

// With the ini file "/cv/batch.ini", "out" becomes "/cv/out/", while "/tmp/out" only gains its
// slash. A value starting with "~" is passed on as written, which lets GPuntaPalaOutput recognise
// and refuse it as an output folder.
QString FPuntaPala::folderValue(const QString& section, const QString& key) const
{
    const QString value = readValue(section, key);
    if (value.isEmpty())
        return {};
    // A relative folder is taken from the ini file's folder.
    const bool relative = QFileInfo(value).isRelative() && !value.startsWith(QLatin1Char('~'))
                       && !value.startsWith(QLatin1Char(':'));
    return withSlash(relative ? QFileInfo(m_iniPath).dir().filePath(value) : value);
}

// An offLine of 0 means that a switch that is off is not reported; only dinA4 has a line for both
// states.
bool FPuntaPala::readSwitch(const QString& key, int onLine, int offLine)
{
    const bool on = toBool(readValue(Output, key));
    if (on)
        status(GString::rcString(onLine));
    else if (offLine)
        status(GString::rcString(offLine));
    return on;
}

// Reads in a fixed order and returns at the first item missing. The folders after it stay empty,
// which the list loaders take as nothing found.
bool FPuntaPala::readConfiguration()
{
    // Nothing of an earlier file survives a failed reading.
    m_formatsPath.clear();
    m_themesPath.clear();
    m_outputDir.clear();
    status(GString::rcString(44010) + QLatin1Char(' ') + m_iniPath);
    status(GString::rcString(44011));
    status(GString::rcString(44012));
    m_mst = readValue(Input, QStringLiteral("mst"));
    // A master file named in the ini file is looked up from that file's folder; the default is
    // used exactly as setDefaultMst stored it.
    if (m_mst.isEmpty())
        m_mst = m_defaultMst;
    else if (QFileInfo(m_mst).isRelative())
        m_mst = QFileInfo(m_iniPath).dir().filePath(m_mst);
    if (m_mst.isEmpty() || !QFileInfo(m_mst).isFile()) {
        status(GString::rcString(44013).arg(m_mst));
        return false;
    }

    status(GString::rcString(44014));
    m_formatsPath = folderValue(Input, QStringLiteral("formatsPath"));
    if (m_formatsPath.isEmpty() || !QFileInfo(m_formatsPath).isDir()) {
        status(GString::rcString(44015));
        return false;
    }
    status(GString::rcString(44016));
    m_themesPath = folderValue(Input, QStringLiteral("themesPath"));
    if (m_themesPath.isEmpty() || !QFileInfo(m_themesPath).isDir()) {
        status(GString::rcString(44017));
        return false;
    }

    status(GString::rcString(44018));
    // Unlike the two input folders, this one need not exist yet: GPuntaPalaOutput::prepare makes
    // it when a run starts.
    m_outputDir = folderValue(Output, QStringLiteral("dir"));
    // Called before the test, so the line in the window also goes back to "none yet" when the new
    // file names no folder.
    showOutputFolder();
    if (m_outputDir.isEmpty()) {
        status(GString::rcString(44019));
        return false;
    }
    m_outputs.dinA4 = readSwitch(QStringLiteral("dinA4"), 44020, 44021);
    m_outputs.image = readSwitch(QStringLiteral("image"), 44022);
    m_outputs.pdf = readSwitch(QStringLiteral("pdf"), 44023);
    m_outputs.html = readSwitch(QStringLiteral("html"), 44024);
    m_outputs.rtf = readSwitch(QStringLiteral("rtf"), 44025);
    m_outputs.doc = readSwitch(QStringLiteral("doc"), 44026);
    // These last three stand in the output section too, but choose which format files loadFormats
    // picks up, not which kinds of document are written.
    m_chrono = readSwitch(QStringLiteral("chrono"), 44027);
    m_functional = readSwitch(QStringLiteral("functional"), 44028);
    m_achievements = readSwitch(QStringLiteral("achievements"), 44029);
    return true;
}

// Keeps bare file names, to which Start adds the folder. They are sorted within each kind, not
// overall: "b_normal_cv.pft" comes before "a_skill_headings_cv.pft".
bool FPuntaPala::loadFormats()
{
    m_formats.clear();
    if (!m_formatsPath.isEmpty()) {
        const QDir folder(m_formatsPath);
        const std::pair<bool, const char*> kinds[] = {{m_chrono, "*_normal_cv.pft"},
                                                      {m_functional, "*_skill_headings_cv.pft"},
                                                      {m_achievements, "*_achievements_cv.pft"}};
        for (const auto& [on, pattern] : kinds) {
            if (!on)
                continue;
            for (const QString& name : folder.entryList({QString::fromLatin1(pattern)}, QDir::Files, QDir::Name))
                if (!m_formats.contains(name))
                    m_formats << name;
        }
    }
    if (m_formats.isEmpty()) {
        status(GString::rcString(44030));
        return false;
    }
    return true;
}

// Keeps full paths, unlike loadFormats, because the worker gets this list as it is. Joining
// without a separator relies on the slash from folderValue.
bool FPuntaPala::loadThemes()
{
    m_themes.clear();
    if (!m_themesPath.isEmpty())
        for (const QString& name :
             QDir(m_themesPath).entryList({QStringLiteral("*.rtfss")}, QDir::Files, QDir::Name))
            m_themes << m_themesPath + name;
    if (m_themes.isEmpty()) {
        status(GString::rcString(44031));
        return false;
    }
    return true;
}

// Each worker of a run is built from the same members, so a replacement carries on with the same
// settings. For "/cv/ana.mst" the worker is given "/cv/ana".
std::unique_ptr<CWorker> FPuntaPala::makeWorker()
{
    auto worker = std::make_unique<CWorker>();
    // Only a trailing ".mst" is cut from the master file's path.
    const QString mst = m_mst.endsWith(MstSuffix) ? m_mst.chopped(MstSuffix.size()) : m_mst;
    worker->Create(mst, m_outputDir, m_themes, this, m_outputs);
    ++m_workersMade;
    return worker;
}

void FPuntaPala::Start()
{
    guarded("FPuntaPala", "Start", [&] {
        if (m_running || m_formats.isEmpty())
            return;
        m_running = true;
        // A stop asked for while nothing was running is forgotten here and cannot end the new run.
        m_stop = false;
        m_workersMade = 0;
        m_cmdCana->setEnabled(false);
        // Loading or deleting while a run writes would pull the files from under it.
        m_cmdCargar->setEnabled(false);
        m_cmdClean->setEnabled(false);
        m_cmdParar->setEnabled(true);
        status(GString::rcString(44032));
        auto worker = makeWorker();
        // Clears the output of an earlier run before making the folders anew. Any text returned is
        // the reason for a refusal, and then no format file is touched.
        const QString refused = GPuntaPalaOutput::prepare(m_outputDir);
        if (!refused.isEmpty()) {
            status(refused);
        } else {
            // Events handled inside the loop may load another configuration and change m_formats;
            // the copy keeps the iteration valid.
            const QStringList formats = m_formats;
            for (const QString& name : formats) {
                // Looked at only between format files, so the current one is finished first.
                // Stopping here also deletes what the run has written so far.
                if (m_stop) {
                    cleanUp();
                    break;
                }
                QApplication::processEvents();
                // A worker is replaced once it has counted 21 files. If every file counts, 45
                // formats take three workers, with 21, 21 and 3 files. The old one is released
                // before its successor is made.
                if (worker->SoFar() > 20) {
                    status(GString::rcString(44033));
                    worker->Release();
                    worker = makeWorker();
                }
                status(GString::rcString(44034) + QLatin1Char(' ') + name);
                QApplication::processEvents();
                worker->createResume(m_formatsPath + name);
            }
        }
        // Reached after a refusal, a stop or a full run alike, and releases whichever worker is
        // current by then.
        worker->Release();
        status(GString::rcString(44035));
        QApplication::beep();
    });
    // Back to the idle state, outside the guarded body. The start button comes on only if there
    // are formats to run.
    m_running = false;
    m_cmdParar->setEnabled(false);
    m_cmdCargar->setEnabled(true);
    m_cmdClean->setEnabled(true);
    m_cmdCana->setEnabled(!m_formats.isEmpty());
}

void FPuntaPala::requestStop()
{
    // Only leaves a note for the loop in Start, which does the actual stopping and deleting.
    m_stop = true;
    status(GString::rcString(44036));
}

void FPuntaPala::cleanUp()
{
    guarded("FPuntaPala", "cleanUp", [&] {
        status(GString::rcString(44037));
        if (m_outputDir.isEmpty())
            return;
        // Deletes nothing by itself: the rules on which folders may be emptied are all in
        // GPuntaPalaOutput.
        const QString refused = GPuntaPalaOutput::remove(m_outputDir);
        if (!refused.isEmpty())
            status(refused);
    });
}

void FPuntaPala::onVer()
{
    guarded("FPuntaPala", "cmdVer_Click", [&] {
        if (!m_iniPath.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(m_iniPath));
    });
}

// An empty function brings the desktop back.
void FPuntaPala::setFolderOpener(FolderOpener opener) { folderOpener() = std::move(opener); }

void FPuntaPala::showOutputFolder()
{
    m_lblOutput->setText(m_outputDir.isEmpty() ? GString::rcString(kNoOutputYet)
                                               : GString::rcString(kOutputIn).replace(QLatin1String("%1"),
                                                                                      QDir::toNativeSeparators(m_outputDir)));
}

void FPuntaPala::onOpenDir()
{
    guarded("FPuntaPala", "cmdOpenDir_Click", [&] {
        // Never silent: no folder yet, one not made yet, or no program to show it
        // each says so, with the folder's path to open by hand.
        const QString shown = QDir::toNativeSeparators(m_outputDir);
        // Stays empty when the folder was opened, and then no box appears. The tests go from no
        // folder named, to named but absent, to present but not opened.
        QString told;
        if (m_outputDir.isEmpty())
            told = GString::rcString(kNoOutputYet);
        else if (!QFileInfo(m_outputDir).isDir())
            told = GString::rcString(kOutputNotMade).replace(QLatin1String("%1"), shown);
        else if (!(folderOpener() ? folderOpener()(m_outputDir) : QDesktopServices::openUrl(QUrl::fromLocalFile(m_outputDir))))
            told = GString::rcString(kNoFileManager).replace(QLatin1String("%1"), shown);
        if (!told.isEmpty())
            GPlainBox::show(QStringLiteral("FPuntaPala.openDir"), GPlainBox::Icon::Information, GString::rcString(44000),
                            told);
    });
}

void FPuntaPala::onClean()
{
    guarded("FPuntaPala", "cmdClean_Click", [&] {
        // Any answer other than 6 leaves the output alone, and the box offers No as its default.
        if (GPlainBox::askYesNo(QStringLiteral("FPuntaPala"), GPlainBox::Icon::Question, GString::rcString(44039),
                                GString::rcString(44038), EDefaultAnswer::No)
            == 6)
            cleanUp();
    });
}
