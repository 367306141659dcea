#pragma once

#include <QString>

#include <memory>

class CPair;

// One built-in style sheet: its name and its whole text, held as one pair.
class CStyleSheet {
public:
    CStyleSheet();
    ~CStyleSheet();

    void Create(const QString& sName, const QString& sContents);
    QString Name() const;
    QString Contents() const;

private:
    std::unique_ptr<CPair> m_pair;
};
