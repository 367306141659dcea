/*
 * Loads the built-in style sheets from resources at construction, then answers lookups by position
 * or name from the sorted list. A sheet is named by the first line of its own text, and no two
 * names differ only in case. Sheets are handed out as shared pointers, so one can outlive the
 * collection.
 */
#include "model/documents/CStyleSheets.h"

#include "core/GCodePage.h"
#include "model/documents/CStyleSheet.h"
#include "core/GString.h"

#include <algorithm>

namespace {

constexpr int FirstSheet = 510;
constexpr int LastSheet = 542;

} // namespace

CStyleSheets::CStyleSheets()
{
    // A missing resource or a repeated name leaves that sheet out; nothing is reported.
    for (int id = FirstSheet; id <= LastSheet; ++id) {
        const QString path = GString::resourcePath(id, QStringLiteral("RTFSS"));
        if (path.isEmpty())
            continue;
        const QString text = GCodePage::decodeText(GString::rcBytes(id, QStringLiteral("RTFSS")));
        // Without a line feed indexOf gives -1, so left(0) leaves the name empty and the sheet is
        // skipped.
        const QString name = text.left(text.indexOf(QLatin1Char('\n')) + 1).trimmed();
        // The search runs over the sheets loaded so far, so of two with the same name the lower id
        // stays.
        if (name.isEmpty() || Item(name))
            continue;
        auto sheet = std::make_shared<CStyleSheet>();
        sheet->Create(name, text);
        m_items.push_back(std::move(sheet));
    }
    std::sort(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) {
        return QString::compare(a->Name(), b->Name(), Qt::CaseInsensitive) < 0;
    });
}

std::shared_ptr<CStyleSheet> CStyleSheets::Item(int index) const
{
    if (index < 1 || index > Count())
        return nullptr;
    return m_items[static_cast<size_t>(index - 1)];
}

std::shared_ptr<CStyleSheet> CStyleSheets::Item(const QString& name) const
{
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& sheet) {
        return QString::compare(sheet->Name(), name, Qt::CaseInsensitive) == 0;
    });
    return it == m_items.end() ? nullptr : *it;
}

int CStyleSheets::Count() const { return static_cast<int>(m_items.size()); }

const std::vector<std::shared_ptr<CStyleSheet>>& CStyleSheets::NewEnum() const { return m_items; }
