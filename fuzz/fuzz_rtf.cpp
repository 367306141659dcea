// RTF from outside (documents back from another word processor, files a user
// opens): read into a document, written out, and read again.
#include "FuzzSupport.h"

#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);

    // Latin-1 keeps every byte as one character, as an RTF file's bytes are.
    const QString rtf = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    QTextCursor cursor(&doc);
    const RtfReader::Result first = RtfReader::insert(rtf, cursor);
    if (!first.ok)
        return 0;
    const QString written = RtfWriter::write(&doc, first.page);
    QTextDocument again;
    QTextCursor cursor2(&again);
    const RtfReader::Result second = RtfReader::insert(written, cursor2);
    FUZZ_CHECK(second.ok);
    // Our own output is read back to the same text.
    FUZZ_CHECK(again.toPlainText() == doc.toPlainText());
    return 0;
}
