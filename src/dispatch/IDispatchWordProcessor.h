#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

// What a dispatch needs of its hidden word processor: load and take out the
// cover letter in a text format (ETextFormat 3 native, 5 RTF), make and find the
// text fields that stand for its merge fields, and fill them; and print the
// loaded document page by page.
class QPainter;

class IDispatchWordProcessor {
public:
    virtual ~IDispatchWordProcessor() = default;

    // Replaces the content.
    virtual void loadText(const QString& text, int format) = 0;
    // The whole content; an empty document when nothing was loaded.
    virtual QString saveText(int format) = 0;
    // Turns every occurrence of the text into a text field (marked when asked);
    // the new fields' ids.
    virtual QList<int> insertField(const QString& text, bool mark) = 0;
    virtual bool hasMarkedFields() = 0;
    // The id of the field after the given one in document order (0: from the
    // start); 0 when there is none.
    virtual int nextField(int afterId) = 0;
    virtual QString fieldText(int id) = 0;
    // Gives every field of the list the same text; unknown ids are skipped.
    virtual void setFieldText(const QList<int>& ids, const QString& text) = 0;
    // A field's own data, kept with it whatever text it shows.
    virtual QString fieldData(int) { return {}; }
    virtual void setFieldData(const QList<int>&, const QString&) {}

    // ---- printing
    // The standard page and paper, in page view, before a document is loaded to print.
    virtual void prepareForPrinting() {}
    virtual int pageCount() { return 0; }
    // The paper of the loaded document in twips (width, height).
    virtual QSizeF pageSizeTwips() { return {}; }
    // Draws the page (from 1) on the painter's paper; False when there is no such page.
    virtual bool printPage(QPainter*, int) { return false; }
};

namespace GDispatchWordProcessor {

using Factory = std::function<std::unique_ptr<IDispatchWordProcessor>()>;

// A new hidden word processor for one dispatch.
std::unique_ptr<IDispatchWordProcessor> make();
// Replaces the maker (tests); an empty factory restores the program's own.
void setFactory(Factory factory);

} // namespace GDispatchWordProcessor
