/*
 * Declares a text processor that reads and changes one control's contents, view settings and
 * character format, and keeps three indexes over the document's fields. Create receives the
 * control, so it has to run before calls that work on the document. Clicks are declared in two
 * forms, single and double, with one routing method that tells them apart by a flag. The indexes
 * describe the same set of fields, so a change to one has to be matched in the others.
 */
#pragma once

#include "editor/ITextProcessor.h"
#include "editor/ITextProcessorObserver.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class CTextField;

// The one text processor: wraps a word-processor control, keeps its document's
// text fields by id, by object and by the name of their link, and routes
// clicks on fields to the observers and then to the field's link.
class CTextProcessor : public QObject, public ITextProcessor {
    Q_OBJECT
public:
    explicit CTextProcessor(QObject* parent = nullptr);
    ~CTextProcessor() override;

    QString Contents(int format) override;
    void setContents(int format, const QString& text) override;
    void Create(TxTextControl* workerControl) override;
    bool FormatSelectionOnly() override;
    void setFormatSelectionOnly(bool value) override;
    int ScrollBars() override;
    void setScrollBars(int value) override;
    int Language() override;
    void setLanguage(int value) override;
    int ViewMode() override;
    void setViewMode(int value) override;
    int ZoomFactor() override;
    void setZoomFactor(int value) override;
    int PrintZoomFactor() override;
    void setPrintZoomFactor(int value) override;
    bool ReadOnly() override;
    void setReadOnly(bool value) override;
    void Clear() override;
    void notifyMe(const std::shared_ptr<ITextProcessorObserver>& observer) override;
    bool PropagateErrors() override { return m_propagateErrors; }
    void setPropagateErrors(bool value) override { m_propagateErrors = value; }
    bool addField(const std::shared_ptr<CTextField>& aField) override;
    qint32 TextColor() override;
    void setTextColor(qint32 value) override;
    qint32 backgroundColor() override;
    void setBackgroundColor(qint32 value) override;
    int FontBold() override;
    void setFontBold(int value) override;
    int FontUnderline() override;
    void setFontUnderline(int value) override;
    int FontItalic() override;
    void setFontItalic(int value) override;
    int FontStrikeThrough() override;
    void setFontStrikeThrough(int value) override;
    void setTextKnowColor(qint32 value) override;
    void setBackKnownColor(qint32 value) override;
    qint32 TextBackgroundColor() override;
    void setTextBackgroundColor(qint32 value) override;
    void setTextBackgroundKnownColor(qint32 value) override;
    void displayField(const std::shared_ptr<CTextField>& aField) override;
    bool existsNamedLink(const QString& name) override;
    std::shared_ptr<CTextField> fieldWithNamedLink(const QString& name) override;

    // Static, so a value can be checked without a processor or a control.
    static int getSaneZoom(int value);
    static qint32 getSaneColor(qint32 value);

    // The field held under the control's field id, or none.
    std::shared_ptr<CTextField> fieldById(int id) const { return m_byId.value(id); }
    int fieldCount() const { return int(m_byId.size()); }

protected:
    // Qt calls this only for objects the filter was installed on; returning true stops the event
    // from reaching the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initControl();
    void zapFields();
    void zapFormat();
    void loadFields();
    void addToMap(int id);
    void enter(int id, const std::shared_ptr<CTextField>& field);
    void onFieldClicked(int id);
    void onFieldDblClicked(int id);
    void routeClick(int id, bool doubleClick);
    void updatePointer(const QPoint& viewportPos);

    // Turns null by itself when the control is destroyed, so it needs a test before each use.
    QPointer<TxTextControl> m_control;
    CTextProcessorObservers m_observers;
    // Shares ownership of the fields; looking up an unknown id yields an empty pointer.
    QHash<int, std::shared_ptr<CTextField>> m_byId;
    // The raw key does not keep its field alive, so an entry must go before the last shared
    // pointer to that field does.
    QHash<const CTextField*, int> m_idByField;
    // Holds one field per name: inserting a second under the same name replaces the first.
    QHash<QString, std::shared_ptr<CTextField>> m_byLinkName;
    bool m_propagateErrors = false;
};
