#pragma once

#include "printing/CPrinterDevice.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>


// Where the jobs of one print command go: an installed printer, or PDF files
// when the user prints to a file (also when no printer is installed). Every job
// is a document of its own. With PDF each job's file is named after the chosen
// one and what the job holds ("Ventas - Currículo.pdf"); a name already taken,
// on disk or by an earlier job, is never replaced: the job takes the first free
// copy number instead ("Ventas - Currículo (copia 2).pdf").
class CPrintOutput {
public:
    virtual ~CPrintOutput() = default;

    // The desktop's default printer; not valid when there is none.
    static std::shared_ptr<CPrintOutput> defaultPrinter();
    // listed: the name was just taken from the print system's list, which is
    // then not read again.
    static std::shared_ptr<CPrintOutput> printer(const QString& name, bool listed = false);
    static std::shared_ptr<CPrintOutput> pdfFile(const QString& path);

    virtual bool isValid() const;
    virtual bool isPdf() const { return !m_pdfPath.isEmpty(); }
    QString printerName() const { return m_printerName; }
    QString pdfPath() const { return m_pdfPath; }

    // The copy of the command that the next jobs print (from 1) and how many there are.
    void setCopy(int copy, int copies);
    int copy() const { return m_copy; }
    int copies() const { return m_copies; }

    // The printer of a new job on paper of the given size in twips (portrait);
    // contents names what the job holds, for its PDF file's name.
    virtual std::unique_ptr<CPrinterDevice> startJob(const QString& documentName, const QSizeF& paperTwips,
                                                     const QString& contents = {});
    int jobCount() const { return m_jobs; }
    // The PDF files the jobs were given, in job order.
    QStringList files() const { return m_files; }

private:
    QString claimJobFile(const QString& contents) const;

    QString m_printerName;
    QString m_pdfPath;
    bool m_listed = false;
    int m_copy = 1;
    int m_copies = 1;
    int m_jobs = 0;
    QStringList m_files;
};
