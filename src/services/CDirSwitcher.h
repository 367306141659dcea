#pragma once

#include <QString>
#include <functional>

// The current-folder scope guards: made, a guard remembers the current folder and
// switches to its own; dropped, it switches back (to the program folder when the
// remembered one could not be read). Nested guards restore in reverse order.
// Nothing finds a file through the current folder; the guards keep the switch
// for code that expects it.
class CDirSwitcher {
public:
    ~CDirSwitcher();
    CDirSwitcher(const CDirSwitcher&) = delete;
    CDirSwitcher& operator=(const CDirSwitcher&) = delete;

protected:
    // A failure to find the folder is reported as <guard>.Class_Initialize; the
    // guard still restores when dropped.
    CDirSwitcher(const char* guardName, const std::function<QString()>& folder);

private:
    QString m_previous;
};
