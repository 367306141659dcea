#pragma once

#include "model/careerdata/INameTitle.h"

#include <QStringList>

// The lookup shared by the title strategies: one final "." is ignored, the rest
// must match a table entry exactly (letter case and accents included).
class CNameTitleTable : public INameTitle {
protected:
    CNameTitleTable(QStringList males, QStringList females);
    EGender lookUp(const QString& aTitle) const;

private:
    QStringList m_males;
    QStringList m_females;
};
