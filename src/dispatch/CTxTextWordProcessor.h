/*
 * Declares a word processor for dispatches that does its work on a control of its own, which lives
 * exactly as long as the object.
 */
#pragma once

#include "dispatch/IDispatchWordProcessor.h"

#include <memory>

class CTxText;

// The dispatch's hidden word processor: one off-screen word-processor control.
class CTxTextWordProcessor : public IDispatchWordProcessor {
public:
    CTxTextWordProcessor();
    // Defined in the source file, because unique_ptr can delete CTxText only where the complete
    // type is known.
    ~CTxTextWordProcessor() override;

    void loadText(const QString& text, int format) override;
    QString saveText(int format) override;
    QList<int> insertField(const QString& text, bool mark) override;
    bool hasMarkedFields() override;
    int nextField(int afterId) override;
    QString fieldText(int id) override;
    void setFieldText(const QList<int>& ids, const QString& text) override;
    QString fieldData(int id) override;
    void setFieldData(const QList<int>& ids, const QString& data) override;
    void prepareForPrinting() override;
    int pageCount() override;
    QSizeF pageSizeTwips() override;
    bool printPage(QPainter* painter, int page) override;

private:
    // Created in the constructor and not replaced afterwards, so the methods use it without a null
    // check.
    std::unique_ptr<CTxText> m_host;
};
