/*
 * Makes repeatable company data and queries, and puts the data on disk through the ISIS library.
 * The record and query generators each start a new number stream, so their results depend on the
 * order of the draws and not on earlier calls. writeMasterFile must have filled the space before
 * invert can index it, and the inverted file and its tables have to be bound to the space in
 * between by the caller. Both return a library code, with 0 for success.
 */
#include "CompanyData.h"

#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"

#include <QFile>
#include <iterator>

namespace CompanyData {

namespace {

const char* const kWords[] = {
    "ventas", "banco", "seguros", "logística", "transporte", "software", "consultoría", "marketing",
    "alimentación", "construcción", "energía", "solar", "farmacia", "hospital", "clínica", "educación",
    "formación", "hotel", "turismo", "viajes", "textil", "moda", "calzado", "muebles", "madera", "metal",
    "acero", "química", "plásticos", "papel", "imprenta", "publicidad", "diseño", "ingeniería", "arquitectura",
    "inmobiliaria", "abogados", "asesoría", "auditoría", "finanzas", "inversiones", "crédito", "vinos",
    "aceite", "frutas", "pesca", "agricultura", "ganadería", "automóviles", "recambios", "taller", "electrónica",
    "telecomunicaciones", "redes", "datos", "seguridad", "limpieza", "mantenimiento", "eventos", "catering",
    "distribución", "importación", "exportación", "comercio", "mayorista", "minorista", "tiendas", "cosmética",
    "perfumería", "joyería", "deportes", "gimnasio", "salud", "dental", "óptica", "veterinaria", "editorial",
    "prensa", "radio", "televisión", "cine", "música", "arte", "galería", "museo", "fundación", "servicios",
    "industria", "fabricación", "montaje", "reparaciones", "instalaciones", "climatización", "fontanería",
};
const char* const kCities[] = {"Madrid", "Barcelona", "Valencia", "Sevilla", "Bilbao", "Logroño", "Zaragoza",
                               "Málaga", "Murcia", "Palma", "Vigo", "Gijón", "León", "Cádiz", "Toledo", "Burgos"};
// Taken from the array, so words can be added without touching the draws; the city and syllable
// draws use the literal counts 16 and 20 and must be changed along with their arrays.
constexpr int kWordCount = int(std::size(kWords));
constexpr int States = 52;


// A made-up word out of syllables: some 20,000 different ones, like the
// proper names and jargon of real company records.
QString rareWord(Numbers& n)
{
    static const char* const syllables[] = {"ca", "lo", "mer", "ti", "ban", "sur", "ex", "tra", "no", "vi",
                                            "gal", "ro", "de", "pla", "qui", "zo", "ter", "ma", "lu", "fon"};
    QString w;
    // The draw adds 0 to 2, so a word has two to four syllables.
    for (int k = 2 + n.below(3); k > 0; --k)
        w += QLatin1String(syllables[n.below(20)]);
    return w;
}

// The fields draw from the caller's stream one after another. Adding, removing or moving a draw
// changes the rest of this record and the records made after it.
IsisRecord company(int mfn, Numbers& n)
{
    IsisRecord r;
    r.mfn = mfn;
    auto add = [&](int tag, const QString& text) { r.fields.push_back({tag, text}); };
    // Draws 0, 1 and 2 out of ten give a made-up word, so about three words in ten are rare ones
    // and the others come from the list.
    auto word = [&]() { return n.below(10) < 3 ? rareWord(n) : QString::fromUtf8(kWords[n.below(kWordCount)]); };
    QString name = word() + QLatin1Char(' ') + word();
    if (n.below(2))
        name += QStringLiteral(" del ") + QString::fromUtf8(kCities[n.below(16)]);
    add(10, name + QStringLiteral(" S.A."));
    add(11, QStringLiteral("Calle de la %1, %2").arg(word()).arg(n.below(200) + 1));
    add(12, QString::number(10000 + n.below(40000)));
    add(14, QStringLiteral("^c%1^p%2").arg(QString::fromUtf8(kCities[n.below(16)])).arg(n.below(States) + 1));
    for (int c = 0; c < 3; ++c)
        add(16, QStringLiteral("^p%1^tSr.^nContacto %2").arg(n.below(20) + 1).arg(c));
    add(20, QStringLiteral("^t91%1^f91%2").arg(n.below(9000000)).arg(n.below(9000000)));
    add(22, QStringLiteral("http://www.empresa%1.example.com").arg(mfn));
    add(70, QString::number(n.below(Sectors) + 1));
    add(110, QString::number(n.below(500)));
    add(120, QString::number(n.below(5000)));
    QString extra;
    // Gives 20 to 39 words, by far the longest indexed text of a company; the space after the last
    // word is trimmed below.
    for (int w = 20 + n.below(20); w > 0; --w)
        extra += word() + QLatin1Char(' ');
    add(130, extra.trimmed());
    add(998, "txt");
    return r;
}

} // namespace

std::vector<IsisRecord> records(int companies)
{
    std::vector<IsisRecord> out;
    out.reserve(size_t(companies + Sectors));
    Numbers n;
    for (int mfn = 1; mfn <= companies; ++mfn)
        out.push_back(company(mfn, n));
    // Sector records follow the companies without a gap: with 50,000 companies, sector 1 is record
    // 50001 and sector 40 is record 50040. Their field 998 holds "sec" where a company has "txt".
    for (int s = 1; s <= Sectors; ++s)
        out.push_back(IsisRecord{companies + s, 0, {{10, QStringLiteral("Sector %1").arg(s)}, {998, QStringLiteral("sec")}}});
    return out;
}

// The number that opens a line is the one a query names in brackets, as in "sec=7/(70)". The
// literal 'SEC=' is put before the sector number so that such a query has a term to match.
const char* fieldSelectTable()
{
    return "10 4 v10\n11 4 v11\n14 4 v14^c\n130 4 v130\n70 0 'SEC=' v70\n998 0 v998/\n999 0 v999/\n";
}

const char* stopWords()
{
    return "DE\nDEL\nLA\nLAS\nEL\nLOS\nY\nSA\nS\nA\n";
}

// The remainder of i by 10 chooses the form. Of 1,000 queries, 100 go to each of the cases 0 to 5
// and 400 to the default, a choice among three words.
QStringList queries()
{
    Numbers n;
    QStringList out;
    auto word = [&]() { return QString::fromUtf8(kWords[n.below(kWordCount)]); };
    for (int i = 0; i < Queries; ++i) {
        switch (i % 10) {
        case 0: out << QStringLiteral("sec=%1/(70)").arg(n.below(Sectors) + 1); break;
        case 1: out << QStringLiteral("%1 * %2").arg(word(), word()); break;
        // left(4) counts characters and not UTF-8 bytes, so "logística" gives "logí$", a search
        // for terms that begin so.
        case 2: out << QStringLiteral("%1$").arg(word().left(4)); break;
        case 3: out << QStringLiteral("(%1 + %2) ^ %3").arg(word(), word(), word()); break;
        case 4: out << QStringLiteral("%1/(10)").arg(word()); break;
        case 5: out << QStringLiteral("sec/(998)"); break;
        default: out << QStringLiteral("(%1 + %2 + %3)").arg(word(), word(), word()); break;
        }
    }
    return out;
}

void writeTableFiles(const QString& base)
{
    for (const auto& [ext, text] : {std::pair{".fst", fieldSelectTable()}, std::pair{".stw", stopWords()}}) {
        QFile f(base + QLatin1String(ext));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
}

int writeMasterFile(int space, const QString& base, const std::vector<IsisRecord>& records, bool batch)
{
    IsisSpaMf(space, base);
    int rc = IsisSpaMfCreate(space);
    if (rc != 0)
        return rc;
    if (batch)
        IsisSpaBatchBegin(space);
    for (const IsisRecord& r : records) {
        IsisEngine::replaceShelfRecord(space, 0, r);
        // The number is cleared on the shelf, after the record was put there, because the caller's
        // records are const.
        IsisEngine::shelfRecord(space, 0)->mfn = 0;
        if ((rc = IsisRecWrite(space, 0)) != 0)
            break;
    }
    // An open batch is ended even when a write failed. The code of that write is kept, and the
    // code of the batch end counts only when the writes went well.
    if (batch) {
        const int end = IsisSpaBatchEnd(space);
        if (rc == 0)
            rc = end;
    }
    return rc;
}

int invert(int space)
{
    IsisControl control;
    IsisRecControlMap(space, control);
    IsisSpaLnkFix(space, 1, 0);
    int rc = IsisSpaIfCreate(space);
    if (rc != 0)
        return rc;
    // nxtmfn is the number the next new record would get, so the last one present is one less:
    // 50041 gives the range 1 to 50040.
    rc = IsisRecLnk(space, 1, control.nxtmfn - 1);
    // Sorting and loading work on the keys that IsisRecLnk extracted, so they are left out when
    // that step failed.
    if (rc == 0) {
        IsisLnkSort(space);
        rc = IsisLnkIfLoad(space);
    }
    return rc;
}

} // namespace CompanyData
