/*
 * Supplies wizard tests with a career log in a temporary folder and short ways to fill and read
 * its stored shelf. Reads and writes go through the database of the public log, so a test sees
 * what a wizard run on that log has changed.
 */
#pragma once

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CStringList.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A career log of its own in a temporary folder, filled field by field.
class CareerLogFixture {
public:
    CareerLogFixture()
    {
        log = std::make_shared<CPersonalInfo>();
        // Members are built before the constructor body runs, so m_folder is ready although it is
        // declared after log.
        log->Create(0, m_folder.filePath(QStringLiteral("CLog.mst")));
    }
    QString path() const { return m_folder.filePath(QStringLiteral("CLog.mst")); }
    CVelmIsisDB& db() const { return *log->DB(); }
    void set(int tag, const QString& text) const { db().setField(text, tag, CareerLogShelf::Stored); }
    void setAll(int tag, const QStringList& occurrences) const
    {
        CStringList list;
        for (const QString& occ : occurrences)
            list.Add(occ);
        db().setFields(list, tag, true, CareerLogShelf::Stored);
    }
    QStringList occurrences(int tag) const
    {
        QStringList out;
        // A tag without a list gives an empty result. Items count from 1, hence the loop bounds.
        if (const auto list = db().getFields(tag, CareerLogShelf::Stored, crlfCrLf))
            for (int i = 1; i <= list->Count(); ++i)
                out.append(list->Item(i));
        return out;
    }
    // value(0) gives an empty string when there is no occurrence.
    QString field(int tag) const { return occurrences(tag).value(0); }
    // The stored record as dump text, to tell whether anything changed.
    QString record() const { return db().dump(CareerLogShelf::Stored); }

    std::shared_ptr<CPersonalInfo> log;

private:
    QTemporaryDir m_folder;
};
