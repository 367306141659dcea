#pragma once

#include <QDialog>

class HyperLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The progress of one send: a status text, a bar from 0 to 100 and the buttons
// to cancel or, once the send has ended, to close. It keeps itself in front of
// its owner while it shows.
class CEmailProgress : public QDialog {
    Q_OBJECT
public:
    explicit CEmailProgress(QWidget* parent = nullptr);

    // The status as plain text (shown escaped, never as markup).
    QString Status() const;
    void setStatus(const QString& text);
    HyperLabel* hblStatus() const { return m_hblStatus; }
    int Progress() const;
    void setProgress(int percent);
    void setProgressToMaximum();
    // The status text of a sender's status code; codes without a text leave it as it is.
    void showSenderStatus(int status);
    // The bar and the "sent of total" text (the rest to send never below 0 when clamped).
    void showSenderProgress(qint64 bytesSent, qint64 bytesTotal, int percent, bool clampRemaining);
    bool CloseEnabled() const;
    // Closing is offered once the send has ended; cancelling only while it runs.
    void setCloseEnabled(bool enabled);
    // The end of a send that failed: the bar no longer claims a finished send.
    void showFailed();

    QPushButton* cmdClose() const { return m_cmdClose; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }

signals:
    void OnClose(CEmailProgress* sender);
    void OnCancel(CEmailProgress* sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    HyperLabel* m_hblStatus;
    QProgressBar* m_bar;
    QPushButton* m_cmdCancel;
    QPushButton* m_cmdClose;
    QTimer* m_timer;
    QString m_status;
};
