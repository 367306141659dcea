/*
 * Puts texts into the fields of a template loaded in a child control and returns the whole
 * document. Both setters drop the kept result, and MergedText merges again when it finds none. The
 * merge writes straight into the control and then saves its contents.
 */
#include "editor/CTextMerger.h"

#include "core/CMap.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

#include <QResizeEvent>

namespace {
constexpr const char* kCTextMergerModule = "CTextMerger";
}

// Starting with an empty map lets merge run before any substitutions are set.
CTextMerger::CTextMerger(QWidget* parent)
    : QWidget(parent), m_control(new TxTextControl(this)), m_substitutions(std::make_shared<CMap>())
{
    GTxText::initText(m_control);
}

CTextMerger::~CTextMerger() = default;

void CTextMerger::setTemplateText(const QString& aTxText)
{
    guarded(kCTextMergerModule, "TemplateText", [&] {
        // Dropped before loading, so a failed load cannot leave the old template's result behind.
        m_merged.clear();
        loadNewTemplate(aTxText);
    });
}

void CTextMerger::setSubstitutions(const std::shared_ptr<CMap>& aSubstitution)
{
    guarded(kCTextMergerModule, "Substitutions", [&] {
        // Null stands for no substitutions. The map is shared with the caller, so after changing
        // its contents pass it again to drop the kept result.
        m_substitutions = aSubstitution ? aSubstitution : std::make_shared<CMap>();
        m_merged.clear();
    });
}

QString CTextMerger::MergedText()
{
    return guarded(kCTextMergerModule, "MergedText", QString(), [&] {
        // An empty result counts as not merged yet, so a merge that failed is tried again on the
        // next call.
        if (m_merged.isEmpty())
            m_merged = merge();
        return m_merged;
    });
}

void CTextMerger::loadNewTemplate(const QString& text)
{
    GTxText::resetContents(m_control, QStringLiteral("Verdana"));
    m_control->load(text, ETextFormat::TxText, false);
}

QString CTextMerger::merge()
{
    // Two separate tries: if replacing a field fails, the remaining ones are skipped, but the
    // document is still saved as far as it got.
    try {
        const QVariantList keys = m_substitutions->Keys().toList();
        const QVariantList values = m_substitutions->Items().toList();
        // Keys and values are paired by index, up to the shorter list.
        for (qsizetype i = 0; i < keys.size() && i < values.size(); ++i) {
            CSet ids;
            ids.Add(keys.at(i).toInt());
            GTxText::setFieldText(m_control, ids, values.at(i).toString());
        }
    } catch (...) {
    }
    try {
        return m_control->saveText(ETextFormat::TxText);
    } catch (...) {
        return {};
    }
}

void CTextMerger::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isMinimized())
        m_control->setGeometry(0, 0, width(), height());
}
