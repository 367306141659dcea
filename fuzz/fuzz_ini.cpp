// Profile (ini) files: reads, and writes that must read back. The input is a
// file and a value (FuzzSupport::split); the value is written as it comes.
#include "FuzzSupport.h"

#include "platform/ini/ProfileFile.h"

namespace {

// What a read gives back of a written value: line breaks became blanks and the
// blanks around it are not part of it.
QString asReadBack(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qsizetype b = 0, e = value.size();
    while (b < e && (value.at(b) == u' ' || value.at(b) == u'\t'))
        ++b;
    while (e > b && (value.at(e - 1) == u' ' || value.at(e - 1) == u'\t'))
        --e;
    return value.mid(b, e - b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray content, valueBytes;
    FuzzSupport::split(FuzzSupport::bytes(data, size), content, valueBytes);
    const QString file = FuzzSupport::path(QStringLiteral("p.ini"));
    if (!FuzzSupport::writeFile(file, content))
        return 0;
    const QString section = QStringLiteral("main"), key = QStringLiteral("name");
    ProfileFile::read(file, section, key);
    const auto other = ProfileFile::read(file, QStringLiteral("other"), QStringLiteral("x"));
    const QString value = QString::fromUtf8(valueBytes);
    if (ProfileFile::write(file, section, key, value)) {
        FUZZ_CHECK(ProfileFile::read(file, section, key) == asReadBack(value));
        // A value never spills into another key.
        FUZZ_CHECK(ProfileFile::read(file, QStringLiteral("other"), QStringLiteral("x")) == other);
        // What was read is written back the same.
        const auto again = ProfileFile::read(file, section, key);
        FUZZ_CHECK(ProfileFile::write(file, section, key, again));
        FUZZ_CHECK(ProfileFile::read(file, section, key) == again);
        ProfileFile::write(file, section, key, std::nullopt);
    }
    return 0;
}
