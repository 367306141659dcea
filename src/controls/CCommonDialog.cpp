#include "controls/CCommonDialog.h"

#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "core/CException.h"
#include "core/CLocale.h"
#include "core/ErrorGuard.h"
#include "core/registry/RegistryStore.h"
#include "widgets/syscolors/SysColors.h"
#include "services/GApp.h"
#include "services/GModalHook.h"
#include "services/GOwnerWindow.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {


// What a modal-hook answer means for these dialogs.
bool hookAnswer(const QString& kind, const QString& caption, const QString& text, bool& accepted)
{
    int answer = 0;
    if (!GModalHook::intercept({kind, caption, text}, answer))
        return false;
    accepted = answer == 1;
    return true;
}

// The setting that remembers the folder of the last file chosen.
const QString kLastFolder = QStringLiteral("LastFileFolder");

} // namespace

QString CCommonDialog::startFolder(const QString& initDir)
{
    if (!initDir.isEmpty() && QFileInfo(initDir).isDir())
        return initDir;
    const QString last = GApp::regGetValue(kLastFolder, QString()).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void CCommonDialog::rememberFolder(const QString& chosenFile)
{
    const QFileInfo info(chosenFile);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (folder.isEmpty())
        return;
    RegistryStore::createKey(HKEY_CURRENT_USER, GApp::RegistryRootKey());
    GApp::regSetValue(kLastFolder, folder, 0);
}

namespace {

// Qt writes the file list's sizes and dates in the system's locale; the program
// speaks its edition's language (the default locale) whatever the system's.
class EditionLocaleFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return files->isDir(source) ? QIdentityProxyModel::data(index, role)
                                    : QVariant(QLocale().formattedDataSize(files->size(source)));
    }
};

} // namespace

void CCommonDialog::prepare(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new EditionLocaleFileList(&dialog));
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    // The files' size, type and date show beside their names: the window is
    // wide enough for them, within the screen, and the names take what is left.
    const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() - QSize(40, 80) : QSize(820, 520);
    dialog.resize(std::min(820, room.width()), std::min(520, room.height()));
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

namespace {

QString askFile(bool save, QWidget* owner, const QString& title, const QString& start, const QString& nameFilter,
                bool confirmOverwrite)
{
    QFileDialog dialog(owner, title);
    CCommonDialog::prepare(dialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!nameFilter.isEmpty())
        dialog.setNameFilter(nameFilter);
    const QFileInfo given(start);
    if (!start.isEmpty() && given.isDir()) {
        dialog.setDirectory(start);
    } else if (!start.isEmpty() && given.absoluteDir().exists()) {
        dialog.setDirectory(given.absolutePath());
        dialog.selectFile(given.fileName());
    } else {
        dialog.setDirectory(CCommonDialog::startFolder(QString()));
        if (!start.isEmpty())
            dialog.selectFile(given.fileName());
    }
    if (GOwnerWindow::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    CCommonDialog::rememberFolder(chosen);
    return chosen;
}

} // namespace

QString CCommonDialog::askSaveFile(QWidget* owner, const QString& title, const QString& start, const QString& nameFilter,
                                   bool confirmOverwrite)
{
    return guarded("CCommonDialog", "askSaveFile", QString(),
                   [&] { return askFile(true, owner, title, start, nameFilter, confirmOverwrite); });
}

QString CCommonDialog::askOpenFile(QWidget* owner, const QString& title, const QString& start, const QString& nameFilter)
{
    return guarded("CCommonDialog", "askOpenFile", QString(), [&] { return askFile(false, owner, title, start, nameFilter, false); });
}

struct CCommonDialog::FileRequest {
    bool save = false;
    bool mustExist = false;
    bool multiSelect = false;
    bool overwritePrompt = false;
    qint32 flags = 0;
    QString filter;
    qint32 filterIndex = 0;
    QString initDir;
    QString title;
    QString defaultExt;
    QWidget* owner = nullptr;
};

struct CCommonDialog::FileOutcome {
    bool accepted = false;
    QString fileName;
    QString fileTitle;
    qint32 filterIndex = 0;
};

CCommonDialog::CCommonDialog() = default;

QVariant CCommonDialog::DialogHook(qint32, qint32, qint32, qint32) { return QVariant(); }

// ---- Filters

QStringList CCommonDialog::filterPieces(const QString& filter)
{
    QString text = filter;
    text.replace(QLatin1Char('|'), QChar(0));
    text.replace(QLatin1Char(':'), QChar(0));
    if (text.isEmpty())
        return {};
    return text.split(QChar(0));
}

QStringList CCommonDialog::toNameFilters(const QString& filter)
{
    const QStringList pieces = filterPieces(filter);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        QString patterns = pieces[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << pieces[i] + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
    }
    return filters;
}

QString CCommonDialog::chosenFilter(const QString& filter, qint32 index)
{
    const QStringList pieces = filterPieces(filter);
    const qsizetype at = (static_cast<qsizetype>(index) - 1) * 2;
    if (index < 1 || at + 1 >= pieces.size())
        return QString();
    return pieces[at] + QChar(0) + pieces[at + 1];
}

// ---- Open and save

namespace {

// The request parts that the open and save dialogs share; the caller's hook and template
// bits never reach the dialog.
template <class Request>
Request fileRequest(qint32 ownFlags, qint32 callerFlags, const QString& filter, qint32 filterIndex,
                    const QString& initDir, const QString& title, const QString& defaultExt, QWidget* owner)
{
    Request request;
    request.flags = ownFlags | (callerFlags & ~(CCommonDialog::OFN_ENABLEHOOK | CCommonDialog::OFN_ENABLETEMPLATE));
    request.filter = filter;
    request.filterIndex = filterIndex;
    request.initDir = initDir;
    request.title = title;
    request.defaultExt = defaultExt;
    request.owner = owner;
    return request;
}

} // namespace

bool CCommonDialog::ShowOpen(QString& FileName, QString& FileTitle, bool FileMustExist, bool MultiSelect,
                             bool& ReadOnly, bool HideReadOnly, QString& Filter, qint32& FilterIndex,
                             const QString& InitDir, const QString& DlgTitle, const QString& DefaultExt,
                             QWidget* Owner, qint32& Flags)
{
    return guarded("CCommonDialog", "ShowOpen", false, [&] {
        const qint32 own = (FileMustExist ? OFN_FILEMUSTEXIST : 0) | (MultiSelect ? OFN_ALLOWMULTISELECT : 0)
            | (ReadOnly ? OFN_READONLY : 0) | (HideReadOnly ? OFN_HIDEREADONLY : 0);
        auto request =
            fileRequest<FileRequest>(own, Flags, Filter, FilterIndex, InitDir, DlgTitle, DefaultExt, Owner);
        request.mustExist = FileMustExist;
        request.multiSelect = MultiSelect;
        const bool chosen = showFile(false, FileName, FileTitle, Filter, FilterIndex, Flags, request);
        if (chosen && (Flags & OFN_READONLY))
            ReadOnly = true;
        return chosen;
    });
}

bool CCommonDialog::ShowSave(QString& FileName, QString& FileTitle, bool OverWritePrompt, QString& Filter,
                             qint32& FilterIndex, const QString& InitDir, const QString& DlgTitle,
                             const QString& DefaultExt, QWidget* Owner, qint32& Flags)
{
    return guarded("CCommonDialog", "ShowSave", false, [&] {
        const qint32 own = (OverWritePrompt ? OFN_OVERWRITEPROMPT : 0) | OFN_HIDEREADONLY;
        auto request =
            fileRequest<FileRequest>(own, Flags, Filter, FilterIndex, InitDir, DlgTitle, DefaultExt, Owner);
        request.save = true;
        request.overwritePrompt = OverWritePrompt;
        return showFile(true, FileName, FileTitle, Filter, FilterIndex, Flags, request);
    });
}

bool CCommonDialog::showFile(bool save, QString& FileName, QString& FileTitle, QString& Filter,
                             qint32& FilterIndex, qint32& Flags, const FileRequest& request)
{
    m_apiReturn = 0;
    m_extendedError = 0;
    if (FileName.size() > kMaxPath || FileTitle.size() > kMaxPath)
        raiseError(vbObjectError + 1001, QStringLiteral("CCommonDialog"),
                   QStringLiteral("The file name or title is longer than 260 characters"));

    const QStringList nameFilters = toNameFilters(request.filter);
    const qint32 pairs = static_cast<qint32>(nameFilters.size());
    const qint32 startIndex = pairs == 0 ? request.filterIndex : std::clamp(request.filterIndex, 1, pairs);

    const QString folder = startFolder(request.initDir);
    FileOutcome outcome;
    bool accepted = false;
    const QString kind = save ? QStringLiteral("CCommonDialog.ShowSave") : QStringLiteral("CCommonDialog.ShowOpen");
    if (hookAnswer(kind, request.title, FileName, accepted)) {
        outcome.accepted = accepted && !FileName.isEmpty();
        if (outcome.accepted) {
            outcome.fileName = QFileInfo(FileName).isRelative() ? QDir(folder).filePath(FileName) : FileName;
            outcome.filterIndex = startIndex;
        }
    } else {
        QFileDialog dialog(request.owner, request.title);
        prepare(dialog);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (save)
            dialog.setFileMode(QFileDialog::AnyFile);
        else if (request.multiSelect)
            dialog.setFileMode(QFileDialog::ExistingFiles);
        else
            dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // The descriptions already carry the patterns as the program wants them seen.
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        if (!nameFilters.isEmpty()) {
            dialog.setNameFilters(nameFilters);
            dialog.selectNameFilter(nameFilters.at(startIndex - 1));
        }
        dialog.setDirectory(folder);
        if (!request.defaultExt.isEmpty())
            dialog.setDefaultSuffix(request.defaultExt);
        if (!FileName.isEmpty())
            dialog.selectFile(FileName);
        if (GOwnerWindow::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            const QStringList files = dialog.selectedFiles();
            outcome.accepted = true;
            if (files.size() > 1) {
                // Several files: the system gives their folder first.
                outcome.fileName = QFileInfo(files.first()).absolutePath();
            } else {
                outcome.fileName = files.first();
                outcome.fileTitle = QFileInfo(files.first()).fileName();
            }
            const qsizetype chosen = nameFilters.indexOf(dialog.selectedNameFilter());
            outcome.filterIndex = chosen >= 0 ? static_cast<qint32>(chosen) + 1 : startIndex;
        }
    }

    if (outcome.accepted) {
        m_apiReturn = 1;
        rememberFolder(outcome.fileName);
        FileName = outcome.fileName;
        FileTitle = outcome.fileTitle.isEmpty() && !outcome.fileName.isEmpty()
            ? QFileInfo(outcome.fileName).fileName()
            : outcome.fileTitle;
        Flags = request.flags;
        FilterIndex = outcome.filterIndex;
        Filter = chosenFilter(request.filter, outcome.filterIndex);
        return true;
    }
    FileName.clear();
    FileTitle.clear();
    Filter.clear();
    Flags = 0;
    FilterIndex = save ? 0 : -1;
    return false;
}

QString CCommonDialog::TitleOfFile(const QString& sFile)
{
    return guarded("CCommonDialog", "TitleOfFile", QString(), [&] {
        const qsizetype cut = std::max({sFile.lastIndexOf(QLatin1Char('/')), sFile.lastIndexOf(QLatin1Char('\\')),
                                        sFile.lastIndexOf(QLatin1Char(':'))});
        const QString title = sFile.mid(cut + 1);
        static const QString refused = QStringLiteral("*?\"<>|");
        if (title.isEmpty() || title.size() >= kMaxPath)
            return QString();
        for (const QChar c : title)
            if (refused.contains(c) || c.unicode() < 32)
                return QString();
        return title;
    });
}

// ---- Colour

void CCommonDialog::initCustomColors()
{
    if (m_customColorsSet)
        return;
    for (int i = 0; i < 16; ++i)
        m_customColors[static_cast<size_t>(i)] = SysColors::sysColor(i);
    m_customColorsSet = true;
}

qint32 CCommonDialog::CustomColor(int index)
{
    return guarded("CCommonDialog", "CustomColor", qint32(-1), [&]() -> qint32 {
        if (index < 0 || index > 15)
            return -1;
        initCustomColors();
        return m_customColors[static_cast<size_t>(index)];
    });
}

void CCommonDialog::setCustomColor(int index, qint32 value)
{
    guarded("CCommonDialog", "CustomColor", [&] {
        if (index < 0 || index > 15)
            return;
        initCustomColors();
        m_customColors[static_cast<size_t>(index)] = value;
    });
}

bool CCommonDialog::ShowColor(qint32& Color, bool /*AnyColor*/, bool /*FullOpen*/, bool /*DisableFullOpen*/,
                              QWidget* Owner, qint32& /*Flags*/)
{
    return guarded("CCommonDialog", "ShowColor", false, [&] {
        m_apiReturn = 0;
        m_extendedError = 0;
        initCustomColors();
        bool accepted = false;
        QColor chosen = CColor::toQColor(Color);
        if (!hookAnswer(QStringLiteral("CCommonDialog.ShowColor"), QString(), QString::number(Color), accepted)) {
            for (int i = 0; i < 16; ++i)
                QColorDialog::setCustomColor(i, CColor::toQColor(m_customColors[static_cast<size_t>(i)]));
            QColorDialog dialog(chosen, Owner);
            accepted = GOwnerWindow::exec(dialog) == QDialog::Accepted;
            chosen = dialog.selectedColor();
            for (int i = 0; i < 16; ++i)
                m_customColors[static_cast<size_t>(i)] = CColor::fromQColor(QColorDialog::customColor(i));
        }
        if (!accepted) {
            Color = -1;
            return false;
        }
        m_apiReturn = 1;
        Color = CColor::fromQColor(chosen);
        return true;
    });
}

// ---- Font

bool CCommonDialog::ShowFont(QFont& CurFont, qint32& PrinterDC, QWidget* Owner, qint32& Color, qint32 MinSize,
                             qint32 MaxSize, qint32& Flags)
{
    return guarded("CCommonDialog", "ShowFont", false, [&] {
        m_apiReturn = 0;
        m_extendedError = 0;
        if (PrinterDC == -1)
            PrinterDC = 0;
        else
            Flags |= CF_PRINTERFONTS;
        qint32 flags = Flags;
        if (!(flags & CF_PRINTERFONTS))
            flags |= CF_SCREENFONTS;
        if (Color != 0)
            flags |= CF_EFFECTS;
        if (MinSize != 0 || MaxSize != 0)
            flags |= CF_LIMITSIZE;
        flags &= ~(CF_APPLY | CF_ENABLEHOOK | CF_ENABLETEMPLATE);
        flags |= CF_INITTOLOGFONTSTRUCT;

        // The record holds tenths of a point.
        QFont start = CurFont;
        start.setPointSizeF(std::lround(CurFont.pointSizeF() * 10.0) / 10.0);
        bool accepted = false;
        QFont chosen = start;
        if (!hookAnswer(QStringLiteral("CCommonDialog.ShowFont"), QString(), CurFont.family(), accepted)) {
            QFontDialog dialog(start, Owner);
            accepted = GOwnerWindow::exec(dialog) == QDialog::Accepted;
            chosen = dialog.selectedFont();
        }
        if (!accepted)
            return false;
        m_apiReturn = 1;
        double size = std::lround(chosen.pointSizeF() * 10.0) / 10.0;
        if (flags & CF_LIMITSIZE) {
            if (MinSize != 0)
                size = std::max(size, static_cast<double>(MinSize));
            if (MaxSize != 0)
                size = std::min(size, static_cast<double>(MaxSize));
        }
        Flags = flags;
        CurFont.setFamily(chosen.family());
        CurFont.setPointSizeF(size);
        CurFont.setWeight(chosen.weight());
        CurFont.setItalic(chosen.italic());
        CurFont.setUnderline(chosen.underline());
        CurFont.setStrikeOut(chosen.strikeOut());
        return true;
    });
}

// ---- Page setup

qint32 CCommonDialog::pageUnits(bool metric) { return metric ? 2540 : 1000; }

qint32 CCommonDialog::MulDiv(qint64 number, qint64 numerator, qint64 denominator)
{
    if (denominator == 0)
        return -1;
    const long double exact = static_cast<long double>(number) * numerator / denominator;
    const long double rounded = std::round(exact); // halves away from zero
    if (rounded > std::numeric_limits<qint32>::max() || rounded < std::numeric_limits<qint32>::min())
        return -1;
    return static_cast<qint32>(rounded);
}

qint32 CCommonDialog::roundToTens(qint32 value)
{
    const qint32 remainder = value % 10;
    if (remainder >= 5)
        return value - remainder + 10;
    if (remainder <= -5)
        return value - remainder - 10;
    return value - remainder;
}

CCommonDialog::PageValues CCommonDialog::toDialogUnits(const PageValues& twips, bool metric)
{
    const qint32 units = pageUnits(metric);
    PageValues v;
    v.paperX = MulDiv(twips.paperX, units, GUnits::TwipsPerInch);
    v.paperY = MulDiv(twips.paperY, units, GUnits::TwipsPerInch);
    v.left = roundToTens(MulDiv(twips.left, units, GUnits::TwipsPerInch));
    v.top = roundToTens(MulDiv(twips.top, units, GUnits::TwipsPerInch));
    v.right = roundToTens(MulDiv(twips.right, units, GUnits::TwipsPerInch));
    v.bottom = roundToTens(MulDiv(twips.bottom, units, GUnits::TwipsPerInch));
    return v;
}

CCommonDialog::PageValues CCommonDialog::fromDialogUnits(const PageValues& dialog, bool metric)
{
    const qint32 units = pageUnits(metric);
    PageValues v;
    v.paperX = MulDiv(dialog.paperX, GUnits::TwipsPerInch, units);
    v.paperY = MulDiv(dialog.paperY, GUnits::TwipsPerInch, units);
    v.left = MulDiv(roundToTens(dialog.left), GUnits::TwipsPerInch, units);
    v.top = MulDiv(roundToTens(dialog.top), GUnits::TwipsPerInch, units);
    v.right = MulDiv(roundToTens(dialog.right), GUnits::TwipsPerInch, units);
    v.bottom = MulDiv(roundToTens(dialog.bottom), GUnits::TwipsPerInch, units);
    return v;
}

bool CCommonDialog::ShowPageSetup(QWidget* Owner, qint32& PaperSizeX, qint32& PaperSizeY, qint32& LeftMargin,
                                  qint32& RightMargin, qint32& TopMargin, qint32& BottomMargin,
                                  bool /*DisableMargins*/, bool /*DisableOrientation*/, bool /*DisablePaper*/,
                                  bool /*DisablePrinter*/, QPrinter* Printer)
{
    return guarded("CCommonDialog", "ShowPageSetup", false, [&] {
        const bool metric = CLocale().Metric();
        const PageValues start =
            toDialogUnits({PaperSizeX, PaperSizeY, LeftMargin, TopMargin, RightMargin, BottomMargin}, metric);
        PageValues result = start;

        bool accepted = false;
        QPrinter dialogPrinter;
        if (!hookAnswer(QStringLiteral("CCommonDialog.ShowPageSetup"), QString(), QString(), accepted)) {
            // The dialog's own units: millimetres or inches, to the unit's fraction above.
            const QPageLayout::Unit unit = metric ? QPageLayout::Millimeter : QPageLayout::Inch;
            const double perUnit = metric ? 100.0 : 1000.0;
            const double width = start.paperX / perUnit;
            const double height = start.paperY / perUnit;
            const QPageLayout::Orientation orientation =
                width > height ? QPageLayout::Landscape : QPageLayout::Portrait;
            const QSizeF portrait(std::min(width, height), std::max(width, height));
            QPageLayout layout(QPageSize(portrait, static_cast<QPageSize::Unit>(unit)), orientation,
                               QMarginsF(start.left / perUnit, start.top / perUnit, start.right / perUnit,
                                         start.bottom / perUnit),
                               unit);
            dialogPrinter.setPageLayout(layout);
            QPageSetupDialog dialog(&dialogPrinter, Owner);
            accepted = GOwnerWindow::exec(dialog) == QDialog::Accepted;
            if (accepted) {
                const QPageLayout chosen = dialogPrinter.pageLayout();
                const QRectF full = chosen.fullRect(unit);
                const QMarginsF margins = chosen.margins(unit);
                auto toUnits = [&](double value) { return static_cast<qint32>(std::lround(value * perUnit)); };
                result = {toUnits(full.width()), toUnits(full.height()), toUnits(margins.left()),
                          toUnits(margins.top()), toUnits(margins.right()), toUnits(margins.bottom())};
            }
        }
        m_apiReturn = accepted ? 1 : 0;
        if (!accepted)
            return false;

        const PageValues twips = fromDialogUnits(result, metric);
        PaperSizeX = twips.paperX;
        PaperSizeY = twips.paperY;
        LeftMargin = twips.left;
        TopMargin = twips.top;
        RightMargin = twips.right;
        BottomMargin = twips.bottom;
        if (Printer) {
            try {
                Printer->setCopyCount(dialogPrinter.copyCount());
            } catch (...) {
            }
            try {
                Printer->setResolution(dialogPrinter.resolution());
            } catch (...) {
            }
        }
        return true;
    });
}
