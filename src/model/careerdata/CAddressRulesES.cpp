#include "model/careerdata/CAddressRulesES.h"

#include "core/CSet.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

namespace {
constexpr int knownStatesId = 8841;
}

CAddressRulesES::CAddressRulesES() : m_knownStates(std::make_unique<CSet>())
{
    m_knownStates->loadFromRes(knownStatesId);
}

CAddressRulesES::~CAddressRulesES() = default;

void CAddressRulesES::AnalyseAddress(CStringList& rTokens)
{
    m_lines = &rTokens;
    if (rTokens.Count() == 0) {
        m_parts.isWeird = true;
        return;
    }
    if (rTokens.Count() >= 5)
        m_parts.isWeird = true;
    Parse();
}

QString CAddressRulesES::takeLine()
{
    // A missing line reads as the empty text.
    if (m_lines->Count() == 0)
        return {};
    return m_lines->RemoveHead();
}

void CAddressRulesES::Parse()
{
    try {
        m_parts.street = QXUTIL::TrimEx(takeLine());

        const auto pieces = CString(QXUTIL::TrimEx(takeLine())).Parse(QStringLiteral("\t ()[]-_,.;"));
        bool stateFound = false;
        if (!pieces || pieces->Count() == 0) {
            m_parts.isWeird = true;
        } else {
            const CString zip(QXUTIL::TrimEx(pieces->Item(1)));
            m_parts.zipCode = zip.Text();
            if (!zip.IsNumber())
                m_parts.isWeird = true;
            if (pieces->Count() < 2) {
                m_parts.isWeird = true;
            } else {
                // Only the first word of a city of several words is the city.
                m_parts.city = pieces->Item(2);
                if (pieces->Count() >= 3) {
                    m_parts.state = QXUTIL::TrimEx(pieces->Item(3));
                    stateFound = true;
                }
            }
        }

        bool thirdIsCountry = false;
        if (m_lines->Count() > 0) {
            const QString third = QXUTIL::TrimEx(takeLine());
            if (!stateFound) {
                m_parts.state = third;
                if (!m_knownStates->Exists(third))
                    m_parts.isWeird = true;
            } else {
                m_parts.country = third;
                thirdIsCountry = true;
            }
        }
        if (m_lines->Count() > 0) {
            const QString fourth = takeLine();
            if (thirdIsCountry)
                m_parts.isWeird = true;
            else
                m_parts.country = QXUTIL::TrimEx(fourth);
        }
    } catch (...) {
        m_parts.resetAll();
        m_parts.street = m_lines->ConCat(QStringLiteral("\r\n"));
        m_parts.isWeird = true;
        ErrorGuard::reportCurrentException("CAddressRulesES", "Parse");
    }
}
