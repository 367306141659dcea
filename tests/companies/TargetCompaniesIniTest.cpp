// What a dispatch's ini keeps of its target companies, and of a box a person
// filled with a blank to skip it.
#include "model/dispatches/CDispatchIniPersister.h"
#include "model/dispatches/CDispatchRecord.h"
#include "model/dispatches/GDispatchFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TargetCompaniesIni : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root() const { return dir.path() + QStringLiteral("/"); }
    QByteArray written(const CDispatchRecord& record)
    {
        EXPECT_TRUE(QDir().mkpath(GDispatchFiles::folder(root(), record.name)));
        EXPECT_TRUE(GDispatchFiles::write(root(), record));
        QFile f(GDispatchFiles::iniPath(root(), record.name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    CDispatchRecord readBack(const QString& name)
    {
        CDispatchRecord r;
        EXPECT_TRUE(GDispatchFiles::read(root(), name, r));
        return r;
    }
    void writeRaw(const QString& name, const QByteArray& ini)
    {
        ASSERT_TRUE(QDir().mkpath(GDispatchFiles::folder(root(), name)));
        QFile f(GDispatchFiles::iniPath(root(), name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
};

} // namespace

TEST_F(TargetCompaniesIni, TheCompaniesKeepTheirOrderNamesAndCurrentOne)
{
    CDispatchRecord r;
    r.name = QStringLiteral("Lista");
    r.type = dtDatabase;
    // Names with the list's own separators, an escape, accents and a line break.
    r.companies = {{12, QStringLiteral("Caña, Hierro & Cía: 50% S. L.")},
                   {7, QStringLiteral("Ibérica %2C de Aceros")},
                   {30, QStringLiteral("Línea\r\nNueva")},
                   {4, QString()}};
    r.currentCompany = 30;
    const QByteArray ini = written(r);
    EXPECT_TRUE(ini.contains("[targetCompanies]")) << ini.constData();
    const CDispatchRecord back = readBack(r.name);
    ASSERT_EQ(back.companies.size(), 4);
    EXPECT_EQ(back.companies.at(0), r.companies.at(0));
    EXPECT_EQ(back.companies.at(1), r.companies.at(1));
    EXPECT_EQ(back.companies.at(2).mfn, 30);
    EXPECT_EQ(back.companies.at(2).name, QStringLiteral("LíneaNueva"));
    EXPECT_EQ(back.companies.at(3), r.companies.at(3));
    EXPECT_EQ(back.currentCompany, 30);
    // Read and written again, the list is the same.
    const auto listLine = [](const QByteArray& file) {
        const qsizetype at = file.indexOf("list=");
        return file.mid(at, file.indexOf('\n', at) - at);
    };
    EXPECT_EQ(listLine(written(back)), listLine(ini));
}

TEST_F(TargetCompaniesIni, FilesWithoutTheListOrWithBrokenEntriesStillOpen)
{
    const struct {
        const char* name;
        QByteArray ini;
        QList<qint32> mfns;
    } cases[] = {
        {"older file", "[main]\r\ntype=0\r\n[jobOffer]\r\ncompanyName=\r\n", {}},
        {"other type", "[main]\r\ntype=2\r\n[jobOffer]\r\ncompanyName=Acme\r\n", {}},
        {"broken entries", "[main]\r\ntype=0\r\n[targetCompanies]\r\nlist=x:Mala,-3:Negativa,,8:Buena,9\r\ncurrent=zz\r\n",
         {8, 9}},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        writeRaw(name, c.ini);
        const CDispatchRecord back = readBack(name);
        QList<qint32> mfns;
        for (const auto& company : back.companies)
            mfns << company.mfn;
        EXPECT_EQ(mfns, c.mfns) << c.name;
        EXPECT_EQ(back.currentCompany, 0) << c.name;
    }
}

TEST_F(TargetCompaniesIni, OnlyADatabaseDispatchWithCompaniesWritesTheSection)
{
    CDispatchRecord r;
    r.name = QStringLiteral("Oferta");
    r.type = dtAnswerToPost;
    r.companyName = QStringLiteral("Acme");
    EXPECT_FALSE(written(r).contains("targetCompanies"));
}

TEST_F(TargetCompaniesIni, ABlankTypedToSkipABoxIsWrittenAsNoValue)
{
    CDispatchRecord r;
    r.name = QStringLiteral("Blancos");
    r.type = dtDirectSolicitation;
    r.companyName = QStringLiteral("Acme");
    r.contactName = QStringLiteral(" ");
    r.contactPosition = QStringLiteral("  \t");
    r.address = QStringLiteral("Calle Mayor 1");
    const QByteArray ini = written(r);
    EXPECT_TRUE(ini.contains("contactName=\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("contactPosition=\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("companyName=Acme\r\n")) << ini.constData();

    // An older file that holds the blank reads as before: an empty contact.
    writeRaw(QStringLiteral("Antiguo"), "[main]\r\ntype=2\r\n[jobOffer]\r\ncontactName= \r\n");
    EXPECT_EQ(readBack(QStringLiteral("Antiguo")).contactName, std::optional<QString>(QString()));
}
