// Turns a cell-markup file into RTF, for checking print formats by hand and in
// tests: markup2rtf MARKUP [STYLESHEET.rtfss] > out.rtf
// The input is repaired and checked as the theme gallery does it; every failure
// goes to standard error, and the exit status is 1 when there was any (2 when a
// file could not be read).
#include "core/CException.h"
#include "model/documents/CRtfDriver.h"
#include "core/GFileSystemRead.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

QString errorNumber(qint32 number)
{
    const qint64 offset = static_cast<qint64>(number) - static_cast<qint64>(vbObjectError);
    if (offset >= 0 && offset < 65536)
        return QStringLiteral("base+%1").arg(offset);
    return QString::number(number);
}

void printError(const CException& e)
{
    const QString line = QStringLiteral("error %1 (%2): %3\n")
                             .arg(errorNumber(e.number()), QString(e.source()).replace(QLatin1String("\r\n"), QLatin1String(" / ")),
                                  e.description());
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fputs("usage: markup2rtf MARKUP [STYLESHEET.rtfss]\n", stderr);
        return 2;
    }
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (!QFileInfo(args[i]).isFile()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args[i]));
            return 2;
        }
    }

    CRtfDriver driver;
    driver.setErroneousInput(true);
    driver.setNotifyError(true);
    if (args.size() == 3)
        driver.LoadStyleSheetFromMemmory(GFileSystem::loadFileToString(args[2]));
    driver.ParseFromMemmory(GFileSystem::loadFileToString(args[1]));

    const QByteArray rtf = driver.Contents().toLatin1(); // the RTF text is plain ASCII
    std::fwrite(rtf.constData(), 1, static_cast<size_t>(rtf.size()), stdout);
    for (const CException& e : driver.Errors())
        printError(e);
    return driver.Errors().empty() ? 0 : 1;
}
