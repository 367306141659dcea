// Speed of the theme step of the new-dispatch wizard over the long career log:
// filling the gallery (the wait before the page shows: letter shelf, format
// archive, every combination listed), one click's preview pair (both
// documents made afresh and page 1 of each drawn at the preview's zoom), and
// the part of a document's making that mends where its lines break.
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "dispatch/UDocumentPreview.h"
#include "model/documents/CTheme.h"
#include "generation/CVThemesPicker.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GPersonalInfo.h"
#include "core/GRtfSpec.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#include "model/documents/GThemeDocs.h"
#include "model/documents/GThemeLines.h"
#include "widgets/common/FormatsPicker.h"

#include "ThemeFixture.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct CareerLog {
    QTemporaryDir folder;
    std::shared_ptr<CPersonalInfo> info = std::make_shared<CPersonalInfo>();
    CareerLog()
    {
        info->Create(0, folder.filePath(QStringLiteral("CLog.mst")));
        ThemeFixture::load(*info->DB(), ThemeFixture::fixturePath(QStringLiteral("long_career")));
        ThemeFixture::prepareResume(*info->DB());
    }
};

void create(CVThemesPicker& picker, FormatsPicker& view, const CareerLog& log, const QString& index, int jss)
{
    const ThemeFixture::Recipient r;
    picker.Create(&view, nullptr, nullptr, index, log.info, r.jobTitle, r.refCode, r.postedIn, r.company,
                  r.position, r.contact, r.greeting, r.address, 1, jss);
}

// range(0): the job-search situation (3 offers every variant, 6,534 items).
void BM_FillGallery(benchmark::State& state)
{
    const CareerLog log;
    const QString index = GThemeDocs::themeIndex();
    for (auto _ : state) {
        FormatsPicker view;
        CVThemesPicker picker;
        create(picker, view, log, index, int(state.range(0)));
        benchmark::DoNotOptimize(view.ItemCount());
    }
}
BENCHMARK(BM_FillGallery)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_PreviewPair(benchmark::State& state)
{
    const CareerLog log;
    FormatsPicker view;
    CVThemesPicker picker;
    create(picker, view, log, GThemeDocs::themeIndex(), 3);
    UDocumentPreview resume, cover;
    for (UDocumentPreview* preview : {&resume, &cover})
        preview->resize(121, 169);
    QObject::connect(&picker, &CVThemesPicker::finishedCover, [&](const QString& rtf) { cover.showDocument(rtf); });
    QObject::connect(&picker, &CVThemesPicker::finishedResume, [&](const QString& rtf) { resume.showDocument(rtf); });
    QString key;
    for (const auto& theme : picker.Themes())
        if (theme->Name() == QStringLiteral("Centrado expandido con perfil encajonado") && theme->Orientation() == toNormal)
            key = theme->Hash();
    for (auto _ : state) {
        picker.zapMemo(); // made afresh each time, as after a change of recipient
        view.clickItem(key);
        benchmark::DoNotOptimize(resume.picture().cacheKey());
    }
}
BENCHMARK(BM_PreviewPair)->Unit(benchmark::kMillisecond);

// A résumé's lines laid out as printed and mended (a separator at a line end,
// a contact broken), over the RTF the theme makes.
void BM_FitLines(benchmark::State& state)
{
    const CareerLog log;
    CRtfDriver driver;
    driver.setErroneousInput(true);
    driver.LoadStyleSheetFromMemmory(CStyleSheets().Item(QStringLiteral("Acero"))->Contents());
    driver.ParseFromMemmory(ThemeFixture::run(
        *log.info->DB(), ThemeFixture::readFormat(QStringLiteral("Centrado expandido con perfil encajonado_normal_cv.pft")),
        CareerLogShelf::Working));
    const QString rtf = GPersonalInfo::removeDoublePunctuation(GRtfSpec::decodeEvilChars(driver.Contents()));
    for (auto _ : state)
        benchmark::DoNotOptimize(GThemeLines::fitLines(rtf));
}
BENCHMARK(BM_FitLines)->Unit(benchmark::kMillisecond);

} // namespace

// This program starts no child process.
bool benchRunChild(int, char**, int&) { return false; }
