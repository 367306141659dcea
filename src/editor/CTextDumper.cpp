/*
 * Takes a document's text in one form, gives it back in another and saves it to a file. Setters
 * and getters all go to the same converter, so text set as RTF can be read or dumped as HTML. Each
 * dump method fetches its text and passes it to the shared dump, which does the saving.
 */
#include "editor/CTextDumper.h"

#include "core/ErrorGuard.h"
#include "wordproc/CTextConverter.h"
#include "services/GFileSystem.h"

namespace {
constexpr const char* kCTextDumperModule = "CTextDumper";
}

CTextDumper::CTextDumper() : m_converter(std::make_unique<CTextConverter>()) {}

// Defined where CTextConverter is a complete type, as unique_ptr needs for deleting it.
CTextDumper::~CTextDumper() = default;

QString CTextDumper::AsRtf() { return m_converter->AsRtf(); }
void CTextDumper::setAsRtf(const QString& anRtfText) { m_converter->setAsRtf(anRtfText); }
QString CTextDumper::AsAnsi() { return m_converter->AsAnsi(); }
void CTextDumper::setAsAnsi(const QString& anAsciiText) { m_converter->setAsAnsi(anAsciiText); }
QString CTextDumper::asHtml() { return m_converter->asHtml(); }
void CTextDumper::setAsHtml(const QString& anHTMLText) { m_converter->setAsHtml(anHTMLText); }
QString CTextDumper::AsTxText() { return m_converter->AsTxText(); }
void CTextDumper::setAsTxText(const QString& anTxTextText) { m_converter->setAsTxText(anTxTextText); }

// The text is converted before dump starts, so dump's guard covers only the saving.
bool CTextDumper::dumpToRtf(const QString& aPath) { return dump(aPath, AsRtf(), "dumpToRtf"); }
bool CTextDumper::dumpToAscii(const QString& aPath) { return dump(aPath, AsAnsi(), "dumpToAscii"); }
bool CTextDumper::dumpToTxText(const QString& aPath) { return dump(aPath, AsTxText(), "dumpToTxText"); }
bool CTextDumper::dumpToHTML(const QString& aPath) { return dump(aPath, asHtml(), "dumpToHTML"); }

// The procedure name tells the guard which public method was running; false is also its fallback
// when saving throws.
bool CTextDumper::dump(const QString& aPath, const QString& text, const char* procedure)
{
    return guarded(kCTextDumperModule, procedure, false, [&] { return GFileSystem::saveStringToFile(aPath, text, false); });
}
