#include "controls/CCommonDialog.h"
#include "FileDialogListing.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

const QString kPictures = QStringLiteral(
    "Todos los formatos de imagen|*.bmp;*.wmf;*.gif;*.tif|Mapa de bits (*.bmp)|*.bmp|Meta-archivo (*.wmf)|*.wmf");

// Answers the next boxes as the given button: 1 OK, 0 Cancel.
struct ModalAnswer {
    explicit ModalAnswer(int answer)
    {
        TestSupport::modalRequests().clear();
        TestSupport::setModalAnswer(answer);
    }
    ~ModalAnswer() { TestSupport::setModalAnswer(0); }
};

QString nulJoined(const char* a, const char* b) { return QString::fromUtf8(a) + QChar(0) + QString::fromUtf8(b); }

} // namespace

TEST(CCommonDialogFilter, SplitsAtBarsAndColonsIntoPairs)
{
    EXPECT_EQ(CCommonDialog::chosenFilter(kPictures, 2), nulJoined("Mapa de bits (*.bmp)", "*.bmp"));
    EXPECT_EQ(CCommonDialog::chosenFilter(kPictures, 1),
              nulJoined("Todos los formatos de imagen", "*.bmp;*.wmf;*.gif;*.tif"));
    EXPECT_EQ(CCommonDialog::chosenFilter(kPictures, 4), QString());
    EXPECT_EQ(CCommonDialog::chosenFilter(kPictures, 0), QString());
    EXPECT_EQ(CCommonDialog::chosenFilter(QString(), 1), QString());
    // A colon in a description cuts it into one more piece.
    EXPECT_EQ(CCommonDialog::filterPieces(QStringLiteral("Nota: texto|*.txt")),
              (QStringList{QStringLiteral("Nota"), QStringLiteral(" texto"), QStringLiteral("*.txt")}));
    EXPECT_EQ(CCommonDialog::chosenFilter(QStringLiteral("Nota: texto|*.txt"), 1), nulJoined("Nota", " texto"));

    EXPECT_EQ(CCommonDialog::toNameFilters(kPictures),
              (QStringList{QStringLiteral("Todos los formatos de imagen (*.bmp *.wmf *.gif *.tif)"),
                           QStringLiteral("Mapa de bits (*.bmp) (*.bmp)"),
                           QStringLiteral("Meta-archivo (*.wmf) (*.wmf)")}));
}

TEST(CCommonDialogFile, CancelEmptiesTheResults)
{
    struct Case { bool save; qint32 filterIndex; };
    for (const Case c : {Case{false, -1}, Case{true, 0}}) {
        ModalAnswer cancel(0);
        CCommonDialog dialog;
        QString name = QStringLiteral("cv.rtf"), title = QStringLiteral("cv"), filter = kPictures;
        qint32 index = 2, flags = CCommonDialog::OFN_NOCHANGEDIR;
        bool readOnly = false;
        const bool chosen = c.save
            ? dialog.ShowSave(name, title, true, filter, index, QString(), QString(), QString(), nullptr, flags)
            : dialog.ShowOpen(name, title, true, false, readOnly, false, filter, index, QString(), QString(),
                              QString(), nullptr, flags);
        EXPECT_FALSE(chosen);
        EXPECT_EQ(name, QString());
        EXPECT_EQ(title, QString());
        EXPECT_EQ(filter, QString());
        EXPECT_EQ(flags, 0);
        EXPECT_EQ(index, c.filterIndex) << c.save;
        EXPECT_EQ(dialog.APIReturn(), 0);
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
        EXPECT_EQ(TestSupport::modalRequests()[0].kind,
                  c.save ? QStringLiteral("CCommonDialog.ShowSave") : QStringLiteral("CCommonDialog.ShowOpen"));
    }
}

TEST(CCommonDialogFile, OkGivesThePathTheChosenFilterAndTheFlags)
{
    ModalAnswer ok(1);
    QTemporaryDir dir;
    CCommonDialog dialog;
    QString name = QStringLiteral("foto.bmp"), title, filter = kPictures;
    qint32 index = 2;
    qint32 flags = CCommonDialog::OFN_NOCHANGEDIR | CCommonDialog::OFN_ENABLEHOOK | CCommonDialog::OFN_ENABLETEMPLATE;
    bool readOnly = true;
    ASSERT_TRUE(dialog.ShowOpen(name, title, true, false, readOnly, false, filter, index, dir.path(),
                                QStringLiteral("Insertar imagen..."), QString(), nullptr, flags));
    EXPECT_EQ(name, dir.filePath(QStringLiteral("foto.bmp")));
    EXPECT_EQ(title, QStringLiteral("foto.bmp"));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(filter, nulJoined("Mapa de bits (*.bmp)", "*.bmp"));
    EXPECT_EQ(flags, CCommonDialog::OFN_NOCHANGEDIR | CCommonDialog::OFN_FILEMUSTEXIST | CCommonDialog::OFN_READONLY);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(dialog.APIReturn(), 1);
    EXPECT_EQ(TestSupport::modalRequests()[0].caption, QStringLiteral("Insertar imagen..."));

    QString saveName = QStringLiteral("/tmp/carta.rtf"), saveTitle, saveFilter = QStringLiteral("RTF|*.rtf");
    qint32 saveIndex = 1, saveFlags = 0;
    ASSERT_TRUE(dialog.ShowSave(saveName, saveTitle, true, saveFilter, saveIndex, QString(), QString(), QString(),
                                nullptr, saveFlags));
    EXPECT_EQ(saveName, QStringLiteral("/tmp/carta.rtf"));
    EXPECT_EQ(saveTitle, QStringLiteral("carta.rtf"));
    EXPECT_EQ(saveFlags, CCommonDialog::OFN_OVERWRITEPROMPT | CCommonDialog::OFN_HIDEREADONLY);
}

TEST(CCommonDialogFile, StartsInTheGivenFolderElseTheLastUsedElseTheDocumentsFolder)
{
    TempRegistry registry;
    ModalAnswer ok(1);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    QTemporaryDir given, other;
    auto chosenSaving = [](const QString& offered, const QString& initDir) {
        CCommonDialog dialog;
        QString name = offered, title, filter = QStringLiteral("RTF|*.rtf");
        qint32 index = 1, flags = 0;
        EXPECT_TRUE(dialog.ShowSave(name, title, true, filter, index, initDir, QString(), QString(), nullptr, flags));
        return name;
    };
    struct Step {
        const char* what;
        QString offered;
        QString initDir;
        QString expected;
    };
    const Step steps[] = {
        {"nothing used yet", QStringLiteral("cv.rtf"), QString(), QDir(documents).filePath(QStringLiteral("cv.rtf"))},
        {"a folder given", QStringLiteral("cv.rtf"), given.path(), QDir(given.path()).filePath(QStringLiteral("cv.rtf"))},
        {"the last folder used", QStringLiteral("carta.rtf"), QString(),
         QDir(given.path()).filePath(QStringLiteral("carta.rtf"))},
        {"a file chosen elsewhere", other.filePath(QStringLiteral("x.rtf")), QString(), other.filePath(QStringLiteral("x.rtf"))},
        {"remembered from it", QStringLiteral("y.rtf"), QString(), other.filePath(QStringLiteral("y.rtf"))},
        {"a given folder that is gone", QStringLiteral("z.rtf"), QStringLiteral("/nonexistent/folder"),
         other.filePath(QStringLiteral("z.rtf"))},
    };
    for (const Step& s : steps)
        EXPECT_EQ(chosenSaving(s.offered, s.initDir), s.expected) << s.what;

    // A remembered folder that was removed gives way to the documents folder.
    const QString gone = other.path();
    other.remove();
    EXPECT_EQ(CCommonDialog::startFolder(QString()), documents) << gone.toStdString();
}

// The dialog on screen lists the files its filter names, whatever the letter
// case of their extensions, and the folders to go through.
TEST(CCommonDialogFile, ListsTheFilesItsFilterNamesWhateverTheirCase)
{
    TempRegistry registry;
    QTemporaryDir folder;
    for (const char* name : {"Foto.PNG", "retrato.png", "Paisaje.Jpg", "carta.RTF", "cv.rtf", "nota.txt"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Cartas")));
    struct Case { bool save; const char* filter; QStringList expected; };
    const Case cases[] = {
        {false, "Imágenes|*.png;*.jpg",
         {QStringLiteral("Cartas/"), QStringLiteral("Foto.PNG"), QStringLiteral("Paisaje.Jpg"), QStringLiteral("retrato.png")}},
        {true, "Documento RTF (*.rtf)|*.rtf",
         {QStringLiteral("carta.RTF"), QStringLiteral("Cartas/"), QStringLiteral("cv.rtf")}},
    };
    for (const Case& c : cases) {
        const TestSupport::FileDialogListing seen = TestSupport::listFileDialog([&] {
            CCommonDialog dialog;
            QString name, title, filter = QString::fromUtf8(c.filter);
            qint32 index = 1, flags = 0;
            bool readOnly = false;
            if (c.save)
                dialog.ShowSave(name, title, true, filter, index, folder.path(), QString(), QStringLiteral("rtf"), nullptr, flags);
            else
                dialog.ShowOpen(name, title, true, false, readOnly, true, filter, index, folder.path(), QString(), QString(),
                                nullptr, flags);
        });
        EXPECT_EQ(seen.folder, QDir(folder.path()).absolutePath()) << c.filter;
        EXPECT_EQ(seen.names, c.expected) << c.filter << ": " << seen.names.join(QLatin1Char(',')).toStdString();
    }
}

TEST(CCommonDialogFile, TooLongANameIsReportedAndNothingChanges)
{
    ReportRecorder recorder;
    ModalAnswer ok(1);
    CCommonDialog dialog;
    const QString longName = QString(261, QLatin1Char('a'));
    QString name = longName, title, filter = kPictures;
    qint32 index = 1, flags = 8;
    bool readOnly = false;
    EXPECT_FALSE(dialog.ShowOpen(name, title, true, false, readOnly, false, filter, index, QString(), QString(),
                                 QString(), nullptr, flags));
    EXPECT_EQ(name, longName);
    EXPECT_EQ(filter, kPictures);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(flags, 8);
    EXPECT_TRUE(TestSupport::modalRequests().empty());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CCommonDialog"), QStringLiteral("ShowOpen")));
}

TEST(CCommonDialogFile, TitleOfFile)
{
    CCommonDialog dialog;
    struct Case { const char* file; const char* title; };
    const Case cases[] = {{"/home/ana/cv.rtf", "cv.rtf"}, {"C:\\docs\\carta.rtf", "carta.rtf"}, {"cv.rtf", "cv.rtf"},
                          {"/home/ana/", ""}, {"", ""}, {"/home/*.rtf", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(dialog.TitleOfFile(QString::fromUtf8(c.file)), QString::fromUtf8(c.title)) << c.file;
}

TEST(CCommonDialogPageSetup, UnitsRoundTrip)
{
    struct Case { bool metric; qint32 twips; qint32 units; qint32 back; };
    const Case margins[] = {
        {true, 1000, 1760, 998}, {true, 1440, 2540, 1440}, {true, 0, 0, 0},
        {false, 567, 390, 562}, {false, 1440, 1000, 1440}, {false, 720, 500, 720},
    };
    for (const auto& c : margins) {
        const CCommonDialog::PageValues twips{0, 0, c.twips, c.twips, c.twips, c.twips};
        const CCommonDialog::PageValues units = CCommonDialog::toDialogUnits(twips, c.metric);
        EXPECT_EQ(units.left, c.units) << c.twips << (c.metric ? " metric" : " inches");
        const CCommonDialog::PageValues back = CCommonDialog::fromDialogUnits(units, c.metric);
        EXPECT_EQ(back.left, c.back) << c.twips;
        EXPECT_EQ(back.bottom, c.back) << c.twips;
    }
    // The paper size is converted without rounding to tens.
    const CCommonDialog::PageValues a4{11906, 16838, 0, 0, 0, 0};
    EXPECT_EQ(CCommonDialog::toDialogUnits(a4, true).paperX, 21001);
    EXPECT_EQ(CCommonDialog::fromDialogUnits(CCommonDialog::toDialogUnits(a4, true), true).paperX, 11906);
    EXPECT_EQ(CCommonDialog::fromDialogUnits(CCommonDialog::toDialogUnits(a4, false), false).paperY, 16838);

    struct Tens { qint32 value; qint32 rounded; };
    for (const Tens t : {Tens{1764, 1760}, Tens{1765, 1770}, Tens{394, 390}, Tens{-5, -10}, Tens{-14, -10},
                         Tens{-15, -20}, Tens{4, 0}})
        EXPECT_EQ(CCommonDialog::roundToTens(t.value), t.rounded) << t.value;
    EXPECT_EQ(CCommonDialog::MulDiv(5, 1, 2), 3);
    EXPECT_EQ(CCommonDialog::MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(CCommonDialog::MulDiv(5, 1, 0), -1);
}

TEST(CCommonDialogPageSetup, OkWritesBackTheRoundedValuesAndCancelNothing)
{
    const bool metric = QLocale().measurementSystem() == QLocale::MetricSystem;
    qint32 x = 11906, y = 16838, left = metric ? 1000 : 567, right = 1440, top = 1440, bottom = 1440;
    {
        ModalAnswer cancel(0);
        CCommonDialog dialog;
        EXPECT_FALSE(dialog.ShowPageSetup(nullptr, x, y, left, right, top, bottom, false, false, false, true, nullptr));
        EXPECT_EQ(left, metric ? 1000 : 567);
        EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("CCommonDialog.ShowPageSetup"));
    }
    ModalAnswer ok(1);
    CCommonDialog dialog;
    ASSERT_TRUE(dialog.ShowPageSetup(nullptr, x, y, left, right, top, bottom, false, false, false, true, nullptr));
    EXPECT_EQ(left, metric ? 998 : 562);
    EXPECT_EQ(right, 1440);
    EXPECT_EQ(x, 11906);
}

TEST(CCommonDialogColor, CustomColorsStartAsSystemColorsAndIgnoreWrongIndexes)
{
    CCommonDialog dialog;
    const QColor face = QGuiApplication::palette().color(QPalette::Button); // button face, index 15
    EXPECT_EQ(dialog.CustomColor(15), face.red() + 256 * face.green() + 65536 * face.blue());
    EXPECT_EQ(dialog.CustomColor(16), -1);
    EXPECT_EQ(dialog.CustomColor(-1), -1);
    const qint32 before = dialog.CustomColor(5);
    dialog.setCustomColor(-1, 0x123456);
    dialog.setCustomColor(16, 0x123456);
    EXPECT_EQ(dialog.CustomColor(5), before);
    dialog.setCustomColor(5, 0x123456);
    EXPECT_EQ(dialog.CustomColor(5), 0x123456);

    ModalAnswer cancel(0);
    qint32 color = 0xFF, flags = 0;
    EXPECT_FALSE(dialog.ShowColor(color, true, false, false, nullptr, flags));
    EXPECT_EQ(color, -1);
}

TEST(CCommonDialogFont, OkKeepsTheFontToATenthOfAPointWithinTheLimits)
{
    ModalAnswer ok(1);
    CCommonDialog dialog;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    qint32 printerDC = -1, color = 0, flags = 0;
    ASSERT_TRUE(dialog.ShowFont(font, printerDC, nullptr, color, 10, 72, flags));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 10.0); // 9.8 held, then the lower limit
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(printerDC, 0);
    EXPECT_EQ(flags, CCommonDialog::CF_SCREENFONTS | CCommonDialog::CF_LIMITSIZE | CCommonDialog::CF_INITTOLOGFONTSTRUCT);
}

// The program speaks its edition's language whatever the system's: the file
// list writes its dates and sizes as the edition does ("16/12/26 10:30", "2,00 KiB").
TEST(CCommonDialogFile, ListsDatesAndSizesInTheProgramsLanguage)
{
    TempRegistry registry;
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("carta.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();
    const QDateTime modified(QDate(2026, 12, 16), QTime(10, 30));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    const TestSupport::FileDialogListing seen = TestSupport::listFileDialog(
        [&] { CCommonDialog::askOpenFile(nullptr, QStringLiteral("Abrir"), folder.path(), QString()); });
    QLocale::setDefault(saved);
    const QStringList details = seen.details.value(QStringLiteral("carta.rtf"));
    ASSERT_EQ(details.size(), 3) << seen.names.join(QLatin1Char(',')).toStdString();
    const QString size = details.at(0), date = details.at(2);

    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    EXPECT_EQ(date, spanish.toString(modified, QLocale::ShortFormat));
    EXPECT_EQ(size, spanish.formattedDataSize(2048));
}
