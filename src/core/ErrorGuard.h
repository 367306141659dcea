#pragma once

#include <QString>
#include <functional>
#include <utility>

// The design's error handlers: a guarded body that fails is reported to the
// central reporter with its module and procedure names, and the caller gets the
// default value. Use it at the entry points whose behaviour says "reports and
// returns its default", not around every small private helper.
namespace ErrorGuard {

enum class DebugFiles { Collect, None };

// Reports the exception being handled (call only inside a catch block).
void reportCurrentException(const char* module, const char* procedure,
                            DebugFiles files = DebugFiles::Collect) noexcept;

// The handled exception as the design numbers it.
struct Failure {
    qint32 number = 0;
    QString description;
    QString source;
    int step = 0;
};
// The central reporter (GError registers itself at start); without one a
// failure is only returned as the default.
using Reporter = std::function<void(const Failure&, const char* module, const char* procedure, DebugFiles)>;
void setReporter(Reporter reporter);

} // namespace ErrorGuard

template <class T, class F>
T guarded(const char* module, const char* procedure, T fallback, F&& body) noexcept
{
    try {
        return std::forward<F>(body)();
    } catch (...) {
        ErrorGuard::reportCurrentException(module, procedure);
        return fallback;
    }
}

template <class F>
void guarded(const char* module, const char* procedure, F&& body) noexcept
{
    try {
        std::forward<F>(body)();
    } catch (...) {
        ErrorGuard::reportCurrentException(module, procedure);
    }
}

// For release steps (an object's end-of-life clean-up): reported without debug files.
template <class F>
void guardedRelease(const char* module, const char* procedure, F&& body) noexcept
{
    try {
        std::forward<F>(body)();
    } catch (...) {
        ErrorGuard::reportCurrentException(module, procedure, ErrorGuard::DebugFiles::None);
    }
}
