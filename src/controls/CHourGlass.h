#pragma once

// Shows the wait pointer while it lives; hold one for the length of a long task.
// With no window to show it on nothing changes, and that is no failure.
class CHourGlass {
public:
    CHourGlass();
    ~CHourGlass();
    CHourGlass(const CHourGlass&) = delete;
    CHourGlass& operator=(const CHourGlass&) = delete;

private:
    bool m_set = false;
};
