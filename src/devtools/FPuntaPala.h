#pragma once

#include "devtools/CWorker.h"

#include <QDialog>
#include <functional>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// The batch résumé generator: reads an ini file (sections "input" and
// "output"), lists the chosen résumé format files and the style sheets, and
// has a worker make every format with every style sheet in the output kinds
// the ini file asks for, reporting each step in its status list.
class FPuntaPala : public QDialog {
    Q_OBJECT
public:
    explicit FPuntaPala(QWidget* parent = nullptr);
    ~FPuntaPala() override;

    // The master file used when the ini file names none; ".mst" is added when missing.
    QString DefaultMst() const { return m_defaultMst; }
    void setDefaultMst(const QString& value);

    int getNextHtml() { return m_nextHtml++; }
    int getNextPdf() { return m_nextPdf++; }
    int getNextRtf() { return m_nextRtf++; }
    int getNextdoc() { return m_nextDoc++; }
    int getNextImage() { return m_nextImage++; }

    // Deletes the generator's own output (see GPuntaPalaOutput); a refusal goes to the status list.
    void cleanUp();

    // What "Cargar configuración..." does once a file is chosen: true when the
    // configuration, the formats and the style sheets were all read.
    bool loadConfiguration(const QString& iniPath);
    // A run over the loaded configuration (what "¡Caña al mono!" starts).
    void Start();
    // What "Parar" does: the run stops before its next format file.
    void requestStop();
    bool running() const { return m_running; }

    // A switch is on when its value is "yes", in any letter case.
    static bool toBool(const QString& value);

    QStringList statusLines() const;
    QStringList formats() const { return m_formats; }
    QStringList themes() const { return m_themes; }
    QString outputFolder() const { return m_outputDir; }
    QString masterFile() const { return m_mst; }
    CWorker::Outputs outputs() const { return m_outputs; }
    // Workers made during the last run.
    int workersMade() const { return m_workersMade; }

    // The window's buttons, for those who drive it.
    QPushButton* cmdCargar() const { return m_cmdCargar; }
    QPushButton* cmdCana() const { return m_cmdCana; }
    QPushButton* cmdParar() const { return m_cmdParar; }
    QPushButton* cmdOpenDir() const { return m_cmdOpenDir; }
    // The line that says where the documents go.
    QLabel* outputLine() const { return m_lblOutput; }

    // Only for tests: opens a folder instead of the desktop (true when it did).
    using FolderOpener = std::function<bool(const QString& folder)>;
    static void setFolderOpener(FolderOpener opener);

signals:
    // Every status line as it is added.
    void statusAdded(const QString& line);

private:
    void onCargar();
    void onVer();
    void onOpenDir();
    void showOutputFolder();
    void onClean();
    void status(const QString& line);
    bool readConfiguration();
    bool loadFormats();
    bool loadThemes();
    QString readValue(const QString& section, const QString& key) const;
    QString folderValue(const QString& section, const QString& key) const;
    bool readSwitch(const QString& key, int onLine, int offLine = 0);
    std::unique_ptr<CWorker> makeWorker();

    QPushButton* m_cmdCargar = nullptr;
    QPushButton* m_cmdVer = nullptr;
    QLabel* m_lblLabel1 = nullptr;
    QListWidget* m_lstStatus = nullptr;
    QPushButton* m_cmdOpenDir = nullptr;
    QLabel* m_lblOutput = nullptr;
    QPushButton* m_cmdClean = nullptr;
    QPushButton* m_cmdParar = nullptr;
    QPushButton* m_cmdCana = nullptr;

    QString m_iniPath;
    QString m_mst;
    QString m_formatsPath;
    QString m_themesPath;
    QString m_outputDir;
    CWorker::Outputs m_outputs;
    bool m_chrono = false;
    bool m_functional = false;
    bool m_achievements = false;
    bool m_stop = false;
    bool m_running = false;
    QStringList m_formats;
    QStringList m_themes;
    QString m_defaultMst;
    int m_nextPdf = 0;
    int m_nextHtml = 0;
    int m_nextRtf = 0;
    int m_nextDoc = 0;
    int m_nextImage = 0;
    int m_workersMade = 0;
};
