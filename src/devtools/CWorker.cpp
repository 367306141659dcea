#include "devtools/CWorker.h"

#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GVelmIsisDB.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "devtools/FPuntaPala.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/GDocumentNames.h"
#include "model/documents/GThemeDocs.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>

namespace {

void letMessagesRun() { QCoreApplication::processEvents(); }

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raiseError(53, QStringLiteral("CWorker.createResume"), QStringLiteral("File not found: ") + path);
    return QString::fromUtf8(file.readAll());
}

// The person of the career log, first name and surnames.
QString personName(CVelmIsisDB& db)
{
    const auto field = db.getField(CareerLogTag::Name, CareerLogShelf::Stored, crlfAsStored);
    return field ? (field->SubField(NameSub::FirstName) + QLatin1Char(' ') + field->SubField(NameSub::LastName)).simplified()
                 : QString();
}

} // namespace

CWorker::CWorker() = default;

CWorker::~CWorker() = default;

bool CWorker::Create(const QString& sMst, const QString& sOutput, const QStringList& rThemes, FPuntaPala* rMain,
                     const Outputs& outputs)
{
    return guarded("CWorker", "Create", false, [&] {
        m_main = rMain;
        m_themes = rThemes;
        m_mst = sMst;
        m_output = sOutput;
        m_outputs = outputs;
        m_db = GVelmIsisDB::Factory(sMst);
        if (!m_db)
            raiseError(91, QStringLiteral("CWorker.Create"), QStringLiteral("No career log at ") + sMst);
        m_txWorker = std::make_unique<TxTextControl>();
        initText(m_txWorker.get(), outputs.dinA4);
        m_picCanvas = QImage(pageSize(outputs.dinA4), QImage::Format_RGB32);
        m_picCanvas.fill(Qt::white);
        return true;
    });
}

void CWorker::initText(TxTextControl* TxText, bool dinA4)
{
    GTxText::initText(TxText);
    GTxText::txSetMargins(TxText, 0, 0, 0, 0);
    GTxText::txSetPaperSize(TxText, dinA4 ? GTxText::A4Height : GTxText::LetterHeight,
                            dinA4 ? GTxText::A4Width : GTxText::LetterWidth);
    GTxText::txSetMargins(TxText, GTxText::MarginTopBottom, GTxText::MarginTopBottom, GTxText::MarginLeftRight,
                          GTxText::MarginLeftRight);
}

QSize CWorker::pageSize(bool dinA4)
{
    const qint32 width = dinA4 ? GTxText::A4Width : GTxText::LetterWidth;
    const qint32 height = dinA4 ? GTxText::A4Height : GTxText::LetterHeight;
    return {width * ImageDpi / 1440, height * ImageDpi / 1440};
}

void CWorker::Release()
{
    m_db.reset();
    m_txWorker.reset();
    m_picCanvas = QImage();
}

void CWorker::createResume(const QString& vFormat)
{
    guarded("CWorker", "createResume", [&] {
        if (!m_db || !m_txWorker)
            raiseError(91, QStringLiteral("CWorker.createResume"), QStringLiteral("The worker was not created"));
        CRtfDriver driver;
        const QString format = readText(vFormat);
        letMessagesRun();
        CVelmIsisDB& db = *m_db;
        db.zapShelf(CareerLogShelf::Working);
        db.copyShelf(CareerLogShelf::Stored, CareerLogShelf::Working);
        db.addRuntimeFields(false);
        GThemeDocs::parseFormat(db, driver, format, CareerLogShelf::Working);
        // The batch's PDFs carry the title the program's own give them.
        const bool cover = vFormat.endsWith(QStringLiteral("_cover.pft"), Qt::CaseInsensitive);
        m_txWorker->setDocumentTitle(GDocumentNames::title(cover, personName(db)));
        m_txWorker->setDocumentAuthor(personName(db));
        for (const QString& theme : m_themes) {
            driver.setStyleSheetFile(theme);
            loadToTx(GThemeDocs::cleanContents(driver));
            letMessagesRun();
            saveToFile();
            letMessagesRun();
        }
        db.zapShelf(CareerLogShelf::Working);
        ++m_soFar;
    });
}

void CWorker::loadToTx(const QString& rtf)
{
    if (!m_txWorker->load(rtf, ETextFormat::Rtf, false))
        raiseError(vbObjectError + 1, QStringLiteral("CWorker.loadToTx"), QStringLiteral("The RTF did not load"));
}

void CWorker::saveToFile()
{
    guarded("CWorker", "saveToFile", [&] {
        // Each kind in turn; a failing save ends this document's saving.
        if (m_outputs.pdf)
            saveOne(int(ETextFormat::Pdf));
        if (m_outputs.rtf)
            saveOne(int(ETextFormat::Rtf));
        letMessagesRun();
        if (m_outputs.html)
            saveOne(int(ETextFormat::Html));
        if (m_outputs.doc)
            saveOne(int(ETextFormat::Word));
        if (m_outputs.image)
            saveImages();
    });
}

bool CWorker::saveOne(int kind)
{
    const auto format = static_cast<ETextFormat>(kind);
    QString path;
    switch (format) {
    case ETextFormat::Pdf:
        path = m_output + QStringLiteral("pdf/") + QString::number(m_main->getNextPdf()) + QStringLiteral(".pdf");
        break;
    case ETextFormat::Rtf:
        path = m_output + QStringLiteral("rtf/") + QString::number(m_main->getNextRtf()) + QStringLiteral(".rtf");
        break;
    case ETextFormat::Html:
        path = m_output + QStringLiteral("html/") + QString::number(m_main->getNextHtml())
             + QStringLiteral(".html");
        break;
    default:
        // Word files are Office Open XML.
        path = m_output + QStringLiteral("doc/") + QString::number(m_main->getNextdoc()) + QStringLiteral(".")
             + GTextFormat::extension(format);
        break;
    }
    if (!m_txWorker->saveToFile(path, format))
        raiseError(75, QStringLiteral("CWorker.saveToFile"), QStringLiteral("Path/File access error: ") + path);
    return true;
}

void CWorker::saveImages()
{
    guarded("CWorker", "saveImages", [&] {
        const int n = m_main->getNextImage();
        const int pages = m_txWorker->pageCount();
        for (int page = 1; page <= pages; ++page) {
            {
                QPainter painter(&m_picCanvas);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::TextAntialiasing);
                m_txWorker->printPage(&painter, page);
            }
            const QString path = m_output + QStringLiteral("images/") + QString::number(n) + QLatin1Char('-')
                               + QString::number(page) + QStringLiteral(".jpg");
            if (!m_picCanvas.save(path, "JPEG"))
                raiseError(75, QStringLiteral("CWorker.saveImages"),
                           QStringLiteral("Path/File access error: ") + path);
            m_picCanvas.fill(Qt::white);
        }
    });
}
