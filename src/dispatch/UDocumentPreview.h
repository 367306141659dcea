#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>

class TxTextControl;

// A white picture that shows page 1 of a document at the print zoom that makes
// the page fit, drawn by a hidden word-processor control; or a short waiting
// message while the document is being made. A click asks for a closer look.
class UDocumentPreview : public QWidget {
    Q_OBJECT
public:
    explicit UDocumentPreview(QWidget* parent = nullptr);
    ~UDocumentPreview() override;

    // The hidden control that holds the document.
    TxTextControl* control() const { return m_control; }
    // Loads the RTF and draws its first page.
    void showDocument(const QString& rtf);
    void showMessage(const QString& line1, const QString& line2);
    void clear();
    // The print zoom (per cent) at which the control's page fits the picture.
    int printZoom() const;
    bool hasDocument() const { return m_shown; }
    const QString& rtf() const { return m_rtf; }
    // The picture as drawn (page 1, or the message).
    const QPixmap& picture() const { return m_picture; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void printToPic();

    TxTextControl* m_control = nullptr;
    QPixmap m_picture;
    QString m_rtf;
    QString m_line1, m_line2;
    bool m_shown = false;
};
