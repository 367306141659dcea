#pragma once

#include <QString>
#include <QStringList>

// The closing report of the company search: what was found, by which
// criteria, and what Finish will keep, in the program's language.
namespace GSearchReport {

struct Facts {
    qint32 count = 0;        // companies left after every filter
    qint32 limit = 2000;     // the most companies one dispatch takes
    bool newSelection = false;
    QStringList keywords;    // the words searched for, as typed (any of them finds a company)
    // A range is named only when its upper bound is above 0.
    bool sales = false;
    QString salesFrom, salesTo;
    bool employees = false;
    QString employeesFrom, employeesTo;
    // The shorter side of each list: the names and whether they were the ones kept.
    QStringList sectors;
    bool sectorsIncluded = false;
    QStringList states;
    bool statesIncluded = false;
};

QString make(const Facts& facts);
// "a", "a y b", "a, b y c" ("e" before a word that sounds with "i").
QString andList(const QStringList& items);
// "a", "a o b", "a, b o c" ("u" before a word that sounds with "o"): the keywords,
// any of which finds a company.
QString orList(const QStringList& items);

} // namespace GSearchReport
