#pragma once

#include <QString>
#include <QStringList>

class CVelmIsisDB;

// Career logs for the themes' documents, read from small text files (one line
// per occurrence: tag, tab, text; "\n" for a line break), and the two shelves
// prepared as document making prepares them. The benchmark and the render tool
// use the same routines.
namespace ThemeFixture {

// The fixture's fields on shelf 0.
void load(CVelmIsisDB& db, const QString& path);
// Shelf 1: the whole record with its runtime fields.
void prepareResume(CVelmIsisDB& db);

// The recipient of a cover letter.
struct Recipient {
    QString greeting = QStringLiteral("Estimada Sra. Castillo:");
    QString company = QStringLiteral("Logística Integral del Norte, S. L.");
    QString address = QStringLiteral("Calle de la Industria 8\r\n48002 Bilbao");
    QString contact = QStringLiteral("Elena Castillo Ibarra");
    QString position = QStringLiteral("Directora de Recursos Humanos");
    QString jobTitle = QStringLiteral("Responsable de administración");
    QString refCode = QStringLiteral("ADM-2026-14");
    QString postedIn = QStringLiteral("InfoJobs");
    QString date = QStringLiteral("lunes, 14 de diciembre de 2026");
};
// Shelf 2 as the theme gallery writes it for an answer to a job offer.
void prepareCover(CVelmIsisDB& db, const Recipient& recipient = Recipient());

// A print format cut at its "{" and "}" marks and run over a shelf, with the
// markup characters left encoded and line breaks as "\par ".
QString run(CVelmIsisDB& db, const QString& format, int shelf);

// The three fixtures of the tests: first job seeker, long career, accents.
QStringList fixtureNames();
QString fixturePath(const QString& name);

// The theme's print-format files as checked in.
QString formatsFolder();
QString readFormat(const QString& fileName);

} // namespace ThemeFixture
