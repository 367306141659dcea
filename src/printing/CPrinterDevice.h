#pragma once

#include "printing/CDrawSurface.h"
#include "services/GPrintSystem.h"

#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;

// The printer as a drawing surface: one print job over a QPrinter. The painter
// starts with the first drawing, so a job that draws nothing prints nothing, and
// a new page is started only when something is drawn on it, so a job ending
// right after a page break gets no blank page.
class CPrinterDevice : public CDrawSurface {
public:
    // pdfPath: the file the job is drawn into (the PDF file, or the file sent to
    // the printer), removed again when the job is cancelled or draws nothing.
    // printerName: the printer a job is sent to through the print system.
    explicit CPrinterDevice(std::unique_ptr<QPrinter> printer, QString pdfPath = {}, QString printerName = {});
    ~CPrinterDevice() override;

    QPrinter* printer() const { return m_printer.get(); }
    // Pages begun so far.
    int pageCount() const { return m_pages; }
    // The job could not start (no painter on the printer), or it was sent and not printed.
    bool failed() const { return m_failed; }
    // Why a job on a printer could not start, as a clause in the program's words.
    QString failureReason() const { return m_failureReason; }
    // What became of a job sent to a printer; none before it is sent.
    const std::optional<GPrintSystem::Job>& job() const { return m_job; }

    bool isPrinter() const override { return true; }
    void cls() override {}
    void newPage() override;
    void endDoc() override;
    void killDoc() override;
    QPainter* painter() override;
    double physicalOffsetX() const override;
    double physicalOffsetY() const override;

protected:
    double dpiX() const override;
    double dpiY() const override;
    double areaWidth() const override;
    double areaHeight() const override;
    QPaintDevice* metricsDevice() const override;

private:
    QRectF printableRect() const;

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_pdfPath;
    QString m_printerName;
    QString m_failureReason;
    std::optional<GPrintSystem::Job> m_job;
    bool m_pageBreakPending = false;
    bool m_failed = false;
    bool m_ended = false;
    int m_pages = 0;
};
