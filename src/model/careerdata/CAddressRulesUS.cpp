#include "model/careerdata/CAddressRulesUS.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

namespace {

const QString crlf = QStringLiteral("\r\n");

// Lines from..to (counted from 1) joined by CR LF.
QString joinLines(const CStringList& lines, int from, int to)
{
    QStringList taken;
    for (int i = from; i <= to; ++i)
        taken.append(lines.Item(i));
    return taken.join(crlf);
}

std::shared_ptr<CStringList> pieces(const QString& text, const QString& separator)
{
    return CString(text).Parse(separator);
}

} // namespace

void CAddressRulesUS::AnalyseAddress(CStringList& rTokens)
{
    try {
        const int stateLine = FindStateLine(rTokens);
        if (stateLine == 0) {
            m_parts.street = rTokens.ConCat(crlf);
            m_parts.isWeird = true;
            return;
        }
        ParseStateLine(rTokens.Item(stateLine));
        if (stateLine < rTokens.Count())
            ParseCountry(rTokens, stateLine);
        if (stateLine == 1)
            m_parts.isWeird = true;
        else
            ParseStreet(rTokens, stateLine);
    } catch (...) {
        m_parts.street = rTokens.ConCat(crlf);
        m_parts.isWeird = true;
        ErrorGuard::reportCurrentException("CAddressRulesUS", "IAddressRules_AnalyseAddress");
    }
}

int CAddressRulesUS::FindStateLine(const CStringList& lines)
{
    try {
        for (int i = 1; i <= lines.Count(); ++i) {
            if (lines.Item(i).contains(QLatin1Char(',')))
                return i;
        }
    } catch (...) {
        ErrorGuard::reportCurrentException("CAddressRulesUS", "FindStateLine");
        m_parts.isWeird = true;
    }
    return 0;
}

void CAddressRulesUS::ParseStateLine(const QString& line)
{
    try {
        const auto parts = pieces(line, QStringLiteral(","));
        if (!parts || parts->Count() == 0)
            return;
        m_parts.city = QXUTIL::TrimEx(parts->Item(1));
        // Only the piece after the first comma counts: "State ZIP".
        const auto words = pieces(parts->Item(2), QStringLiteral(" "));
        if (!words || words->Count() == 0)
            return;
        m_parts.zipCode = words->removeTail();
        m_parts.state = words->ConCat(QStringLiteral(" "));
    } catch (...) {
        m_parts.isWeird = true;
        ErrorGuard::reportCurrentException("CAddressRulesUS", "ParseStateLine");
    }
}

void CAddressRulesUS::ParseCountry(const CStringList& lines, int stateLine)
{
    guarded("CAddressRulesUS", "ParseCountry", [&] {
        m_parts.country = joinLines(lines, stateLine + 1, lines.Count());
        // Two country lines are accepted, three are not.
        if (lines.Count() - stateLine >= 3)
            m_parts.isWeird = true;
    });
}

void CAddressRulesUS::ParseStreet(const CStringList& lines, int stateLine)
{
    guarded("CAddressRulesUS", "ParseStreet", [&] {
        m_parts.street = joinLines(lines, 1, stateLine - 1);
        if (stateLine - 1 > 1)
            m_parts.isWeird = true;
    });
}
