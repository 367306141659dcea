/*
 * Tells a gender from a title by trying the male table before the female one, so a title listed in
 * both counts as male; empty or unlisted titles give eUndetermined.
 */
#include "model/careerdata/CNameTitleTable.h"

CNameTitleTable::CNameTitleTable(QStringList males, QStringList females)
    : m_males(std::move(males)), m_females(std::move(females))
{
}

EGender CNameTitleTable::lookUp(const QString& aTitle) const
{
    if (aTitle.isEmpty())
        return eUndetermined;
    const QString key = aTitle.endsWith(QLatin1Char('.')) ? aTitle.chopped(1) : aTitle;
    if (m_males.contains(key))
        return eMale;
    if (m_females.contains(key))
        return eFemale;
    return eUndetermined;
}
