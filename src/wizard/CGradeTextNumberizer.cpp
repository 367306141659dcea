/*
 * Turns a grade written in words or letters into a percentage by looking it up in a map that the
 * constructor fills from a fixed table. numerify reads the grade from one subfield, finds its
 * value and writes it to subfield "x" of the same field. The table's keys are lower case, so both
 * lookups lower-case the grade first.
 */
#include "wizard/CGradeTextNumberizer.h"

#include "core/CMap.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"

namespace {

struct Equivalence {
    const char* grade;
    double value;
};

// Spanish grades and their short forms, and the American letter grades.
const Equivalence equivalences[] = {
    {"aprobado", 50}, {"suficiente", 50}, {"notable", 70}, {"sobresaliente", 90},
    {"matricula de honor", 100}, {"ap", 50}, {"not", 70}, {"nt", 70}, {"sob", 90}, {"sb", 90},
    {"mh", 100}, {"ab", 87.5}, {"bc", 62.5}, {"cd", 37.5},
    {"a", 100}, {"a+", 100}, {"a-", 91.8}, {"b+", 83.3}, {"b", 75}, {"b-", 66.8}, {"c+", 58.3},
    {"c", 50}, {"c-", 41.8}, {"d+", 33.3}, {"d", 25}, {"d-", 16.8}, {"f", 0}, {"de", 12.5},
};

// Written to "x" for a grade outside the table; numerify then returns false, which tells it apart
// from a real "aprobado".
constexpr double UnknownGrade = 50;

} // namespace

CGradeTextNumberizer::CGradeTextNumberizer() : m_table(std::make_unique<CMap>())
{
    guarded("CGradeTextNumberizer", "Class_Initialize", [&] {
        for (const auto& e : equivalences)
            m_table->Add(QString::fromUtf8(e.grade), e.value);
    });
}

CGradeTextNumberizer::~CGradeTextNumberizer() = default;

bool CGradeTextNumberizer::hasEquivalence(const QString& grade) const
{
    return guarded("CGradeTextNumberizer", "hasEquivalence", false,
                   [&] { return m_table->Exists(grade.toLower()); });
}

bool CGradeTextNumberizer::numerify(QString& isisField, const QString& gradeSubfield, const QString&,
                                    const QString&)
{
    return guarded("CGradeTextNumberizer", "IGradeNumberizer_numerify", false, [&] {
        CString field(isisField);
        const QString grade = field.SubField(gradeSubfield).toLower();
        const bool known = m_table->Exists(grade);
        // Item is asked only for a key known to exist: "Notable" becomes "notable" and gives 70,
        // "B+" gives 83.3.
        const double percentage = known ? m_table->Item(grade).toDouble() : UnknownGrade;
        field.setSubField(QStringLiteral("x"), QString::number(percentage));
        // The caller gets the whole field text back, with "x" set even for an unknown grade.
        isisField = field.Text();
        return known;
    });
}
