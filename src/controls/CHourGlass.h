#pragma once

// Shows the wait pointer while it lives; hold one for the length of a long task.
// With no active window nothing changes and the failure is reported.
class CHourGlass {
public:
    CHourGlass();
    ~CHourGlass();
    CHourGlass(const CHourGlass&) = delete;
    CHourGlass& operator=(const CHourGlass&) = delete;

private:
    bool m_set = false;
};
