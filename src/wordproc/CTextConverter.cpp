/*
 * Converts documents by loading them into a hidden word-processor control in one format and saving
 * them from it in another. The setters go through load, which replaces the contents, the getters
 * through save, and the addAs methods through add, which puts a document in front. All share the
 * one control, so a read returns whatever the preceding writes left there. The public methods
 * differ only in format, trimming and the procedure name handed to the error guard.
 */
#include "wordproc/CTextConverter.h"

#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

#include <QResizeEvent>

namespace {
constexpr const char* kCTextConverterModule = "CTextConverter";
}

CTextConverter::CTextConverter(QWidget* parent) : QWidget(parent), m_worker(new TxTextControl(this))
{
    setWindowTitle(QStringLiteral("Form3"));
    resize(312, 213);   // 4680 x 3195 twips
    GTxText::initText(m_worker);
    // Never shown: its text is only converted, and a PDF lays out a copy of its own.
    m_worker->setLaysOutOnScreen(false);
    // An explicit hide also keeps the widget hidden when its parent is shown later.
    hide();
}

CTextConverter::~CTextConverter() = default;

void CTextConverter::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimized window keeps the control's last geometry.
    if (!isMinimized())
        m_worker->setGeometry(0, 0, width(), height());
}

void CTextConverter::clearAll()
{
    guarded(kCTextConverterModule, "clearAll", [&] { GTxText::resetContents(m_worker, QStringLiteral("Verdana")); });
}

void CTextConverter::load(const QString& text, ETextFormat format, const char* procedure)
{
    guarded(kCTextConverterModule, procedure, [&] {
        // Resets the font and paragraph attributes as well as the text, so formatting left by the
        // previous document does not carry over.
        clearAll();
        m_worker->load(text, format, false);
    });
}

QString CTextConverter::save(ETextFormat format, bool trim, const char* procedure)
{
    return guarded(kCTextConverterModule, procedure, QString(), [&] {
        // The raw bytes are kept before decoding and trimming, so lastSavedBytes is unaffected by
        // either.
        m_lastSaved = m_worker->save(format);
        // Latin-1 maps each byte to the character of the same value, so RTF and native data pass
        // through a QString without loss. The other formats, Ansi included, are decoded as UTF-8.
        const QString text = format == ETextFormat::Rtf || format == ETextFormat::TxText
            ? QString::fromLatin1(m_lastSaved)
            : QString::fromUtf8(m_lastSaved);
        return trim ? QXUTIL::TrimEx(text) : text;
    });
}

bool CTextConverter::add(const QString& text, const QString& separator, ETextFormat format, const char* procedure)
{
    return guarded(kCTextConverterModule, procedure, false, [&] {
        // The separator goes to the front first and the new document then goes before it: with "B"
        // in the buffer, adding "A" with "-" gives "-B" and then "A-B". An empty buffer gets no
        // separator.
        if (!m_worker->wholeText().isEmpty()) {
            m_worker->setSelStart(0);
            m_worker->setSelText(separator);
        }
        m_worker->setSelStart(0);
        return m_worker->load(text, format, true);
    });
}

QString CTextConverter::AsAnsi() { return save(ETextFormat::Ansi, true, "AsAnsi"); }
void CTextConverter::setAsAnsi(const QString& newAnsiValue) { load(newAnsiValue, ETextFormat::Ansi, "AsAnsi"); }
QString CTextConverter::asHtml() { return save(ETextFormat::Html, true, "asHtml"); }
void CTextConverter::setAsHtml(const QString& newHTMLValue) { load(newHTMLValue, ETextFormat::Html, "asHtml"); }
QString CTextConverter::AsRtf() { return save(ETextFormat::Rtf, true, "AsRtf"); }
void CTextConverter::setAsRtf(const QString& newRTFValue) { load(newRTFValue, ETextFormat::Rtf, "AsRtf"); }
QString CTextConverter::AsTxText() { return save(ETextFormat::TxText, false, "AsTxText"); }
void CTextConverter::setAsTxText(const QString& newTxTextValue) { load(newTxTextValue, ETextFormat::TxText, "AsTxText"); }

QByteArray CTextConverter::AsPDF()
{
    return guarded(kCTextConverterModule, "AsPDF", QByteArray(), [&] {
        // Stays a byte array throughout, because a PDF is binary and text decoding would damage
        // it.
        m_lastSaved = m_worker->save(ETextFormat::Pdf);
        return m_lastSaved;
    });
}

bool CTextConverter::addAsRtf(const QString& newRtfText, const QString& Separator)
{
    return add(newRtfText, Separator, ETextFormat::Rtf, "addAsRtf");
}

bool CTextConverter::addAsAnsi(const QString& newAnsiText, const QString& Separator)
{
    return add(newAnsiText, Separator, ETextFormat::Ansi, "addAsAnsi");
}

bool CTextConverter::addAsHtml(const QString& newHtml, const QString& Separator)
{
    return add(newHtml, Separator, ETextFormat::Html, "addAsHtml");
}

bool CTextConverter::addAsTxText(const QString& newTxText, const QString& Separator)
{
    return add(newTxText, Separator, ETextFormat::TxText, "addAsTxText");
}
