// Writes the sample companies database: bm_companygen <folder> [companies] [seed]
// makes <folder>/emp.mst, .xrf and .ifp (and the .fst and .stw they were indexed with).
#include "GSampleCompanies.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bm_companygen <folder> [companies] [seed]\n");
        return 2;
    }
    const int count = args.size() > 2 ? args.at(2).toInt() : 2000;
    const quint32 seed = args.size() > 3 ? args.at(3).toUInt() : 20260001u;
    if (!QDir().mkpath(args.at(1))) {
        std::fprintf(stderr, "bm_companygen: cannot make %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const int rc = GSampleCompanies::write(QDir(args.at(1)).filePath(QStringLiteral("emp")), count, seed);
    if (rc != 0) {
        std::fprintf(stderr, "bm_companygen: ISIS code %d\n", rc);
        return 1;
    }
    return 0;
}
