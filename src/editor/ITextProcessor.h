#pragma once

#include <QString>
#include <memory>

class CTextField;
class ITextProcessorObserver;
class TxTextControl;

// One word-processor control behind a small interface that also keeps track of
// the text fields of its document: each field carries a text form naming its
// data and a link, found by id or by the link's name. Clicking a field tells the
// observers and then activates the field's link.
class ITextProcessor {
public:
    virtual ~ITextProcessor() = default;

    // The whole document in a text-format code of the word-processor layer.
    virtual QString Contents(int format) = 0;
    // Replaces the document and reads its fields again.
    virtual void setContents(int format, const QString& text) = 0;
    virtual void Create(TxTextControl* workerControl) = 0;
    virtual bool FormatSelectionOnly() = 0;
    virtual void setFormatSelectionOnly(bool value) = 0;
    virtual int ScrollBars() = 0;
    virtual void setScrollBars(int value) = 0;
    virtual int Language() = 0;
    virtual void setLanguage(int value) = 0;
    virtual int ViewMode() = 0;
    virtual void setViewMode(int value) = 0;
    // Percent, kept within 10 to 400.
    virtual int ZoomFactor() = 0;
    virtual void setZoomFactor(int value) = 0;
    virtual int PrintZoomFactor() = 0;
    virtual void setPrintZoomFactor(int value) = 0;
    virtual bool ReadOnly() = 0;
    virtual void setReadOnly(bool value) = 0;
    virtual void Clear() = 0;
    virtual void notifyMe(const std::shared_ptr<ITextProcessorObserver>& observer) = 0;
    virtual bool PropagateErrors() = 0;
    virtual void setPropagateErrors(bool value) = 0;
    // The selection becomes a new field holding this field's text form.
    virtual bool addField(const std::shared_ptr<CTextField>& aField) = 0;
    // Colours are RGB values (red + 256 x green + 65536 x blue).
    virtual qint32 TextColor() = 0;
    virtual void setTextColor(qint32 value) = 0;
    virtual qint32 backgroundColor() = 0;
    virtual void setBackgroundColor(qint32 value) = 0;
    virtual int FontBold() = 0;
    virtual void setFontBold(int value) = 0;
    virtual int FontUnderline() = 0;
    virtual void setFontUnderline(int value) = 0;
    virtual int FontItalic() = 0;
    virtual void setFontItalic(int value) = 0;
    virtual int FontStrikeThrough() = 0;
    virtual void setFontStrikeThrough(int value) = 0;
    // The "known colour" setters pass system colour codes through unlimited.
    virtual void setTextKnowColor(qint32 value) = 0;
    virtual void setBackKnownColor(qint32 value) = 0;
    virtual qint32 TextBackgroundColor() = 0;
    virtual void setTextBackgroundColor(qint32 value) = 0;
    virtual void setTextBackgroundKnownColor(qint32 value) = 0;
    // Puts the caret at the start of the field.
    virtual void displayField(const std::shared_ptr<CTextField>& aField) = 0;
    // Link names compare case-sensitively.
    virtual bool existsNamedLink(const QString& name) = 0;
    virtual std::shared_ptr<CTextField> fieldWithNamedLink(const QString& name) = 0;
};
