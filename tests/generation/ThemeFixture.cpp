#include "ThemeFixture.h"

#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "model/careerdata/GPersonalInfo.h"
#include "model/documents/GThemeDocs.h"
// A program linked against the model alone has no settings store: the
// model then sorts as a new user's settings say, the same values set below.
#if __has_include("services/GApp.h")
#include "services/GApp.h"
#define BM_THEMEFIXTURE_SETTINGS 1
#endif

#include <QFile>
#include <QMap>

#include <memory>
#include "TestPaths.h"

namespace ThemeFixture {

void load(CVelmIsisDB& db, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QMap<int, QStringList> fields;
    QList<int> order;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (raw.isEmpty() || raw.startsWith(QLatin1Char('#')))
            continue;
        const int tab = raw.indexOf(QLatin1Char('\t'));
        const int tag = raw.left(tab).toInt();
        if (!fields.contains(tag))
            order.append(tag);
        fields[tag].append(raw.mid(tab + 1).replace(QStringLiteral("\\n"), QStringLiteral("\r\n")));
    }
    for (int tag : order) {
        CStringList list;
        for (const QString& text : fields.value(tag))
            list.AddTail(text);
        db.setFields(list, tag, true, CareerLogShelf::Stored);
    }
}

void prepareResume(CVelmIsisDB& db)
{
#ifdef BM_THEMEFIXTURE_SETTINGS
    // The sorting settings as a new user has them (in memory only).
    GApp::setChronoReversed(true);
    GApp::setSortWorkExperience(true);
    GApp::setSortRelatedExperience(true);
    GApp::setSortWorkExperienceBy(QStringLiteral("f"));
    GApp::setSortRelatedExperienceBy(QStringLiteral("e"));
    GApp::setSortWorkExperienceReversed(false);
    GApp::setSortRelatedExperienceReversed(false);
#endif
    db.zapShelf(CareerLogShelf::Working);
    db.copyShelf(CareerLogShelf::Stored, CareerLogShelf::Working);
    db.addRuntimeFields(false);
}

void prepareCover(CVelmIsisDB& db, const Recipient& r)
{
    using namespace CareerLogTag;
    const int shelf = CareerLogShelf::CoverLetter;
    db.zapShelf(shelf);
    db.setField(r.greeting, Greeting, shelf);
    db.setField(r.company, CompanyName, shelf);
    db.setField(r.address, CompanyAddress, shelf);
    db.setField(r.contact, ContactName, shelf);
    db.setField(r.position, ContactPosition, shelf);
    db.setField(r.date, LetterDate, shelf);
    db.setField(r.jobTitle, OfferJobTitle, shelf);
    db.setField(r.refCode, OfferReferenceCode, shelf);
    db.setField(r.postedIn, OfferPublishedIn, shelf);
    db.setField(QStringLiteral("t"), CoverLetterMark, shelf);
    for (int tag : {102, 103, 10, 20, 104, 41, 14})
        db.setFields(*db.getFields(tag, CareerLogShelf::Working, crlfAsStored), tag, true, shelf);
    for (int tag : {Languages, ComputerSkills}) {
        CStringList items;
        for (const QString& occurrence : db.getFields(tag, CareerLogShelf::Working, crlfAsStored)->NewEnum())
            for (const QString& item : GPersonalInfo::itemsInSentence(
                     tag == Languages ? GPersonalInfo::languageInSentence(occurrence) : occurrence))
                items.AddTail(item);
        db.setFields(items, tag, true, shelf);
    }
    db.copyField(Initials, CareerLogShelf::Working, shelf);
    db.copyField(Email, CareerLogShelf::Working, shelf);
    db.copyField(WebPage, CareerLogShelf::Working, shelf);
    db.setField(QStringLiteral("ES"), CareerLogRuntime::EditionId, shelf);
}

QString run(CVelmIsisDB& db, const QString& format, int shelf)
{
    return GThemeDocs::runFormat(db, format, shelf);
}

QStringList fixtureNames()
{
    return {QStringLiteral("first_job"), QStringLiteral("long_career"), QStringLiteral("accents")};
}

QString fixturePath(const QString& name)
{
    return QStringLiteral(BM_SOURCE_DIR "/tests/generation/data/fixtures/") + name + QStringLiteral(".txt");
}

QString formatsFolder() { return QStringLiteral(BM_SOURCE_DIR "/resources/themes/"); }

QString readFormat(const QString& fileName)
{
    QFile file(formatsFolder() + fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace ThemeFixture
