#pragma once

#include <QString>

// Turns free text into an ISIS search query: words upper-cased by the search
// table (accents dropped), stop words removed, joined with "+" inside brackets.
class CIsisSyntax {
public:
    // sStw: the stop words, one upper-case word per line.
    void Create(const QString& sStw);
    QString Translate(const QString& sNat) const;

private:
    QString strIsisUc(const QString& text) const;

    QString m_stopWords;
};
