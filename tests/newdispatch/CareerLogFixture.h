#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class CPersonalInfo;

// A career log in a folder of its own, filled from lines of "tag<TAB>text"
// ("\n" in a text for a line break; "#" starts a comment line).
class CareerLogFixture {
public:
    explicit CareerLogFixture(const QStringList& lines);
    // The long career of the document tests: every section full.
    static QStringList longCareer();
    // Puts the lines' fields on the stored shelf of a career log.
    static void fill(CPersonalInfo& careerLog, const QStringList& lines);

    CPersonalInfo& careerLog() const { return *m_info; }
    std::shared_ptr<CPersonalInfo> shared() const { return m_info; }

private:
    QTemporaryDir m_folder;
    std::shared_ptr<CPersonalInfo> m_info;
};
