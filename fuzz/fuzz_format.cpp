// Print formats: compiled and run over a sample record with small limits.
#include "FuzzSupport.h"

#include "platform/isis/IsisRecord.h"
#include "platform/isis/pft/IsisFormatProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once and const, so every input meets the same record. Tag 20 occurs three times, the
    // second time empty, which lets formats meet repeated and blank occurrences.
    static const IsisRecord record = [] {
        IsisRecord r;
        r.mfn = 7;
        r.fields = {{10, QStringLiteral("^nAna^aRuiz")}, {20, QStringLiteral("uno")}, {20, QString()},
                    {20, QStringLiteral("<a=b> tres")}, {30, QStringLiteral("42,5")}, {40, QStringLiteral("¿Qué?")}};
        return r;
    }();
    const auto program = IsisFormatProgram::compile(FuzzSupport::text(data, size));
    IsisFormatLimits limits;
    // Set low so that one input cannot hold up the run: 200,000 steps and 1,048,576 characters of
    // output.
    limits.steps = 200000;
    limits.outputChars = 1 << 20;
    QString out;
    std::vector<IsisFormatMark> marks;
    program->run(record, out, limits, nullptr, &marks);
    return 0;
}
