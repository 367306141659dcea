// Any text handed to the cell-markup parser must come back as RTF without a
// crash, a hang or a leak, with repair and checks on as the theme gallery runs it.
#include "FuzzSupport.h"

#include "model/documents/CRtfDriver.h"

#include <QCoreApplication>
#include <QString>

namespace {

// A style sheet with every kind of style, so lookups run on real entries.
const char* const kStyleSheet = R"(
default { name: default; style-def: s; format: \f10\fs20\ql; next: default; }
title { name: title, h2; style-def: s; format: \f10\fs20\cf52\b\ql; based-on: default; next: default; }
default font { name: default font, null_style; style-def: cs; additive: yes; based-on: default font; format: \f10\fs20; }
em { name: em; style-def: cs; format: \f10\fs20\b; }
light { name: light; style-def: cell; format: sky-blue; }
dark { name: dark; style-def: cell; format: steel-blue; }
)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_markup";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static CRtfDriver driver;
    static const bool ready = [] {
        driver.setErroneousInput(true);
        driver.setNotifyError(true);
        driver.LoadStyleSheetFromMemmory(QString::fromUtf8(kStyleSheet));
        return true;
    }();
    (void)ready;

    driver.ParseFromMemmory(FuzzSupport::text(data, size));
    const QString rtf = driver.Contents();
    FUZZ_CHECK(rtf.startsWith(QLatin1String("{\\rtf1")) && rtf.endsWith(QLatin1Char('}')));
    for (QChar c : rtf)
        FUZZ_CHECK(c.unicode() < 128); // the RTF text is always plain ASCII
    return 0;
}
