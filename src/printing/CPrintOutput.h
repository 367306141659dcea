#pragma once

#include "printing/CPrinterDevice.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>


// Where the jobs of one print command go: an installed printer, or PDF files
// when the user prints to a file (also when no printer is installed). Every job
// is a document of its own; with PDF the first job writes the chosen file and
// each later one the same name with " (2)", " (3)"... before the extension.
class CPrintOutput {
public:
    // The desktop's default printer; not valid when there is none.
    static std::shared_ptr<CPrintOutput> defaultPrinter();
    static std::shared_ptr<CPrintOutput> printer(const QString& name);
    static std::shared_ptr<CPrintOutput> pdfFile(const QString& path);

    bool isValid() const;
    bool isPdf() const { return !m_pdfPath.isEmpty(); }
    QString printerName() const { return m_printerName; }
    QString pdfPath() const { return m_pdfPath; }

    // The printer of a new job on paper of the given size in twips (portrait).
    std::unique_ptr<CPrinterDevice> startJob(const QString& documentName, const QSizeF& paperTwips);
    int jobCount() const { return m_jobs; }
    // The PDF files the jobs were given, in job order.
    QStringList files() const { return m_files; }

private:
    QString jobFile() const;

    QString m_printerName;
    QString m_pdfPath;
    int m_jobs = 0;
    QStringList m_files;
};
