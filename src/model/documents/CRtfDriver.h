#pragma once

#include "core/CEvent.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class CException;
class CRtfDoc;

// Reads the cell markup ("rtfspec") that print formats emit, builds its node
// tree, optionally repairs and checks it, and turns it into the RTF document it
// owns. Load a style sheet once, then parse any number of texts in turn.
class CRtfDriver {
public:
    CRtfDriver();
    ~CRtfDriver();
    CRtfDriver(const CRtfDriver&) = delete;
    CRtfDriver& operator=(const CRtfDriver&) = delete;

    void ParseFile(const QString& sPath);
    void ParseFromMemmory(const QString& sBuffer);
    void LoadStyleSheetFromMemmory(const QString& sBuffer);
    void Commit(const QString& sPath);
    // Repair and checking of the input; off by default.
    bool ErroneousInput() const { return m_erroneousInput; }
    void setErroneousInput(bool value) { m_erroneousInput = value; }
    // Whether a failed input test raises notifyErrorEvent; on by default.
    bool notifyError() const { return m_notifyError; }
    void setNotifyError(bool value) { m_notifyError = value; }
    QString Contents();
    CRtfDoc& RtfObject() { return *m_doc; }
    QString StyleSheetFile() const;
    // Only a path ending in ".rtfss" is taken.
    void setStyleSheetFile(const QString& sNewValue);

    // Texts each line must hold whole wherever the document has them (a person's
    // name, a town), for the mending of its lines; the document maker sets them.
    const QStringList& wholeTexts() const { return m_wholeTexts; }
    void setWholeTexts(const QStringList& texts) { m_wholeTexts = texts; }

    // The markup's event "notifyError": the driver and the failed input test.
    CEvent<CRtfDriver*, const CException&> notifyErrorEvent;

    // Every failure of the last parse, in the order met (input tests, building,
    // checks, the RTF walk), for tools that show them.
    const std::vector<CException>& Errors() const { return m_errors; }

    enum class Kind { None, Document, Row, Cell, Paragraph };

private:
    struct Node {
        std::map<QString, QVariant> leaves;
        std::map<qint32, std::unique_ptr<Node>> children;
    };

    void AnalyseData(const QString& text);
    void inputTestFailed(qint32 number, const QString& source, const QString& description);
    // The report may carry a shorter text than the caller's error: a markup line can hold
    // résumé text, which never goes into an error report.
    void fail(qint32 number, const QString& source, const QString& description, const char* procedure,
              const QString& reportedSource = {}, const QString& reportedDescription = {});
    void fixIdiocies(QStringList& lines) const;
    void treeWalkerBuild(Node& node, Kind enclosing);
    void addLeaf(Node& node, const QString& line) const;
    QVariant leafValue(const QString& key, const QString& text) const;

    bool docWalkerSyntax(const Node& node);
    bool rowWalkerSyntax(const Node& node);
    bool cellWalkerSyntax(const Node& node);
    bool paraWalkerSyntax(const Node& node);
    bool checkKeys(const Node& node, const QStringList& allowed, const QString& source, const char* procedure);
    void treeWalkerSemantic(const Node& node, Kind kind);

    void treeWalkerRtf(const Node& document);
    void docWalkerRtf(const Node& node, int pass);
    void rowWalkerRtf(const Node& node, int pass, QString rowKey);
    void cellWalkerRtf(const Node& node, int pass, const QString& rowKey, const QString& cellKey);
    void paraWalkerRtf(const Node& node, int pass, const QString& rowKey, const QString& cellKey,
                       QString paraKey);
    void SetDocProp(const QString& key, const QVariant& value);
    QString SetRowProp(const QString& key, const QVariant& value, const QString& rowKey);
    QString setCellKey(const QString& key, const QVariant& value, const QString& rowKey, const QString& cellKey);
    void SetCellProp(const QString& key, const QVariant& value, const QString& rowKey, const QString& cellKey);
    QString SetParaProp(const QString& key, const QVariant& value, const QString& rowKey,
                        const QString& cellKey, const QString& paraKey);

    std::unique_ptr<CRtfDoc> m_doc;
    bool m_erroneousInput = false;
    bool m_notifyError = true;
    std::vector<CException> m_errors;
    QStringList m_wholeTexts;

    // Walk state, one set per driver.
    QStringList m_lines;
    qsizetype m_line = 0;
    qint32 m_runningCount = 0;
    qint32 m_docCounter = 0;
    qint32 m_rowCounter = 1000;
    qint32 m_cellCounter = 2000;
    qint32 m_paraCounter = 3000;
};
