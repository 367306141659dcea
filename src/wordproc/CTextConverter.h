#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class TxTextControl;
enum class ETextFormat : int;

// The off-screen conversion buffer: a document is written in one format and
// read back in another; a second document can be put in front of it with a
// separator between them. RTF, native and HTML texts are read back trimmed;
// the native format untrimmed; PDF as its bytes.
class CTextConverter : public QWidget {
    Q_OBJECT
public:
    explicit CTextConverter(QWidget* parent = nullptr);
    ~CTextConverter() override;

    QString AsAnsi();
    void setAsAnsi(const QString& newAnsiValue);
    QString asHtml();
    void setAsHtml(const QString& newHTMLValue);
    QString AsRtf();
    void setAsRtf(const QString& newRTFValue);
    QString AsTxText();
    void setAsTxText(const QString& newTxTextValue);
    QByteArray AsPDF();

    bool addAsRtf(const QString& newRtfText, const QString& Separator);
    bool addAsAnsi(const QString& newAnsiText, const QString& Separator);
    bool addAsHtml(const QString& newHtml, const QString& Separator);
    bool addAsTxText(const QString& newTxText, const QString& Separator);

    void clearAll();

    TxTextControl* txWorker() const { return m_worker; }
    // The bytes of the most recent read.
    QByteArray lastSavedBytes() const { return m_lastSaved; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void load(const QString& text, ETextFormat format, const char* procedure);
    QString save(ETextFormat format, bool trim, const char* procedure);
    bool add(const QString& text, const QString& separator, ETextFormat format, const char* procedure);

    TxTextControl* m_worker;
    QByteArray m_lastSaved;
};
