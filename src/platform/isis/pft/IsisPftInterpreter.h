#pragma once

#include "platform/isis/pft/IsisPftNode.h"

#include <QString>
#include <utility>
#include <vector>

struct IsisRecord;
class IsisFormatDatabase;

// Bounds of one run, so that no format can hang the program or fill memory.
struct IsisFormatLimits {
    qint64 steps = 20'000'000;         // items, expressions and repetitions executed
    qint64 outputChars = 16'777'216;   // length of the output and of any text computed
};

// Where the output holds a field occurrence's text (the inverted-file builder
// uses it to give each key the occurrence it came from).
struct IsisFormatMark {
    int start = 0;
    int end = 0;
    int occ = 1;
};

// Runs a compiled format over one record.
class IsisPftInterpreter {
public:
    enum Result { Ok = 0, StepLimit = 1, OutputLimit = 2 };

    IsisPftInterpreter(const IsisFormatLimits& limits, const IsisFormatDatabase* database,
                       std::vector<IsisFormatMark>* marks);

    Result run(const IsisPftItems& items, const IsisRecord& record, QString& out);
    const QString& errorMessage() const { return m_errorMessage; }

private:
    struct RecordView {
        const IsisRecord* record = nullptr;
        std::vector<std::pair<int, int>> index; // (tag, field position), sorted
        void build(const IsisRecord& r);
        int count(int tag) const;
        const QString* occurrence(int tag, int occ) const; // occ from 1
    };
    struct FieldValue {
        int occ;
        QString text;
    };

    void step();
    void checkSize(qsizetype size) const;
    void append(QString& out, const QString& text);
    void runItems(const IsisPftItems& items, QString& out);
    void runField(const IsisPftItem& item, QString& out);
    void runGroup(const IsisPftItem& item, QString& out);
    void runSpacing(IsisPftItemKind kind, int count, QString& out);
    void emitAffix(const IsisPftAffix& affix, QString& out);

    void occurrences(const IsisPftField& f, int& from, int& to) const;
    QString extract(const IsisPftField& f, const QString& raw, bool applyMode) const;
    void values(const IsisPftField& f, std::vector<FieldValue>& out) const;
    bool hasValue(const IsisPftField& f, int from, int to) const;

    bool evalBool(const IsisPftExpr& e);
    double evalNum(const IsisPftExpr& e);
    QString evalStr(const IsisPftExpr& e);
    QString runSub(const IsisPftItems& items);

    IsisFormatLimits m_limits;
    const IsisFormatDatabase* m_database;
    std::vector<IsisFormatMark>* m_marks;
    const QString* m_mainOut = nullptr;
    RecordView m_view;
    int m_iocc = 0; // 0: outside a group
    IsisPftMode m_mode = IsisPftMode::Proof;
    bool m_upper = false;
    qint64 m_steps = 0;
    QString m_errorMessage;
};
