/*
 * Invents Spanish companies from a seeded number stream and stores them as an ISIS database with
 * its inverted file. The generator first builds the records in memory: the companies, then one
 * record per sector, province and title code, and last a head record with the ends of the browse
 * orders. The writer saves the field select table and stop words beside the database, batches the
 * records into a new master file and indexes them. Browse links hold record numbers, so the
 * companies have to be written first, in the order they were made.
 */
#include "GSampleCompanies.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"
#include "platform/isis/pft/IsisUpperCase.h"

#include <QFile>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <vector>

namespace GSampleCompanies {

namespace {

// A fixed stream of numbers, so a seed always gives the same database.
class Numbers {
public:
    explicit Numbers(quint32 seed) : m_state(seed) {}
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so eight are dropped,
        // leaving values from 0 to 16777215.
        return m_state >> 8;
    }
    // n has to be positive, as 0 would divide by zero.
    int below(int n) { return int(next() % quint32(n)); }
    double unit() { return double(next() % 16777216u) / 16777216.0; }
    template <typename T, size_t N> const T& pick(const T (&items)[N]) { return items[below(int(N))]; }
    QString pick(const QStringList& items) { return items.at(below(int(items.size()))); }

private:
    // Each draw moves this on, so adding or reordering draws changes what later ones return.
    quint32 m_state;
};

// Per sector: the sector's name and the words its companies use in their names.
struct Sector {
    const char* name;
    const char* words;
};
// A row's position plus one is the sector's code, held in field 70 and in the 'sec' records.
// Inserting a row renumbers those after it.
const Sector kSectors[] = {
    {"Agricultura y ganadería", "Agrícola|Ganadera|Cultivos|Granjas|Semillas"},
    {"Alimentación y bebidas", "Alimentos|Conservas|Bebidas|Lácteos|Embutidos"},
    {"Automoción", "Automoción|Recambios|Motor|Vehículos"},
    {"Banca y finanzas", "Finanzas|Capital|Inversiones|Crédito"},
    {"Seguros", "Seguros|Previsión|Mutua|Correduría"},
    {"Construcción", "Construcciones|Obras|Estructuras|Edificaciones"},
    {"Inmobiliaria", "Inmuebles|Promociones|Patrimonio|Viviendas"},
    {"Energía", "Energía|Solar|Eólica|Renovables"},
    {"Química", "Química|Polímeros|Pinturas|Plásticos"},
    {"Farmacia", "Farma|Laboratorios|Genéricos|Farmacéutica"},
    {"Sanidad", "Clínica|Salud|Diagnóstico|Hospitalaria"},
    {"Educación y formación", "Formación|Academia|Estudios|Escuela"},
    {"Hostelería y turismo", "Hoteles|Viajes|Turismo|Restauración"},
    {"Transporte y logística", "Transportes|Logística|Mensajería|Almacenaje"},
    {"Telecomunicaciones", "Telecom|Redes|Comunicaciones|Fibra"},
    {"Informática y software", "Software|Sistemas|Informática|Datos"},
    {"Electrónica", "Electrónica|Componentes|Automatismos|Circuitos"},
    {"Metalurgia", "Metales|Aceros|Fundiciones|Forja"},
    {"Textil y moda", "Textil|Moda|Confecciones|Tejidos"},
    {"Madera y mueble", "Muebles|Maderas|Carpintería|Tableros"},
    {"Papel y artes gráficas", "Gráficas|Papelera|Impresión|Cartonajes"},
    {"Medios de comunicación", "Medios|Ediciones|Radio|Televisión"},
    {"Publicidad y marketing", "Publicidad|Marketing|Comunicación|Creativos"},
    {"Consultoría", "Consultores|Asesores|Gestión|Estrategia"},
    {"Servicios jurídicos", "Abogados|Bufete|Jurídica|Legal"},
    {"Comercio mayorista", "Distribuciones|Mayoristas|Suministros|Importaciones"},
    {"Comercio minorista", "Tiendas|Comercial|Bazar|Boutique"},
    {"Distribución alimentaria", "Supermercados|Hipermercados|Autoservicios|Ultramarinos"},
    {"Aeronáutica", "Aeronáutica|Aeroespacial|Aviación|Aeroestructuras"},
    {"Naval", "Astilleros|Naval|Náutica|Varaderos"},
    {"Minería", "Minas|Canteras|Áridos|Mármoles"},
    {"Medio ambiente", "Medioambiente|Reciclaje|Residuos|Ecología"},
    {"Agua y saneamiento", "Aguas|Depuración|Hidráulica|Saneamientos"},
    {"Seguridad", "Seguridad|Vigilancia|Protección|Alarmas"},
    {"Limpieza y mantenimiento", "Limpiezas|Mantenimiento|Servicios Integrales|Higiene"},
    {"Ocio y cultura", "Ocio|Espectáculos|Cultura|Eventos"},
    {"Deportes", "Deportes|Gimnasios|Deportiva|Aventura"},
    {"Recursos humanos", "Selección|Talento|Empleo|Personal"},
    {"Investigación y desarrollo", "Investigación|Biotecnología|Innovación|Biociencias"},
    {"Pesca y acuicultura", "Pesca|Pesquera|Acuicultura|Mariscos"},
};

// Per province (by postal prefix): its name, the short form of addresses,
// its towns (the capital first) and a weight for how many companies it gets.
struct Province {
    const char* name;
    const char* shortForm;
    const char* towns;
    // The weights add up to 162, so Madrid's 22 gives it about 13.6% of the companies. A weight of
    // 0 would keep a province from being drawn.
    int weight;
};
// Row order matters: position plus one is both the province's code and the start of its postal
// codes, so Madrid, in row 28, gets codes such as 28014.
const Province kProvinces[] = {
    {"Álava", "VI", "Vitoria-Gasteiz|Llodio", 3},
    {"Albacete", "AB", "Albacete|Hellín", 2},
    {"Alicante", "A", "Alicante|Elche|Benidorm", 6},
    {"Almería", "AL", "Almería|El Ejido", 2},
    {"Ávila", "AV", "Ávila", 1},
    {"Badajoz", "BA", "Badajoz|Mérida", 2},
    {"Illes Balears", "PM", "Palma|Ibiza|Manacor", 4},
    {"Barcelona", "B", "Barcelona|Sabadell|Terrassa|L'Hospitalet de Llobregat", 18},
    {"Burgos", "BU", "Burgos|Miranda de Ebro", 2},
    {"Cáceres", "CC", "Cáceres|Plasencia", 1},
    {"Cádiz", "CA", "Cádiz|Jerez de la Frontera|Algeciras", 3},
    {"Castellón", "CS", "Castellón de la Plana|Vila-real", 2},
    {"Ciudad Real", "CR", "Ciudad Real|Puertollano", 1},
    {"Córdoba", "CO", "Córdoba|Lucena", 2},
    {"A Coruña", "C", "A Coruña|Santiago de Compostela|Ferrol", 4},
    {"Cuenca", "CU", "Cuenca", 1},
    {"Girona", "GI", "Girona|Figueres", 2},
    {"Granada", "GR", "Granada|Motril", 2},
    {"Guadalajara", "GU", "Guadalajara|Azuqueca de Henares", 1},
    {"Gipuzkoa", "SS", "San Sebastián|Irun|Eibar", 3},
    {"Huelva", "H", "Huelva", 1},
    {"Huesca", "HU", "Huesca|Monzón", 1},
    {"Jaén", "J", "Jaén|Linares", 1},
    {"León", "LE", "León|Ponferrada", 2},
    {"Lleida", "L", "Lleida", 2},
    {"La Rioja", "LO", "Logroño|Calahorra", 2},
    {"Lugo", "LU", "Lugo", 1},
    {"Madrid", "M", "Madrid|Alcalá de Henares|Getafe|Alcobendas|Móstoles", 22},
    {"Málaga", "MA", "Málaga|Marbella|Vélez-Málaga", 5},
    {"Murcia", "MU", "Murcia|Cartagena|Lorca", 4},
    {"Navarra", "NA", "Pamplona|Tudela", 3},
    {"Ourense", "OR", "Ourense", 1},
    {"Asturias", "O", "Oviedo|Gijón|Avilés", 3},
    {"Palencia", "P", "Palencia", 1},
    {"Las Palmas", "GC", "Las Palmas de Gran Canaria|Arrecife", 3},
    {"Pontevedra", "PO", "Pontevedra|Vigo", 3},
    {"Salamanca", "SA", "Salamanca", 1},
    {"Santa Cruz de Tenerife", "TF", "Santa Cruz de Tenerife|San Cristóbal de La Laguna", 3},
    {"Cantabria", "S", "Santander|Torrelavega", 2},
    {"Segovia", "SG", "Segovia", 1},
    {"Sevilla", "SE", "Sevilla|Dos Hermanas|Écija", 6},
    {"Soria", "SO", "Soria", 1},
    {"Tarragona", "T", "Tarragona|Reus", 3},
    {"Teruel", "TE", "Teruel", 1},
    {"Toledo", "TO", "Toledo|Talavera de la Reina", 2},
    {"Valencia", "V", "Valencia|Gandia|Torrent|Paterna", 9},
    {"Valladolid", "VA", "Valladolid|Medina del Campo", 3},
    {"Bizkaia", "BI", "Bilbao|Barakaldo|Getxo", 5},
    {"Zamora", "ZA", "Zamora", 1},
    {"Zaragoza", "Z", "Zaragoza|Calatayud", 5},
    {"Ceuta", "CE", "Ceuta", 1},
    {"Melilla", "ML", "Melilla", 1},
};

// Codes are positions plus one: 1 is Dirección General, 10 is Jefatura de Personal. A new title
// gets its 'tit' record by itself, but reaches contacts only when its code is added to a list
// below.
const char* const kTitles[] = {
    "Dirección General",         "Dirección Financiera", "Dirección Comercial", "Dirección de Recursos Humanos",
    "Responsable de Selección",  "Dirección de Operaciones", "Gerencia",       "Dirección de Marketing",
    "Dirección Técnica",         "Jefatura de Personal",
};
// These three lists share no code, so a company's three contacts hold different titles.
const int kFirstContactTitles[] = {1, 7};
const int kSecondContactTitles[] = {2, 3, 6, 8, 9};
const int kThirdContactTitles[] = {4, 5, 10}; // the human-resources contact of address labels

const char* const kSurnames[] = {
    "García", "Fernández", "González", "Rodríguez", "López", "Martínez", "Sánchez", "Pérez", "Gómez", "Martín",
    "Jiménez", "Ruiz", "Hernández", "Díaz", "Moreno", "Álvarez", "Muñoz", "Romero", "Alonso", "Gutiérrez",
    "Navarro", "Torres", "Domínguez", "Vázquez", "Ramos", "Gil", "Ramírez", "Serrano", "Blanco", "Suárez",
    "Molina", "Morales", "Ortega", "Delgado", "Castro", "Ortiz", "Rubio", "Marín", "Sanz", "Iglesias",
    "Echevarría", "Goikoetxea", "Puig", "Ferrer", "Vidal", "Castells", "Otero", "Varela", "Lorenzo", "Peña",
};
const char* const kWomen[] = {"María", "Carmen", "Ana", "Laura", "Lucía", "Elena", "Marta", "Isabel",
                              "Pilar", "Cristina", "Nuria", "Beatriz", "Rocío", "Raquel", "Silvia", "Alba"};
const char* const kMen[] = {"Antonio", "José", "Manuel", "Francisco", "David", "Juan", "Javier", "Daniel",
                            "Carlos", "Miguel", "Alberto", "Jorge", "Pablo", "Sergio", "Luis", "Iñaki"};
const char* const kBrands[] = {"Tecno", "Iber", "Euro", "Nova", "Alta", "Inter", "Meta", "Proxi", "Vía",
                               "Galia", "Astur", "Bética", "Levan", "Cántabra", "Ónix", "Tauro", "Vértice",
                               "Arco", "Faro", "Cima", "Zenit", "Ágora", "Lince", "Atalaya", "Brisa"};
const char* const kRegions[] = {"del Norte", "del Sur", "de Levante", "del Cantábrico", "Mediterránea",
                                "Ibérica", "Peninsular", "Atlántica", "Castellana", "del Centro"};
// S.L. is repeated so that an even pick returns it half of the time.
const char* const kForms[] = {"S.A.", "S.L.", "S.L.", "S.L.", "S.Coop.", "S.L.U."};
const char* const kStreets[] = {"Calle Mayor", "Avenida de la Constitución", "Calle Real", "Paseo de la Castellana",
                                "Avenida de Europa", "Calle de la Industria", "Polígono Industrial Los Olivos",
                                "Calle del Sol", "Plaza de España", "Avenida de Andalucía", "Calle Nueva",
                                "Ronda de San Pedro", "Calle de Goya", "Avenida del Puerto",
                                "Parque Empresarial La Vega", "Calle de la Libertad", "Travesía del Carmen"};
const char* const kTopics[] = {"exportación",        "calidad",          "innovación",       "marketing",
                               "software",           "logística",        "ingeniería",       "atención al cliente",
                               "comercio electrónico", "sostenibilidad", "internacionalización", "mantenimiento",
                               "formación",          "diseño",           "consultoría",      "ventas",
                               "investigación",      "distribución",     "certificación ISO", "proyectos llave en mano"};

// What write() still needs once a company's fields are made, mainly sort keys for the browse
// orders. sector and state count from 1, so table lookups subtract one.
struct Company {
    int mfn = 0;
    QString name;
    int sector = 0;
    int state = 0;
    int sales = 0;     // millions of euros; 0 when the company does not publish it
    int employees = 0;
};

QString lowerFirst(const QString& text) { return text.left(1).toLower() + text.mid(1); }

// The letters of a name as a web address would have them.
QString slug(const QString& name)
{
    // Spaces become single hyphens, and whatever is not a-z or 0-9 is dropped: 'Tecno Solar S.L.'
    // gives 'tecno-solar-sl'.
    QString out;
    for (const QChar c : IsisUpperCase::apply(name).toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            out += c;
        else if (c == u' ' && !out.endsWith(u'-'))
            out += u'-';
    while (out.endsWith(u'-'))
        out.chop(1);
    return out.left(40);
}

// Uses one of six equally likely patterns. Names are not checked against earlier ones, so two
// companies can share one and only the record number tells them apart.
QString companyName(Numbers& n, const QStringList& words, const QString& town)
{
    const QString word = n.pick(words);
    const QString form = QString::fromUtf8(n.pick(kForms));
    switch (n.below(6)) {
    case 0: return QStringLiteral("%1 %2, %3").arg(word, QString::fromUtf8(n.pick(kSurnames)), form);
    case 1: return QStringLiteral("%1 %2, %3").arg(word, QString::fromUtf8(n.pick(kRegions)), form);
    // The one pattern without a legal form. 'Nova' and 'Solar' give 'Grupo Novasola'.
    case 2: return QStringLiteral("Grupo %1%2").arg(QString::fromUtf8(n.pick(kBrands)), lowerFirst(word).left(4));
    case 3: return QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(n.pick(kBrands)), word, form);
    case 4: return QStringLiteral("%1 y %2 %3, %4")
            .arg(QString::fromUtf8(n.pick(kSurnames)), QString::fromUtf8(n.pick(kSurnames)), word, form);
    default: return QStringLiteral("%1 de %2, %3").arg(word, town, form);
    }
}

QString phone(Numbers& n, int province)
{
    // The province fixes the prefix: for Madrid, 28 * 7 = 196, 196 % 90 = 16 and 10 + 16 = 26 give
    // '926'. That sum stays within 10 to 99 and the other groups within 100 to 999, so there are
    // always nine digits.
    return QStringLiteral("9%1 %2 %3")
        .arg(10 + (province * 7) % 90, 2, 10, QLatin1Char('0'))
        .arg(100 + n.below(900))
        .arg(100 + n.below(900));
}

// The field select table's rule that posts the words of a code's name under the
// code's field: one condition per code.
QString namesOfCodes(const QString& selector, const QStringList& names)
{
    QStringList parts;
    // Codes start at 1, hence i + 1: the first part for v70 is if v70 = '1' then 'Agricultura y
    // ganadería ' fi. The space after the name keeps its last word apart from what follows. Names
    // must hold no apostrophe, which would end the quoted literal early.
    for (int i = 0; i < names.size(); ++i)
        parts << QStringLiteral("if %1 = '%2' then '%3 ' fi").arg(selector).arg(i + 1).arg(names.at(i));
    return parts.join(QStringLiteral(", "));
}

// A record written at the end of the master file: 0 or the failing code.
int writeRecord(int space, const Record& fields)
{
    IsisRecDummy(space, 0);
    // Empty texts are skipped, so a field is absent rather than blank. Fields keep the vector's
    // order, and a tag may repeat, as 16 does.
    for (const auto& [tag, text] : fields)
        if (!text.isEmpty())
            IsisRecFieldAppend(space, 0, tag, text);
    return IsisRecWrite(space, 0);
}

bool writeText(const QString& path, const QString& text)
{
    // Replaces an existing file. QFile::write returns -1 on failure, so writing an empty text
    // still counts as success.
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

} // namespace

const QStringList& sectors()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList list = [] {
        QStringList l;
        for (const Sector& s : kSectors)
            l << QString::fromUtf8(s.name);
        return l;
    }();
    return list;
}

const QStringList& provinces()
{
    static const QStringList list = [] {
        QStringList l;
        for (const Province& p : kProvinces)
            l << QString::fromUtf8(p.name);
        return l;
    }();
    return list;
}

// Each line holds a field tag, an indexing technique and the format that yields the keys;
// technique 0 posts a line whole, 4 word by word. The browse links made in write() point at the
// ID= keys.
QString fieldSelectTable()
{
    // Companies store only codes for province and sector, so the two inserted rules bring the
    // names' words into the index. The p(v1) line joins record type and code, so sector 5 is found
    // under sec5. One arg() call inserts both texts, so neither is searched for further place
    // markers.
    return QStringLiteral("1 0 if v998 = 'txt' then 'ID=' f(mfn) fi\n"
                          // Only companies are found by their words: sector, province
                          // and title names stay out of keyword searches.
                          "10 4 if v998 = 'txt' then v10 fi\n"
                          "11 4 v11\n"
                          "14 4 v14^c, ' ', %1\n"
                          "70 0 \"SEC=\"v70\n"
                          "70 4 %2\n"
                          "130 4 v130\n"
                          "998 0 v998/\n"
                          "998 0 if p(v1) then v998, v1 fi\n"
                          "999 0 v999/\n")
        .arg(namesOfCodes(QStringLiteral("v14^p"), provinces()), namesOfCodes(QStringLiteral("v70"), sectors()));
}

QString stopWords()
{
    return QStringLiteral("A\nAL\nDE\nDEL\nE\nEL\nEN\nLA\nLAS\nLOS\nO\nS\nSA\nSL\nSLU\nCOOP\nU\nY\n");
}

int write(const QString& base, int count, quint32 seed)
{
    // The head record reads the front and back of each order, so at least one company is needed.
    if (count < 1)
        return IsisCode::BadArgument;

    Numbers n(seed);
    int provinceWeights = 0;
    for (const Province& p : kProvinces)
        provinceWeights += p.weight;

    // The two vectors run in parallel: index i in both is the company with record number i + 1.
    std::vector<Company> companies(static_cast<size_t>(count));
    std::vector<Record> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Company& c = companies[size_t(i)];
        c.mfn = i + 1;
        c.sector = 1 + n.below(int(std::size(kSectors)));
        // Weighted draw: w starts within 0 to 161 and loses each row's weight until the rest fits
        // in a row. For w = 4, Álava takes 3, the remaining 1 is below Albacete's 2, and state
        // ends at 2. As w is below the sum, the loop stops inside the table.
        int w = n.below(provinceWeights);
        c.state = 1;
        while (w >= kProvinces[c.state - 1].weight)
            w -= kProvinces[c.state - 1].weight, ++c.state;
        const Province& province = kProvinces[c.state - 1];
        const QStringList towns = QString::fromUtf8(province.towns).split(u'|');
        // Two companies in three go straight to the capital, and the rest draw from the whole
        // list. With two towns the capital gets 2/3 + 1/6 = 5/6.
        const QString town = n.below(3) == 0 ? n.pick(towns) : towns.first();
        const QStringList words = QString::fromUtf8(kSectors[c.sector - 1].words).split(u'|');
        c.name = companyName(n, words, town);
        // Sizes spread evenly over the orders of magnitude, from 5 to 25,000 people.
        c.employees = int(std::lround(std::exp(std::log(5.0) + n.unit() * (std::log(25000.0) - std::log(5.0)))));
        // From 0.05 to 0.35 million per employee. Without the floor, 5 * 0.05 = 0.25 would round
        // to 0, the value that means unpublished.
        c.sales = std::max(1, int(std::lround(c.employees * (0.05 + 0.3 * n.unit()))));

        auto& r = records[size_t(i)];
        r.push_back({10, c.name});
        r.push_back({11, QStringLiteral("%1, %2").arg(QString::fromUtf8(n.pick(kStreets))).arg(1 + n.below(180))});
        // Both parts are padded, so Albacete (2) with 7 gives 02007.
        r.push_back({12, QStringLiteral("%1%2").arg(c.state, 2, 10, QLatin1Char('0')).arg(1 + n.below(999), 3, 10,
                                                                                           QLatin1Char('0'))});
        r.push_back({14, QStringLiteral("^c%1^p%2").arg(town).arg(c.state)});
        const int* const titleSets[] = {kFirstContactTitles, kSecondContactTitles, kThirdContactTitles};
        const int titleCounts[] = {int(std::size(kFirstContactTitles)), int(std::size(kSecondContactTitles)),
                                   int(std::size(kThirdContactTitles))};
        for (int k = 0; k < 3; ++k) {
            const bool woman = n.below(2) == 0;
            const QString given = QString::fromUtf8(woman ? n.pick(kWomen) : n.pick(kMen));
            r.push_back({16, QStringLiteral("^p%1^t%2^n%3 %4 %5")
                                 .arg(titleSets[k][n.below(titleCounts[k])])
                                 .arg(woman ? QStringLiteral("Sra") : QStringLiteral("Sr"), given,
                                      QString::fromUtf8(n.pick(kSurnames)), QString::fromUtf8(n.pick(kSurnames)))});
        }
        if (n.below(40) == 0)
            r.push_back({17, QStringLiteral("Contacto del anuncio de empleo")});
        QString phones = QStringLiteral("^t") + phone(n, c.state);
        if (n.below(10) < 6)
            phones += QStringLiteral("^f") + phone(n, c.state);
        r.push_back({20, phones});
        if (n.below(10) < 8)
            r.push_back({22, QStringLiteral("http://www.%1.example").arg(slug(c.name))});
        r.push_back({70, QString::number(c.sector)});
        // A few companies do not publish their sales.
        if (n.below(50) == 0)
            c.sales = 0;
        else
            r.push_back({110, QString::number(c.sales)});
        r.push_back({120, QString::number(c.employees)});
        const QString topic1 = QString::fromUtf8(n.pick(kTopics));
        QString topic2 = QString::fromUtf8(n.pick(kTopics));
        if (topic2 == topic1)
            topic2 = lowerFirst(n.pick(words));
        r.push_back({130, QStringLiteral("Empresa del sector de %1 fundada en %2 en %3. Trabaja en %4 y %5 y "
                                         "cuenta con clientes en toda España.")
                              .arg(lowerFirst(QString::fromUtf8(kSectors[c.sector - 1].name)))
                              .arg(1950 + n.below(72))
                              .arg(town, lowerFirst(n.pick(words)), topic1 + QStringLiteral(", ") + topic2)});
    }

    // The five browse orders, each a ring: the last company's next is the first.
    const int orderTags[] = {711, 714, 715, 717, 719};
    std::vector<std::vector<int>> orders;
    for (int o = 0; o < 5; ++o) {
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        // Entry o of the key arrays belongs to entry o of orderTags. 711 goes by name alone, as
        // its keys are 0 on both sides; the others go by province, sales, employees and sector.
        // Equal keys fall back to the name, and equal names keep record order because the sort is
        // stable.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const Company& x = companies[size_t(a)];
            const Company& y = companies[size_t(b)];
            const int kx[] = {0, x.state, x.sales, x.employees, x.sector};
            const int ky[] = {0, y.state, y.sales, y.employees, y.sector};
            if (kx[o] != ky[o])
                return kx[o] < ky[o];
            return QString::localeAwareCompare(x.name, y.name) < 0;
        });
        for (int k = 0; k < count; ++k) {
            // Adding one turns an index into a record number. In the order 2, 0, 1 the first place
            // gets next 0 + 1 = 1 and previous 1 + 1 = 2. Adding count keeps the index from going
            // negative, and a lone company links to itself.
            const int next = order[size_t((k + 1) % count)] + 1;
            const int previous = order[size_t((k + count - 1) % count)] + 1;
            records[size_t(order[size_t(k)])].push_back(
                {orderTags[o], QStringLiteral("^nID=%1^pID=%2").arg(next).arg(previous)});
        }
        orders.push_back(std::move(order));
    }

    std::vector<Record> all;
    // Room for the 103 records after the companies: 40 sectors, 52 provinces, 10 titles and the
    // head.
    all.reserve(records.size() + 200);
    for (auto& r : records) {
        std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        r.push_back({998, QStringLiteral("txt")});
        all.push_back(std::move(r));
    }
    // Code records hold the code in field 1 and the name in 10; 998 tells the kinds apart. Placed
    // before the companies, they would shift the numbers the links rely on.
    for (int s = 0; s < sectors().size(); ++s)
        all.push_back({{1, QString::number(s + 1)}, {10, sectors().at(s)}, {998, QStringLiteral("sec")}});
    for (int p = 0; p < int(std::size(kProvinces)); ++p)
        all.push_back({{1, QString::number(p + 1)},
                       {10, QString::fromUtf8(kProvinces[p].name)},
                       {20, QString::fromUtf8(kProvinces[p].shortForm)},
                       {998, QStringLiteral("sta")}});
    for (int t = 0; t < int(std::size(kTitles)); ++t)
        all.push_back({{1, QString::number(t + 1)}, {10, QString::fromUtf8(kTitles[t])}, {998, QStringLiteral("tit")}});
    // A ring has no start, so this record marks one: under each order's tag, ^t is the first
    // company and ^b the last.
    Record head;
    for (int o = 0; o < 5; ++o)
        head.push_back({orderTags[o], QStringLiteral("^tID=%1^bID=%2")
                                          .arg(orders[size_t(o)].front() + 1)
                                          .arg(orders[size_t(o)].back() + 1)});
    head.push_back({999, QStringLiteral("top")});
    all.push_back(std::move(head));
    return writeRecords(base, all);
}

int writeRecords(const QString& base, const std::vector<Record>& records)
{
    // A failure here returns before any ISIS handle exists, so there is nothing to delete.
    if (!writeText(base + QStringLiteral(".fst"), fieldSelectTable()) ||
        !writeText(base + QStringLiteral(".stw"), stopWords()))
        return IsisCode::IoError;
    const int app = IsisAppNew();
    const int space = IsisSpaNew(app);
    int rc = IsisSpaMf(space, base);
    // A missing or damaged master file is acceptable, as it is created anew here. Other codes fall
    // through to the cleanup.
    if (rc == 0 || rc == IsisCode::NoMasterFile || rc == IsisCode::CorruptFile)
        rc = IsisSpaMfCreate(space);
    if (rc == 0)
        rc = IsisSpaBatchBegin(space);
    for (size_t i = 0; rc == 0 && i < records.size(); ++i)
        rc = writeRecord(space, records[i]);
    // Called even after a failure; its own code counts only if nothing failed earlier, so the
    // first error is the one returned.
    const int end = IsisSpaBatchEnd(space);
    if (rc == 0)
        rc = end;
    // The table and the stop words have to be set before IsisRecLnk below, which extracts keys
    // with them.
    if (rc == 0)
        rc = IsisSpaFst(space, base + QStringLiteral(".fst"));
    if (rc == 0)
        rc = IsisSpaStw(space, base + QStringLiteral(".stw"));
    if (rc == 0) {
        // A missing or damaged inverted file is no obstacle either, since IsisSpaIfCreate makes a
        // new one.
        const int bound = IsisSpaIf(space, base);
        if (bound != 0 && bound != IsisCode::NoInvertedFile && bound != IsisCode::CorruptInvertedFile)
            rc = bound;
    }
    if (rc == 0) {
        IsisControl control;
        // nxtmfn is the number the next record would get, so the last one is nxtmfn - 1: 1000
        // companies make 1103 records and nxtmfn is 1104.
        IsisRecControlMap(space, control);
        IsisSpaLnkFix(space, 1, 0);
        rc = IsisSpaIfCreate(space);
        // The order is fixed: keys are extracted, sorted, then loaded, as loading expects them in
        // key order.
        if (rc == 0)
            rc = IsisRecLnk(space, 1, control.nxtmfn - 1);
        if (rc == 0)
            rc = IsisLnkSort(space);
        if (rc == 0)
            rc = IsisLnkIfLoad(space);
    }
    // Reached after success and failure alike. The space goes before the application it was
    // created in.
    IsisSpaDelete(space);
    IsisAppDelete(app);
    return rc;
}

} // namespace GSampleCompanies
