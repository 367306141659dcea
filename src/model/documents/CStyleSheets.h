#pragma once

#include <QString>

#include <memory>
#include <vector>

class CStyleSheet;

// The built-in style sheets (RTFSS 510 to 542) in ascending order of name,
// filled when the collection is made.
class CStyleSheets {
public:
    CStyleSheets();

    // By 1-based position; none when out of range (nothing is reported).
    std::shared_ptr<CStyleSheet> Item(int index) const;
    // By name, without regard to letter case; none when absent.
    std::shared_ptr<CStyleSheet> Item(const QString& name) const;
    int Count() const;
    const std::vector<std::shared_ptr<CStyleSheet>>& NewEnum() const;

private:
    std::vector<std::shared_ptr<CStyleSheet>> m_items;
};
