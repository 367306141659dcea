#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

class QFileDialog;
class QFont;
class QPrinter;
class QWidget;

// The open, save, colour, font and page-setup dialogs. Make one object for one use.
// Arguments passed by reference are written back as each dialog says. Owner nullptr
// means no owner window. Texts of a file filter are "description|pattern|..." pairs
// with ";" between the patterns of one pair.
//
// Every dialog asks GModalHook first (kinds "CCommonDialog.ShowOpen", ".ShowSave",
// ".ShowColor", ".ShowFont", ".ShowPageSetup"): an answer of 1 stands for OK pressed
// on the values the dialog started with, any other answer for Cancel.
class CCommonDialog {
public:
    // Flags of the open and save records.
    static constexpr qint32 OFN_READONLY = 0x1;
    static constexpr qint32 OFN_OVERWRITEPROMPT = 0x2;
    static constexpr qint32 OFN_HIDEREADONLY = 0x4;
    static constexpr qint32 OFN_NOCHANGEDIR = 0x8;
    static constexpr qint32 OFN_ENABLEHOOK = 0x20;
    static constexpr qint32 OFN_ENABLETEMPLATE = 0x40;
    static constexpr qint32 OFN_ALLOWMULTISELECT = 0x200;
    static constexpr qint32 OFN_FILEMUSTEXIST = 0x1000;
    // Flags of the font record.
    static constexpr qint32 CF_SCREENFONTS = 0x1;
    static constexpr qint32 CF_PRINTERFONTS = 0x2;
    static constexpr qint32 CF_ENABLEHOOK = 0x8;
    static constexpr qint32 CF_ENABLETEMPLATE = 0x10;
    static constexpr qint32 CF_INITTOLOGFONTSTRUCT = 0x40;
    static constexpr qint32 CF_EFFECTS = 0x100;
    static constexpr qint32 CF_APPLY = 0x200;
    static constexpr qint32 CF_LIMITSIZE = 0x2000;
    // The longest file name or title the open and save dialogs take.
    static constexpr int kMaxPath = 260;

    CCommonDialog();

    // No hook is ever installed: always Empty.
    QVariant DialogHook(qint32 hDlg, qint32 message, qint32 wParam, qint32 lParam);
    qint32 APIReturn() const { return m_apiReturn; }
    qint32 ExtendedError() const { return m_extendedError; }

    bool ShowOpen(QString& FileName, QString& FileTitle, bool FileMustExist, bool MultiSelect, bool& ReadOnly,
                  bool HideReadOnly, QString& Filter, qint32& FilterIndex, const QString& InitDir,
                  const QString& DlgTitle, const QString& DefaultExt, QWidget* Owner, qint32& Flags);
    bool ShowSave(QString& FileName, QString& FileTitle, bool OverWritePrompt, QString& Filter, qint32& FilterIndex,
                  const QString& InitDir, const QString& DlgTitle, const QString& DefaultExt, QWidget* Owner,
                  qint32& Flags);
    // The file's name without its folder; "" for a name the system would refuse.
    QString TitleOfFile(const QString& sFile);

    // Colours are RGB values (red + 256 * green + 65536 * blue); -1 when cancelled.
    bool ShowColor(qint32& Color, bool AnyColor, bool FullOpen, bool DisableFullOpen, QWidget* Owner,
                   qint32& Flags);
    // The sixteen custom colours (0 to 15), the system colours of the same indexes until
    // written; -1 outside 0 to 15, where writing is ignored.
    qint32 CustomColor(int index);
    void setCustomColor(int index, qint32 value);

    bool ShowFont(QFont& CurFont, qint32& PrinterDC, QWidget* Owner, qint32& Color, qint32 MinSize, qint32 MaxSize,
                  qint32& Flags);

    // Paper size and margins in twips. The dialog works in hundredths of a millimetre
    // with a metric locale, else thousandths of an inch; margins are kept to tens of
    // those units both ways. Cancel changes nothing.
    bool ShowPageSetup(QWidget* Owner, qint32& PaperSizeX, qint32& PaperSizeY, qint32& LeftMargin,
                       qint32& RightMargin, qint32& TopMargin, qint32& BottomMargin, bool DisableMargins,
                       bool DisableOrientation, bool DisablePaper, bool DisablePrinter, QPrinter* Printer);

    // ---- The conversions behind the dialogs
    // The pieces of a filter: every "|" and ":" separates.
    static QStringList filterPieces(const QString& filter);
    // The filter as Qt name filters, one per description-and-pattern pair.
    static QStringList toNameFilters(const QString& filter);
    // The index-th pair (from 1) as description, NUL, pattern; "" when there is none.
    static QString chosenFilter(const QString& filter, qint32 index);

    struct PageValues {
        qint32 paperX = 0, paperY = 0, left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const PageValues&) const = default;
    };
    // 2540 (hundredths of a millimetre) or 1000 (thousandths of an inch) per inch.
    static qint32 pageUnits(bool metric);
    // number * numerator / denominator rounded half away from zero; -1 for a zero
    // denominator or a result out of range.
    static qint32 MulDiv(qint64 number, qint64 numerator, qint64 denominator);
    // To the nearest multiple of ten, halves away from zero.
    static qint32 roundToTens(qint32 value);
    static PageValues toDialogUnits(const PageValues& twips, bool metric);
    static PageValues fromDialogUnits(const PageValues& units, bool metric);

    // The folder an open or save dialog starts in: the one given when it exists, else
    // the folder of the last file chosen, else the user's documents folder.
    static QString startFolder(const QString& initDir);
    // Remembers the folder of a chosen file (or a chosen folder itself) for the next dialog.
    static void rememberFolder(const QString& chosenFile);
    // Makes a file dialog the program's own: Qt's dialog on every desktop, in the
    // program's language, listing the files its filters name whatever the letter
    // case of their extensions (a desktop's dialog may match "*.png" to "foto.png"
    // only).
    static void prepare(QFileDialog& dialog);
    // A file to write or to read, asked in a dialog prepared so; Qt name filters
    // ("Documentos PDF (*.pdf)"); a start that is no folder or file of one starts
    // as `startFolder` says. Empty when cancelled.
    // confirmOverwrite false: the caller never replaces the chosen file (it writes beside it).
    static QString askSaveFile(QWidget* owner, const QString& title, const QString& start, const QString& nameFilter,
                               bool confirmOverwrite = true);
    static QString askOpenFile(QWidget* owner, const QString& title, const QString& start, const QString& nameFilter);

private:
    struct FileRequest;
    struct FileOutcome;
    bool showFile(bool save, QString& FileName, QString& FileTitle, QString& Filter, qint32& FilterIndex,
                  qint32& Flags, const FileRequest& request);
    void initCustomColors();

    qint32 m_apiReturn = 0;
    qint32 m_extendedError = 0;
    std::array<qint32, 16> m_customColors{};
    bool m_customColorsSet = false;
};
