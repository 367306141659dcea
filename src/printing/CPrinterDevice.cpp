#include "printing/CPrinterDevice.h"

#include "services/GPrintSystem.h"
#include "services/GPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {

// The options a printer's own engine would send its job with.
PrintQueues::Options jobOptions(const QPrinter& printer)
{
    QByteArray sides = "one-sided";
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        break;
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide:
        sides = "two-sided-long-edge";
        break;
    case QPrinter::DuplexShortSide:
        sides = "two-sided-short-edge";
        break;
    }
    return {{"media", printer.pageLayout().pageSize().key().toUtf8()}, {"sides", sides}};
}

} // namespace

CPrinterDevice::CPrinterDevice(std::unique_ptr<QPrinter> printer, QString pdfPath, QString printerName)
    : m_printer(std::move(printer)), m_pdfPath(std::move(pdfPath)), m_printerName(std::move(printerName))
{
    // Paper coordinates: the painter's origin is the paper's corner.
    if (m_printer)
        m_printer->setFullPage(true);
}

CPrinterDevice::~CPrinterDevice()
{
    if (m_painter && m_painter->isActive()) {
        m_painter->end();
        // A printer's job never sent leaves no file of ours behind.
        if (!m_printerName.isEmpty() && !m_ended && !m_pdfPath.isEmpty())
            QFile::remove(m_pdfPath);
    } else if (!m_painter && !m_ended && !m_pdfPath.isEmpty() && QFileInfo(m_pdfPath).size() == 0)
        QFile::remove(m_pdfPath);
}

QRectF CPrinterDevice::printableRect() const
{
    if (!m_printer)
        return {};
    // The printable area lies inside the printer's unprintable margins.
    QPageLayout layout = m_printer->pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    const int dpi = m_printer->resolution();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    return QRectF(paint.topLeft() - full.topLeft(), paint.size());
}

double CPrinterDevice::physicalOffsetX() const { return printableRect().left(); }
double CPrinterDevice::physicalOffsetY() const { return printableRect().top(); }
double CPrinterDevice::dpiX() const { return m_printer ? m_printer->resolution() : 0; }
double CPrinterDevice::dpiY() const { return m_printer ? m_printer->resolution() : 0; }
double CPrinterDevice::areaWidth() const { return printableRect().width(); }
double CPrinterDevice::areaHeight() const { return printableRect().height(); }
QPaintDevice* CPrinterDevice::metricsDevice() const { return m_printer.get(); }

QPainter* CPrinterDevice::painter()
{
    if (m_failed || m_ended || !m_printer)
        return nullptr;
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        // A printer's job is drawn into its file first: without one it cannot start.
        const bool noSpool = !m_printerName.isEmpty() && m_pdfPath.isEmpty();
        if (noSpool || !m_painter->begin(m_printer.get())) {
            m_failed = true;
            if (!m_printerName.isEmpty())
                m_failureReason = GPrinter::jobNotBegunReason(m_printerName);
            return nullptr;
        }
        m_pages = 1;
    }
    if (m_pageBreakPending) {
        m_pageBreakPending = false;
        if (!m_printer->newPage()) {
            m_failed = true;
            return nullptr;
        }
        ++m_pages;
    }
    return m_painter.get();
}

void CPrinterDevice::newPage()
{
    if (m_ended)
        return;
    // A break before anything was drawn still leaves page 1 empty.
    if (!m_painter)
        painter();
    m_pageBreakPending = true;
    home();
}

void CPrinterDevice::endDoc()
{
    if (m_painter && m_painter->isActive()) {
        if (!m_painter->end()) {
            m_failed = true;
        } else if (!m_printerName.isEmpty()) {
            // The job drawn is sent now: whether the printer took it is the
            // print service's answer about this job, never assumed.
            m_job = GPrintSystem::print(m_printerName, m_pdfPath, m_printer->docName(), jobOptions(*m_printer));
            if (m_job->outcome != GPrintSystem::Outcome::Taken)
                m_failed = true;
        }
    }
    // A job that drew nothing leaves no empty file behind, one that failed no
    // broken one.
    if ((!m_painter || m_failed) && !m_ended && !m_pdfPath.isEmpty())
        QFile::remove(m_pdfPath);
    m_ended = true;
    m_pageBreakPending = false;
    home();
}

void CPrinterDevice::killDoc()
{
    if (m_ended)
        return;
    if (m_printer && m_painter && m_painter->isActive() && !m_printer->abort())
        m_painter->end();
    m_ended = true;
    m_pageBreakPending = false;
    // The PDF engine cannot drop a started file; what it wrote goes.
    if (!m_pdfPath.isEmpty())
        QFile::remove(m_pdfPath);
    home();
}
