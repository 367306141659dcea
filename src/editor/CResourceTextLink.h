#pragma once

#include "editor/CBaseTextLink.h"

// Opens a document of the program's resources (type "RTF") in its owner's
// control and scrolls to the field whose link bears the anchor name. The
// localizer is "<resource id>-<anchor name>".
class CResourceTextLink : public CBaseTextLink {
public:
    void Create(ITextProcessor* owner, const QString& aLocalizer, const QString& aName,
                const QString& aHelpText) override;
    void activate() override;
    QString className() const override { return QStringLiteral("CResourceTextLink"); }

    qint32 resourceId() const { return m_resourceId; }
    QString anchorName() const { return m_anchorName; }

protected:
    std::shared_ptr<CBaseTextLink> makeSameKind() const override { return std::make_shared<CResourceTextLink>(); }

private:
    void parseLocalizer();
    void showResource();

    qint32 m_resourceId = 0;
    QString m_anchorName;
};
