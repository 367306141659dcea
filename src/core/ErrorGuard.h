#pragma once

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
