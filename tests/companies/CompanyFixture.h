#pragma once

#include "GSampleCompanies.h"
#include "companies/CCompanyDb.h"
#include "platform/isis/IsisLib.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

// A companies database written into a private temporary folder and opened.
class CompanyFixture {
public:
    using Record = GSampleCompanies::Record;

    // A company record with a name, extra information and the figures the
    // wizard filters on.
    static Record company(const QString& name, const QString& extra = {}, int sector = 1, int state = 1,
                          const QString& sales = QStringLiteral("10"), const QString& employees = QStringLiteral("10"))
    {
        Record r{{10, name}, {11, QStringLiteral("Calle Mayor, 1")}, {12, QStringLiteral("01001")},
                 {14, QStringLiteral("^cVitoria-Gasteiz^p%1").arg(state)}, {70, QString::number(sector)}};
        if (!sales.isNull())
            r.push_back({110, sales});
        if (!employees.isNull())
            r.push_back({120, employees});
        if (!extra.isEmpty())
            r.push_back({130, extra});
        r.push_back({998, QStringLiteral("txt")});
        return r;
    }

    // The given companies, then two sectors and the head record (for order
    // 711: first ^t, last ^b).
    bool write(std::vector<Record> companies, const QString& first = QStringLiteral("ID=1"),
               const QString& last = QStringLiteral("ID=1"))
    {
        companies.push_back({{1, QStringLiteral("1")}, {10, QStringLiteral("Banca")}, {998, QStringLiteral("sec")}});
        companies.push_back({{1, QStringLiteral("2")}, {10, QStringLiteral("Seguros")}, {998, QStringLiteral("sec")}});
        companies.push_back({{711, QStringLiteral("^t%1^b%2").arg(first, last)}, {999, QStringLiteral("top")}});
        return GSampleCompanies::writeRecords(base(), companies) == 0;
    }
    bool writeSample(int count) { return GSampleCompanies::write(base(), count) == 0; }

    QString base() const { return m_dir.filePath(QStringLiteral("emp")); }

    std::shared_ptr<CCompanyDb> open()
    {
        if (!m_app)
            m_app = IsisAppNew();
        auto db = std::make_shared<CCompanyDb>(base());
        db->Create(m_app);
        return db;
    }
    int app() const { return m_app; }

    ~CompanyFixture()
    {
        if (m_app)
            IsisAppDelete(m_app);
    }

private:
    QTemporaryDir m_dir;
    int m_app = 0;
};
