/*
 * Turns a link's localizer into a resource id and an anchor name when the link is created, and on
 * activation loads that resource into the owning control and moves to the anchor.
 */
#include "editor/CResourceTextLink.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "editor/CTextField.h"
#include "editor/ITextProcessor.h"
#include "model/wordproc/ETextFormat.h"
#include "wizard/CResourceHelpFile.h"

void CResourceTextLink::Create(ITextProcessor* owner, const QString& aLocalizer, const QString& aName,
                               const QString& aHelpText)
{
    guarded("CResourceTextLink", "ITextLink_Create", [&] {
        CBaseTextLink::Create(owner, aLocalizer, aName, aHelpText);
        parseLocalizer();
    });
}

void CResourceTextLink::parseLocalizer()
{
    // Both fields are cleared first, so a localizer without exactly two pieces leaves id 0 and no
    // anchor; "120-skills" gives 120 and "skills".
    m_resourceId = 0;
    m_anchorName.clear();
    const auto pieces = CString(Localizer()).Parse(QStringLiteral("-"));
    if (pieces->Count() != 2)
        return;
    m_resourceId = pieces->Item(1).trimmed().toInt();
    m_anchorName = pieces->Item(2);
}

void CResourceTextLink::activate()
{
    activateAround([&] { showResource(); });
}

void CResourceTextLink::showResource()
{
    ITextProcessor* owner = Owner();
    if (!owner)
        return;
    CResourceHelpFile document;
    document.Create(m_resourceId, QStringLiteral("RTF"));
    owner->setContents(int(ETextFormat::Rtf), document.asString());
    // The anchor is looked up after loading, because its field belongs to the new contents.
    if (!m_anchorName.isEmpty() && owner->existsNamedLink(m_anchorName))
        owner->displayField(owner->fieldWithNamedLink(m_anchorName));
}
