/*
 * Keeps a field's owner, data and link, and writes data and link as one string. A new field starts
 * with a CNullTextLink, so toString and copy can call the link without testing it.
 */
#include "editor/CTextField.h"

#include "core/ErrorGuard.h"
#include "editor/CNullTextLink.h"

CTextField::CTextField() : m_link(std::make_shared<CNullTextLink>()) {}

void CTextField::Create(ITextProcessor* owner, const QString& data, const std::shared_ptr<ITextLink>& link)
{
    m_owner = owner;
    m_data = data;
    // A null link leaves the present one in place, which keeps m_link from becoming null.
    if (link)
        m_link = link;
}

QString CTextField::toString() const
{
    return guarded("CTextField", "toString", QString(), [&] {
        // Data "7" with the link text "x" gives " ^d7^ax".
        return QStringLiteral(" ^d") + m_data + QStringLiteral("^a") + m_link->toString();
    });
}

std::shared_ptr<CTextField> CTextField::copy() const
{
    return guarded("CTextField", "copy", std::shared_ptr<CTextField>(), [&] {
        auto field = std::make_shared<CTextField>();
        field->Create(m_owner, m_data, m_link->copy());
        return field;
    });
}
