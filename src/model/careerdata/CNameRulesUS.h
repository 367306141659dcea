#pragma once

#include "model/careerdata/CNameRulesBase.h"

// US names: "[treatment] first [middle] last [suffix]" or "last, first";
// list words match ignoring letter case and one final ".".
class CNameRulesUS : public CNameRulesBase {
public:
    CNameRulesUS();
    void analize(const QString& sRawName) override;

private:
    enum class Mode { LastName, FirstName, Plain };

    void split(const QString& text);
    void takeTreatmentAndSuffix();
    void assign(Mode mode);
    static int findIn(const QStringList& words, const QStringList& list);

    QStringList m_words;
};
