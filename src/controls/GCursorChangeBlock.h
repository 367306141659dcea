#pragma once

// Marks where the résumé list's viewer loads between setting and restoring the wait
// pointer. Neither end does anything.
namespace GCursorChangeBlock {

inline void beginBlock() {}
inline void endBlock() {}

} // namespace GCursorChangeBlock
