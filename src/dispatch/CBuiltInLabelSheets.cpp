/*
 * Serves the stock label sheets from a vector filled once, for the paper size current at
 * construction, and keeps the label-sheet source that the whole program shares. Positions count
 * from 1, so the sheet at position 1 is element 0.
 */
#include "dispatch/CBuiltInLabelSheets.h"

#include "dispatch/CCatalogueLabelSheets.h"
#include "printing/CLabels.h"
#include "printing/GPaperSize.h"

CBuiltInLabelSheets::CBuiltInLabelSheets() : m_sheets(CLabels::StockSheets(GPaperSize::Current())) {}

QStringList CBuiltInLabelSheets::ListItems() const
{
    QStringList items;
    for (const CLabel& s : m_sheets)
        items << CLabels::ListText(s);
    return items;
}

void CBuiltInLabelSheets::SetCurrentLabel(int position)
{
    // A position outside the list leaves the choice as it was. The getters index without a test
    // and rely on this.
    if (position >= 1 && position <= int(m_sheets.size()))
        m_current = position;
}

QString CBuiltInLabelSheets::CurrentName() const { return m_sheets[size_t(m_current - 1)].Name(); }

QString CBuiltInLabelSheets::Info() const { return m_sheets[size_t(m_current - 1)].Info(); }

ILabelSheets::Layout CBuiltInLabelSheets::CurrentLayout() const
{
    return CCatalogueLabelSheets::layoutOf(m_sheets[size_t(m_current - 1)]);
}

namespace GLabelSheets {

namespace {
std::shared_ptr<ILabelSheets>& source()
{
    static std::shared_ptr<ILabelSheets> s;
    return s;
}
} // namespace

void setSource(std::shared_ptr<ILabelSheets> sheets) { source() = std::move(sheets); }

std::shared_ptr<ILabelSheets> Current()
{
    // Without a registered source, or after setSource was given null, the built-in sheets are made
    // here and kept.
    if (!source())
        source() = std::make_shared<CBuiltInLabelSheets>();
    return source();
}

} // namespace GLabelSheets
