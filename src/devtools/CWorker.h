#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class CRtfDriver;
class CVelmIsisDB;
class FPuntaPala;
class TxTextControl;

// The batch generator's hidden worker: an off-screen word processor that turns
// one résumé format file, crossed with every style sheet, into the documents
// the switches ask for. The owner numbers the files, one counter per kind.
class CWorker {
public:
    struct Outputs {
        bool image = false;
        bool pdf = false;
        bool rtf = false;
        bool doc = false;
        bool html = false;
        bool dinA4 = false;
    };

    CWorker();
    ~CWorker();
    CWorker(const CWorker&) = delete;
    CWorker& operator=(const CWorker&) = delete;

    // sMst: the career log's master file without ".mst"; sOutput: the output
    // folder, ending in "/". False when the career log could not be opened (reported).
    bool Create(const QString& sMst, const QString& sOutput, const QStringList& rThemes, FPuntaPala* rMain,
                const Outputs& outputs);
    // Format files turned into documents by this worker.
    int SoFar() const { return m_soFar; }
    // Every document of one format file: one per style sheet. A failing
    // document is reported and ends this format file.
    void createResume(const QString& vFormat);
    void Release();

    // The control as the generator sets it up: the editor's preparation with
    // the page size of the switch.
    static void initText(TxTextControl* TxText, bool dinA4);
    // The page in pixels at the images' resolution.
    static QSize pageSize(bool dinA4);
    // Resolution of the page images.
    static constexpr int ImageDpi = 120;

    TxTextControl* text() const { return m_txWorker.get(); }

private:
    void loadToTx(const QString& rtf);
    void saveToFile();
    bool saveOne(int kind);
    void saveImages();

    FPuntaPala* m_main = nullptr;
    QStringList m_themes;
    QString m_mst;
    QString m_output;
    Outputs m_outputs;
    std::shared_ptr<CVelmIsisDB> m_db;
    std::unique_ptr<TxTextControl> m_txWorker;
    QImage m_picCanvas;
    int m_soFar = 0;
};
