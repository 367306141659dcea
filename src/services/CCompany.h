#pragma once

#include "core/GVariant.h"

#include <QString>

// One record of the companies database by its record number, with the
// company's name and, for a search hit, its relevance score. Record number 0
// means no company.
class CCompany : public virtual IObject {
public:
    void Create(const QString& Name, qint32 Mfn, qint32 Score);

    const QString& Name() const { return m_name; }
    void setName(const QString& value) { m_name = value; }
    qint32 Mfn() const { return m_mfn; }
    void setMfn(qint32 value) { m_mfn = value; }
    qint32 Score() const { return m_score; }
    void setScore(qint32 value) { m_score = value; }

private:
    QString m_name;
    qint32 m_mfn = 0;
    qint32 m_score = 0;
};
