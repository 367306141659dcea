#include "model/careerdata/CNameRulesBase.h"

#include "core/GCodePage.h"
#include "core/QXUTIL.h"

#include <array>

namespace {

// The Windows-1252 codes allowed in a name.
constexpr std::array<bool, 256> allowedNameCodes()
{
    std::array<bool, 256> allowed{};
    for (int c : {32, 38, 39, 44, 45, 46, 130, 138, 140, 142, 150, 154, 156, 158, 159, 170, 173,
                  176})
        allowed[c] = true;
    for (int c = 65; c <= 90; ++c)
        allowed[c] = true;
    for (int c = 97; c <= 122; ++c)
        allowed[c] = true;
    for (int c = 193; c <= 255; ++c)
        allowed[c] = c != 215 && c != 247;
    return allowed;
}

constexpr std::array<bool, 256> allowedCodes = allowedNameCodes();

QVariant asArray(const QStringList& texts)
{
    QVariantList items;
    for (const QString& t : texts)
        items.append(t);
    return GVariant::array(items);
}

} // namespace

CNameRulesBase::CNameRulesBase(QStringList treatments, QStringList suffixes)
    : m_treatments(std::move(treatments)), m_suffixes(std::move(suffixes))
{
}

QVariant CNameRulesBase::Treatments() const { return asArray(m_treatments); }

QVariant CNameRulesBase::Suffixes() const { return asArray(m_suffixes); }

bool CNameRulesBase::hasWeirdChars(const QString& text)
{
    for (const QChar c : text) {
        const int code = GCodePage::ansiCode(c);
        if (code < 0 || !allowedCodes[code])
            return true;
    }
    return false;
}

QStringList CNameRulesBase::words(const QString& text)
{
    return QXUTIL::Parse(text, QStringLiteral("\t\r\n "));
}
