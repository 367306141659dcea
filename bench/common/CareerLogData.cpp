/*
 * Builds one made-up career log as an ISIS record in memory, touching no file and no shared state,
 * so the same n gives the same record again. Fields are appended in a fixed order under numeric
 * tags, and a repeated tag makes further occurrences of that field. Inside a text, a caret and a
 * letter start a subfield. One call yields 58 fields, of which the name field alone depends on n.
 */
#include "CareerLogData.h"

namespace CareerLogData {

IsisRecord careerLog(int n)
{
    IsisRecord r;
    r.mfn = n;
    auto add = [&](int tag, const QString& text) { r.fields.push_back({tag, text}); };
    add(10, QStringLiteral("^dSra.^nAna María^aGarcía López %1").arg(n));
    add(14, "^sCalle Mayor 12, 3º B^z28013^vMadrid^pMadrid^cEspaña");
    add(20, "^tcasa^z915550101");
    add(20, "^tmóvil^z615550102");
    add(24, "ana.garcia@example.com");
    add(26, "http://ana.example.com");
    for (int i = 0; i < 3; ++i)
        add(41, QStringLiteral("^a%1^bLicenciatura en Administración^cUniversidad Complutense^g7,5^o10").arg(1995 + i));
    for (int i = 0; i < 6; ++i)
        add(42, QStringLiteral("^a%1^bCurso de gestión de proyectos %2^cMadrid^h120 horas").arg(2000 + i).arg(i));
    for (int i = 0; i < 8; ++i) {
        // The two markers take the years, so the first job runs from 2000 to 2001. The percent
        // sign in "20 %^r" has no digit after it, so arg() leaves it as text.
        const QString job = QStringLiteral("^aVentas^b%1^f%2^cPondril S.A.^jJefa de área^eDirigí un equipo de doce "
                                           "personas y llevé la relación con los clientes principales de la zona "
                                           "centro.\\par Preparé los presupuestos anuales.^qAumenté las ventas un "
                                           "20 %^rAbrí tres delegaciones nuevas")
                                .arg(2000 + i)
                                .arg(2001 + i);
        // The same text goes in under both tags, eight times each, and these sixteen fields carry
        // much of the record's size.
        add(52, job);
        add(2001, job);
    }
    for (int i = 0; i < 3; ++i)
        add(2000, QStringLiteral("^aAtención al cliente^b%1^e%2^cFeria %3^nAtendí a los visitantes^qCerré 40 "
                                 "acuerdos")
                      .arg(1995 + i)
                      .arg(1996 + i)
                      .arg(i));
    add(50, "^nDirectora comercial con quince años de experiencia en ventas y gestión de equipos.");
    for (int i = 0; i < 4; ++i)
        add(54, QStringLiteral("^dSr.^nJuan^aPérez^cEmpresa %1^jDirector^p915550199^ejuan@example.com").arg(i));
    add(60, "^tInglés^zAlto");
    add(60, "^tFrancés^zMedio");
    for (int i = 0; i < 5; ++i)
        add(61, QStringLiteral("^tHerramienta ofimática %1^zAvanzado").arg(i));
    for (int i = 0; i < 3; ++i)
        add(62, QStringLiteral("^aGarcía, A. M.^dArtículo %1 sobre ventas^sRevista de Marketing").arg(i));
    for (int i = 0; i < 6; ++i)
        add(66, QStringLiteral("Voluntariado en la asociación de vecinos del barrio, %1 años").arg(i + 1));
    add(67, "Premio a la mejor delegación 2006");
    add(68, "Dos años en Londres");
    // The print formats of the benchmarks compare this field with 'ES' to choose the paper size.
    add(851, "ES");
    return r;
}

} // namespace CareerLogData
