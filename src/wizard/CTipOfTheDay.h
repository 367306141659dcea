#pragma once

#include <QString>
#include <memory>
#include <vector>

class CString;

// The tips of the day of a "TIPS" resource, one per line ("^t" the tip, "^a" its
// author), handed out in turn from the position kept in GApp::LastTip.
class CTipOfTheDay {
public:
    // Reads the tips and starts at the stored position (1 when it is out of range).
    void loadTips(int lResId);
    // The tip at the position, then moves on one place (after the last back to 1) and
    // stores the new position; none when there are no tips.
    std::shared_ptr<CString> tipText();
    // The text of the next tip: one place on per call, so every tip is shown in turn.
    QString nextTip();

    int Count() const { return static_cast<int>(m_tips.size()); }
    int Position() const { return m_position; }

private:
    void moveOn();

    std::vector<QString> m_tips;
    int m_position = 1;
};
