#pragma once

// Every window and control makes one first and keeps it while it lives. Qt draws
// with the desktop's style on its own, so there is nothing to switch on.
class CVisualStylesEnabler {
public:
    CVisualStylesEnabler() = default;
    CVisualStylesEnabler(const CVisualStylesEnabler&) = delete;
    CVisualStylesEnabler& operator=(const CVisualStylesEnabler&) = delete;
};
