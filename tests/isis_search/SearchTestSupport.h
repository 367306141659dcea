/*
 * Builds fixed sample data for the search tests in memory, with no files. Short tagged strings
 * become records, a field select table with stop words is set up beside them, and the table is run
 * over the records to fill a link buffer. The functions share no changing state, so each call
 * gives fresh objects.
 */
#pragma once

#include "platform/isis/IsisRecord.h"
#include "platform/isis/search/IsisFieldSelectTable.h"
#include "platform/isis/search/IsisInvertedFile.h"
#include "platform/isis/search/IsisLinkBuffer.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <ostream>
#include <vector>

namespace SearchTestSupport {

// A record from dump lines "<tag>text</tag>".
inline IsisRecord record(int mfn, const QString& dump)
{
    IsisRecord r;
    r.mfn = mfn;
    // The back reference makes a field end only at its own tag number, and text outside such pairs
    // is skipped: "<10>Banca</10>" gives tag 10 with "Banca".
    static const QRegularExpression line(QStringLiteral("<(\\d+)>(.*?)</\\1>"));
    for (auto it = line.globalMatch(dump); it.hasNext();) {
        const auto m = it.next();
        r.fields.push_back(IsisField{m.captured(1).toInt(), m.captured(2)});
    }
    return r;
}

// Companies, sectors and a head record, as the companies database keeps them.
inline std::vector<IsisRecord> companies()
{
    // Numbers run from 1 without gaps because the fixture writes these in order to a new master
    // file and expects each to keep its number.
    return {
        record(1, "<10>Banco de la Rioja</10><14>^cLogroño^p26</14><70>2</70><130>Gerente de ventas y banca</130><998>txt</998>"),
        record(2, "<10>Seguros Norte</10><14>^cBilbao^p48</14><70>3</70><130>Seguros de vida</130><998>txt</998>"),
        record(3, "<10>Ventas Directas Banco</10><14>^cMadrid^p28</14><70>1</70><998>txt</998>"),
        record(4, "<10>Ventanas del Sur</10><14>^cSevilla^p41</14><70>1</70><130>Ventanas, ventanales</130><998>txt</998>"),
        record(5, "<10>Industria</10><998>sec</998>"),
        record(6, "<10>Banca</10><998>sec</998>"),
        record(7, "<10>Seguros</10><998>sec</998>"),
        record(8, "<711>^tbanco/(10)^bsur/(10)</711><999>top</999>"),
    };
}

inline IsisFieldSelectTable companiesTable()
{
    IsisFieldSelectTable t;
    t.parse(QStringLiteral("10 4 v10\n"
                           "14 4 v14^c\n"
                           "20 0 v10\n"
                           "70 0 'SEC=' v70\n"
                           "130 4 v130\n"
                           "998 0 v998/\n"
                           "999 0 v999/\n"));
    t.setStopWords(QStringLiteral("DE\nLA\nY\nDEL\n"));
    return t;
}

inline IsisLinkBuffer linksOf(const IsisFieldSelectTable& table, const std::vector<IsisRecord>& records)
{
    IsisLinkBuffer buffer;
    for (const IsisRecord& r : records) {
        // A new vector for each record, so no links carry over from the one before.
        std::vector<IsisLink> links;
        table.extract(r, links);
        buffer.add(links);
    }
    return buffer;
}

} // namespace SearchTestSupport
