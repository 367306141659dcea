#pragma once

#include <QString>
#include <memory>

class CStringList;

// A plain three-line address record.
class CAddress {
public:
    CAddress();
    ~CAddress();

    QString FirstLine() const;
    void setFirstLine(const QString& aFirstLine);
    QString SecondLine() const;
    void setSecondLine(const QString& aSecondLine);
    QString ThirdLine() const;
    void setThirdLine(const QString& aThirdLine);
    // The three lines joined by the separator.
    QString conCatWith(const QString& separator) const;

private:
    std::unique_ptr<CStringList> m_lines;
};
