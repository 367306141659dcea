#include "LabelSurface.h"
#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "core/CSet.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CNewDispatchData.h"
#include "dispatch/INewDispatchController.h"
#include "platform/isis/IsisLib.h"
#include "printing/CAddressPrinter.h"
#include "printing/CLabels.h"
#include "printing/CPrintOutput.h"
#include "printing/GPaperSize.h"
#include "services/GApp.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Word {
    QString text;
    QRectF box; // points from the page's top-left corner
    int page;
};

// The words of a PDF with their boxes, as pdftotext -bbox reads them.
std::vector<Word> pdfWords(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          path, QStringLiteral("-")});
    std::vector<Word> words;
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return words;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression pageTag(QStringLiteral("<page "));
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = 0;
    for (const QString& chunk : html.split(pageTag)) {
        for (auto it = wordTag.globalMatch(chunk); it.hasNext();) {
            const auto m = it.next();
            words.push_back({m.captured(5),
                             QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                             page});
        }
        ++page;
    }
    return words;
}

// The label of the ready-made sheet (Letter, inches) at a row and column, in points.
QRectF averyLabel(int row, int column)
{
    return QRectF((0.16 + (column - 1) * 4.2) * 72, (0.83 + (row - 1) * 1.33) * 72, 4 * 72, 1.33 * 72);
}

bool insideSomeLabel(const QRectF& box)
{
    for (int c = 1; c <= 2; ++c)
        for (int r = 1; r <= 7; ++r)
            if (averyLabel(r, c).adjusted(-0.5, -0.5, 0.5, 0.5).contains(box))
                return true;
    return false;
}

class LabelPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(GApp::DataFolder());
        QDir().mkpath(GApp::DispatchPath());
        TestSupport::modalRequests().clear();
        app = IsisAppNew();
        // On Letter paper the ready-made Letter sheet is the first and current one.
        GPaperSize::choose(GPaperSize::Letter);
        labels->Create(app, GApp::LabelsPath());
        main.show();
        QWidget* window = &main;
        GNewDispatchWizard::setMainWindow([window] { return window; }, [](qint32) {});
    }
    void TearDown() override
    {
        GNewDispatchWizard::setMainWindow({}, {});
        TestSupport::setModalAnswer(0);
        IsisAppDelete(app);
    }

    OwnDataFolder folder;
    TempRegistry registry;
    QWidget main;
    QTemporaryDir dir;
    int app = 0;
    std::shared_ptr<CLabels> labels = std::make_shared<CLabels>();
};

} // namespace

TEST_F(LabelPdf, FifteenLabelsFillASheetAndOneLabelOfTheNext)
{
    const auto output = CPrintOutput::pdfFile(dir.filePath(QStringLiteral("etiquetas.pdf")));
    {
        const auto printer = output->startJob(QStringLiteral("Etiquetas"), QSizeF(12240, 15840));
        CAddressPrinter labelPrinter;
        labelPrinter.Create(printer.get(), labels->Current(), ListOfAddresses::numbered(15), QStringLiteral("Arial"));
        while (labelPrinter.More()) {
            labelPrinter.printIt();
            labelPrinter.NextOne();
        }
        printer->endDoc();
        EXPECT_EQ(printer->pageCount(), 2);
    }
    if (const QString shots = qEnvironmentVariable("LABELS_SHOTS"); !shots.isEmpty())
        QFile::copy(output->files().value(0), shots + QStringLiteral("/labels.pdf"));
    const std::vector<Word> words = pdfWords(output->files().value(0));
    ASSERT_FALSE(words.empty());
    int names = 0;
    for (const Word& w : words) {
        SCOPED_TRACE(w.text.toStdString());
        EXPECT_TRUE(insideSomeLabel(w.box)) << w.box.x() << "," << w.box.y();
        if (w.text == QStringLiteral("Empresa"))
            ++names;
    }
    EXPECT_EQ(names, 15);
    EXPECT_EQ(words.back().page, 2) << "the fifteenth label opens the second page";
}

TEST_F(LabelPdf, ADispatchPrintsItsRecipientOnTheChosenSheet)
{
    CDispatch dispatch;
    dispatch.Create(app, nullptr, nullptr, labels);
    CNewDispatchData d;
    d.Name = QStringLiteral("Ventas");
    d.DispatchType = dtAnswerToPost;
    d.LabelId = 1;
    d.CompanyName = QStringLiteral("Acme Ibérica");
    d.ContactName = QStringLiteral("Laura Gómez");
    d.Address = QStringLiteral("Calle Mayor 1\r\n28013 Madrid");
    d.Resume = QStringLiteral("{\\rtf1 a}");
    d.Cover = QStringLiteral("{\\rtf1 b}");
    dispatch.onNewDispatchFinished(d);
    TestSupport::setModalAnswer(1);
    CSet targets;
    targets.Add(3);
    const auto output = CPrintOutput::pdfFile(dir.filePath(QStringLiteral("Ventas.pdf")));
    dispatch.PrintDispatch(targets, output);
    const QString pdf = dir.filePath(QStringLiteral("Ventas - Etiquetas.pdf"));
    EXPECT_EQ(output->files(), QStringList{pdf});
    ASSERT_GE(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].text, GString::rcString(48201)) << "worded for a file";
    EXPECT_EQ(TestSupport::modalRequests().size(), 1u) << "no further message";
    const std::vector<Word> words = pdfWords(pdf);
    QStringList text;
    for (const Word& w : words) {
        text << w.text;
        EXPECT_TRUE(averyLabel(1, 1).contains(w.box)) << w.text.toStdString() << " sits inside the first label";
    }
    EXPECT_EQ(text.join(QLatin1Char(' ')), QStringLiteral("Acme Ibérica Laura Gómez Calle Mayor 1 28013 Madrid"));
    QDir(GApp::DispatchPath()).removeRecursively();
}
