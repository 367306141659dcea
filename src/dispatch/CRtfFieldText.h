#pragma once

#include "dispatch/IDispatchWordProcessor.h"

#include <vector>

// The hidden word processor of a dispatch working on the RTF text itself: the
// native format and RTF are the same text, and the text fields are the marked
// field groups ("{\*\txfieldstart...}" text "{\*\txfieldend}") that the editor's
// RTF reader recognises as fields.
class CRtfFieldText : public IDispatchWordProcessor {
public:
    void loadText(const QString& text, int format) override;
    QString saveText(int format) override;
    QList<int> insertField(const QString& text, bool mark) override;
    bool hasMarkedFields() override;
    int nextField(int afterId) override;
    QString fieldText(int id) override;
    void setFieldText(const QList<int>& ids, const QString& text) override;

    // The document with no text, as RTF.
    static QString emptyDocument();

private:
    struct Span {
        qsizetype groupStart; // the opening brace of the start group
        qsizetype textStart;  // after the start group
        qsizetype textEnd;    // the opening brace of the end group
        qsizetype groupEnd;   // after the end group
    };
    std::vector<Span> findSpans() const;
    int indexOf(int id) const;

    QString m_text;
    std::vector<int> m_ids; // one per field, in document order
    int m_lastId = 0;
};
