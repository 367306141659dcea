#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>

class QAction;
class QLabel;
class QStatusBar;
class QTabWidget;
class QToolBar;
class UPrintPreview;

// The print preview of a dispatch: its résumé and its cover letter on two tabs
// (the cover letter's only where the edition shows it), each page by page, with
// print, page, zoom and exit commands. Answers 6 when the user chose to print.
class CPrintPreview : public QDialog {
    Q_OBJECT
public:
    // Command ids, which are also the ids of their captions.
    enum Command { Print = 8602, NextPage = 8603, PreviousPage = 8604, Exit = 8605, ZoomIn = 8606, ZoomOut = 8607 };

    explicit CPrintPreview(QWidget* mainWindow = nullptr);
    ~CPrintPreview() override;

    // Loads both documents (RTF) and builds the command bar and the tabs.
    void initGUI(const QString& resumeRtf, const QString& coverLetterRtf, bool showCoverLetterTab);
    // Covers the main window and shows the preview modally: 6 when print was chosen, else 7.
    int printPreview();

    UPrintPreview* resumePreview() const { return m_resumePreview; }
    UPrintPreview* coverLetterPreview() const { return m_coverLetterPreview; }
    // The preview of the tab in front.
    UPrintPreview* selectedPreview() const;
    QTabWidget* tabs() const { return m_tabs; }
    QAction* command(int id) const { return m_commands.value(id); }
    void execute(int id);
    QString PageText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initToolbar();
    void initTabs(bool showCoverLetterTab);
    void updateCommands();
    void choose(bool print);

    QPointer<QWidget> m_mainWindow;
    QToolBar* m_toolbar;
    QTabWidget* m_tabs;
    QStatusBar* m_staMessage;
    QLabel* m_pageLabel;
    UPrintPreview* m_resumePreview;
    UPrintPreview* m_coverLetterPreview;
    QHash<int, QAction*> m_commands;
    bool m_printChosen = false;
};
