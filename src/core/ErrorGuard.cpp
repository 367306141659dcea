#include "core/ErrorGuard.h"

#include "core/CException.h"

#include <new>
#include <stdexcept>

namespace {
ErrorGuard::Reporter& reporter()
{
    static ErrorGuard::Reporter r;
    return r;
}
} // namespace

namespace ErrorGuard {

void setReporter(Reporter r) { reporter() = std::move(r); }

void reportCurrentException(const char* module, const char* procedure, DebugFiles files) noexcept
{
    try {
        Failure f;
        try {
            throw;
        } catch (const CException& e) {
            f.number = e.number();
            f.description = e.description();
            f.source = e.source();
            f.step = e.step();
        } catch (const std::bad_alloc&) {
            f.number = 7;
            f.description = QStringLiteral("Out of memory");
        } catch (const std::out_of_range& e) {
            f.number = 9;
            f.description = QStringLiteral("Subscript out of range: ") + QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            f.number = 5;
            f.description = QString::fromUtf8(e.what());
        } catch (...) {
            f.number = 5;
            f.description = QStringLiteral("Unknown failure");
        }
        if (reporter())
            reporter()(f, module, procedure, files);
    } catch (...) {
    }
}

} // namespace ErrorGuard
