#include "model/careerdata/CAddressParser.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/GCodePage.h"

#include <array>

namespace {

// The Windows-1252 codes that make an address doubtful.
constexpr std::array<bool, 256> weirdAddressCodes()
{
    std::array<bool, 256> weird{};
    auto mark = [&weird](int from, int to) {
        for (int c = from; c <= to; ++c)
            weird[c] = true;
    };
    mark(0, 9);
    mark(11, 12);
    mark(14, 31);
    for (int c : {33, 36, 37, 43, 58, 91, 127, 128, 129, 131, 139, 141, 143, 144, 149, 152, 153,
                  155, 157, 171, 172, 174, 175, 177, 215, 247})
        weird[c] = true;
    mark(60, 64);
    mark(93, 96);
    mark(123, 125);
    mark(133, 137);
    mark(160, 169);
    mark(180, 191);
    return weird;
}

constexpr std::array<bool, 256> weirdCodes = weirdAddressCodes();

} // namespace

CAddressParser::CAddressParser(AddressRulesSource rules) : m_rules(std::move(rules)) {}

bool CAddressParser::hasWeirdChars(const QString& text)
{
    for (const QChar c : text) {
        const int code = GCodePage::ansiCode(c);
        if (code < 0 || weirdCodes[code])
            return true;
    }
    return false;
}

void CAddressParser::Parse(const QString& sRawAddress)
{
    if (sRawAddress.isEmpty())
        return;
    try {
        m_parts.resetAll();
        m_parts.isWeird = hasWeirdChars(sRawAddress);
        const CString text(sRawAddress);
        // A two-character separator is a set: every CR and every LF cuts, and
        // blank lines give no line.
        const auto lines = text.Parse(QStringLiteral("\r\n"));
        std::shared_ptr<IAddressRules> rules;
        if (m_rules)
            rules = m_rules();
        else if (const auto version = GVersion::Current())
            rules = version->AddressRules();
        if (!lines || !rules)
            raiseError(91, QStringLiteral("CAddressParser.Parse"),
                       QStringLiteral("No address rules"));
        rules->AnalyseAddress(*lines);
        m_parts.isWeird = m_parts.isWeird || rules->IsWeird();
        m_parts.street = rules->Street();
        m_parts.city = rules->City();
        m_parts.state = rules->State();
        m_parts.zipCode = rules->ZIPCode();
        m_parts.country = rules->Country();
    } catch (...) {
        // Not reported: the user sees the whole text as the street and confirms it.
        m_parts.resetAll();
        m_parts.isWeird = true;
        m_parts.street = sRawAddress;
    }
}
