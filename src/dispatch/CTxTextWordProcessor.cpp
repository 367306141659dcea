/*
 * Carries out the dispatch's word-processing calls on the one control inside m_host, either
 * directly or through the GTxText helpers. The control holds the document, so the calls build on
 * one another and loadText replaces what the later ones work on. Access to a single field goes
 * through the control's current field, which is selected by id first and not put back afterwards.
 */
#include "dispatch/CTxTextWordProcessor.h"

#include "core/CSet.h"
#include "wordproc/CTxText.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

CTxTextWordProcessor::CTxTextWordProcessor() : m_host(std::make_unique<CTxText>()) {}

CTxTextWordProcessor::~CTxTextWordProcessor() = default;

void CTxTextWordProcessor::loadText(const QString& text, int format)
{
    m_host->TextControl()->load(text, ETextFormat(format), false);
}

QString CTxTextWordProcessor::saveText(int format) { return m_host->TextControl()->saveText(ETextFormat(format)); }

QList<int> CTxTextWordProcessor::insertField(const QString& text, bool mark)
{
    QList<int> ids;
    // When the helper returns no set, the result is an empty list.
    if (const auto set = GTxText::insertField(text, m_host->TextControl(), mark))
        for (const QVariant& id : set->AsCollection())
            ids.append(id.toInt());
    return ids;
}

bool CTxTextWordProcessor::hasMarkedFields() { return GTxText::hasMarkedFields(m_host->TextControl()); }

int CTxTextWordProcessor::nextField(int afterId) { return m_host->TextControl()->fieldNext(afterId); }

QString CTxTextWordProcessor::fieldText(int id)
{
    TxTextControl* control = m_host->TextControl();
    // fieldText takes no id and reads the current field, so the selection has to come first.
    control->setCurrentField(id);
    return control->fieldText();
}

void CTxTextWordProcessor::setFieldText(const QList<int>& ids, const QString& text)
{
    CSet set;
    for (const int id : ids)
        set.Add(id);
    GTxText::setFieldText(m_host->TextControl(), set, text);
}

QString CTxTextWordProcessor::fieldData(int id)
{
    TxTextControl* control = m_host->TextControl();
    control->setCurrentField(id);
    return control->fieldData();
}

void CTxTextWordProcessor::setFieldData(const QList<int>& ids, const QString& data)
{
    TxTextControl* control = m_host->TextControl();
    for (const int id : ids) {
        control->setCurrentField(id);
        // Checks that the selection took effect. For an id the control did not accept, the data
        // would otherwise land in whichever field is current.
        if (control->currentField() == id)
            control->setFieldData(data);
    }
}

// Changes the same control that pageCount, pageSizeTwips and printPage use, and leaves it in page
// view.
void CTxTextWordProcessor::prepareForPrinting()
{
    TxTextControl* control = m_host->TextControl();
    GTxText::initText(control);
    control->setViewMode(TxTextControl::PageView);
}

int CTxTextWordProcessor::pageCount() { return m_host->TextControl()->pageCount(); }

QSizeF CTxTextWordProcessor::pageSizeTwips()
{
    const TxTextControl* control = m_host->TextControl();
    return QSizeF(control->pageWidth(), control->pageHeight());
}

bool CTxTextWordProcessor::printPage(QPainter* painter, int page)
{
    return m_host->TextControl()->printPage(painter, page);
}
