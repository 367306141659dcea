// The Spanish texts of the string table are written as a professional would:
// no word without its accent, no form of another language, every question and
// exclamation opened, no blank before a colon, semicolon, question or exclamation
// mark and no doubled blank. Formats, keys, addresses and file filters are no prose
// and are left alone.
#include "RecordingReporters.h"

#include "core/GString.h"
#include "wizard/GAdviceLanguage.h"

#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Reached by the United States editions alone (see EditionLanguageTest).
const int kUnitedStatesTexts[] = {2062};

// Prose that names the characters a file name cannot hold: its "?" and ":" are quoted.
const int kListsForbiddenCharacters[] = {43001, 46225};

// Forms that are slips in Spanish: a missing accent, a word of another language, a
// broken agreement. Whole words, any case.
const char* const kMisspelled[] = {
    "direccion", "informacion", "titulo", "titulos", "numero", "telefono", "pagina", "paginas", "codigo",
    "busqueda", "seleccion", "configuracion", "descripcion", "opcion", "ningun", "algun", "ultimo", "ultima",
    "imagenes", "electronico", "tambien", "despues", "ademas", "aqui", "sera", "podras", "guardalo",
    "procesaran", "Objecto", "Fluente", "Laser", "sólo", "ésta", "éste", "ésto", "item",
    "Se deseas", "Se realmente", "de esta vez", "instalada e configurada", "la palabras", "la modificaciones",
    "la empresas", "debe de tener", "por favor espera", "por favor escribe",
    // One word for the document: "currículo", plural "currículos".
    "currículum", "currículums", "curriculum",
    // One word for a file, and the person addressed as "tú" everywhere.
    "fichero", "ficheros", "usted", "ustedes", "desea", "Compruebe", "Asegúrese", "Seleccione", "Introduzca",
    "Pulse", "Elija", "Verifique", "Está seguro",
};

// A blank before ":", ";", "?" or "!" that ends a word's sentence part.
const QRegularExpression kBlankBeforeMark(QStringLiteral("\\S [:;?!](\\s|$)"));
// Two blanks between words.
const QRegularExpression kDoubledBlank(QStringLiteral("\\S  +\\S"));
// Texts that are no prose: print formats and subfield templates, file filters, web and
// mail addresses, paths and markup pages.
const QRegularExpression kNoProse(QStringLiteral("\\^[a-z]|\\bv\\d{1,4}\\b|\\|\\*\\.|^https?:|^\\S+@\\S+$|\\\\$|^<"),
                                  QRegularExpression::CaseInsensitiveOption);

template <class Table>
bool listed(const Table& table, int id)
{
    return std::find(std::begin(table), std::end(table), id) != std::end(table);
}

// A "?" or "!" with no opening mark since the sentence began.
bool unopened(const QString& text, QChar closing, QChar opening)
{
    qsizetype sentenceStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == closing && text.mid(sentenceStart, i - sentenceStart).lastIndexOf(opening) < 0)
            return true;
        if (c == u'.' || c == u'\n' || c == u'?' || c == u'!' || c == u'¿' || c == u'¡')
            sentenceStart = (c == u'¿' || c == u'¡') ? i : i + 1;
    }
    return false;
}

// The slips of one text, each named.
QStringList slipsOf(const QString& text)
{
    QStringList slips;
    for (const char* form : kMisspelled) {
        const QRegularExpression word(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(QString::fromUtf8(form))
                                          + QStringLiteral("(?!\\w)"),
                                      QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::UseUnicodePropertiesOption);
        if (word.match(text).hasMatch())
            slips << QString::fromUtf8(form);
    }
    if (kBlankBeforeMark.match(text).hasMatch())
        slips << QStringLiteral("blank before a mark");
    if (kDoubledBlank.match(text).hasMatch())
        slips << QStringLiteral("doubled blank");
    if (unopened(text, u'?', u'¿'))
        slips << QStringLiteral("no ¿");
    if (unopened(text, u'!', u'¡'))
        slips << QStringLiteral("no ¡");
    return slips;
}

} // namespace

TEST(SpanishOrthography, TheRulesCatchEachKindOfSlip)
{
    struct Row {
        const char* text;
        bool slip;
    };
    const Row rows[] = {
        {"La direccion de correo", true},         {"La dirección de correo", false},
        {"Publicado en :", true},                 {"Publicado en:", false},
        {"Nombre :", true},                       {"¿Quieres guardarlo?", false},
        {"Quieres guardarlo?", true},             {"Hecho. ¿Otro?", false},
        {"La corrección ha finalizado!", true},   {"¡La corrección ha finalizado!", false},
        {"El directorio  %1 no existe.", true},   {"Ver formatos de currículo", false},
        {"Se deseas recuperarla", true},          {"Si deseas recuperarla", false},
        {"instalada e configurada", true},        {"&Objecto...", true},
        {"Nativo#Bilingüe#Fluente", true},        {"Laser#De inyección", true},
        {"Utiliza esto sólo si", true},           {"¡Consigue un titulo!", true},
        {"Listo. ¡Ya está! ¿Seguimos?", false},   {"Título: %1", false},
        {"En&viar Currículum por correo", true},  {"Nombre del currículo", false},
        {"El fichero %1 ya existe.", true},       {"El archivo %1 ya existe.", false},
        {"¿Desea reemplazarlo?", true},           {"¿Quieres reemplazarlo?", false},
        {"Pulse Aceptar", true},                  {"Pulsa «Aceptar»", false},
        {"¿Deseas guardarla de todos modos?", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(!slipsOf(QString::fromUtf8(r.text)).isEmpty(), r.slip) << r.text;
}

TEST(SpanishOrthography, TheStringTableHasNoSlips)
{
    const AdviceLanguage spanish(QLocale::Spanish);
    int prose = 0;
    for (int id = 0; id < 100000; ++id) {
        if (!GString::hasString(id) || listed(kUnitedStatesTexts, id) || listed(kListsForbiddenCharacters, id))
            continue;
        // What a Spanish edition shows for the id.
        const QString text = GString::rcString(GAdviceLanguage::textId(id));
        if (text.isEmpty() || kNoProse.match(text).hasMatch())
            continue;
        ++prose;
        const QStringList slips = slipsOf(text);
        EXPECT_TRUE(slips.isEmpty()) << id << " (" << slips.join(QStringLiteral(", ")).toStdString()
                                     << "): " << text.toStdString();
    }
    EXPECT_GT(prose, 1000);
}

// The pages and rich captions the program shows speak the same Spanish as the string
// table: "currículo", never "currículum", written out or as an HTML entity.
TEST(SpanishOrthography, PagesAndCaptionsSayCurriculo)
{
    const QRegularExpression latin(QStringLiteral("curr(í|i|&iacute;)culum"), QRegularExpression::CaseInsensitiveOption);
    int files = 0;
    for (const char* folder : {":/html", ":/tolvanter/HTML", ":/HYPERLABEL_CAPTIONS", ":/TIPS"}) {
        QDirIterator it(QString::fromLatin1(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            const QRegularExpressionMatch hit = latin.match(text);
            EXPECT_FALSE(hit.hasMatch()) << file.fileName().toStdString() << ": "
                                         << text.mid(qMax<qsizetype>(0, hit.capturedStart() - 40), 80).toStdString();
        }
    }
    EXPECT_GT(files, 50);
}

// The texts say what to do whatever the device: "Pulsa", "elige", never a click of
// a mouse a person may not have. Every string a Spanish edition shows, and every
// help page, rich caption, document and tip of the resources.
TEST(SpanishOrthography, NoTextAssumesAMouse)
{
    const AdviceLanguage spanish(QLocale::Spanish);
    const QRegularExpression mouse(QStringLiteral("(?<!\\w)(clic|cliquea\\w*|ratón|pincha\\w*)(?!\\w)"),
                                   QRegularExpression::CaseInsensitiveOption
                                       | QRegularExpression::UseUnicodePropertiesOption);
    int texts = 0;
    for (int id = 0; id < 100000; ++id) {
        if (!GString::hasString(id) || listed(kUnitedStatesTexts, id))
            continue;
        const QString text = GString::rcString(GAdviceLanguage::textId(id));
        ++texts;
        EXPECT_FALSE(mouse.match(text).hasMatch()) << id << ": " << text.toStdString();
    }
    EXPECT_GT(texts, 1000);
    int files = 0;
    for (const char* type : {"html", "HYPERLABEL_CAPTIONS", "RTF", "TIPS"}) {
        QDir folder(QStringLiteral(":/") + QString::fromLatin1(type));
        ASSERT_TRUE(folder.exists()) << type;
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            // RTF spells accents as escapes; "ratón" there is "rat\\'f3n".
            const QString text = QString::fromUtf8(file.readAll()).replace(QStringLiteral("\\'f3"), QStringLiteral("ó"));
            ++files;
            const auto found = mouse.match(text);
            EXPECT_FALSE(found.hasMatch()) << type << "/" << name.toStdString() << ": \""
                                           << text.mid(std::max<qsizetype>(0, found.capturedStart() - 60), 140).toStdString()
                                           << "\"";
        }
    }
    EXPECT_GT(files, 50);
}
