#pragma once

#include "model/careerdata/IVersion.h"

#include <memory>

class CAppModel;
class CAppPresenter;
class CAppView;

// The default edition at the bottom of every chain of editions: the default
// answer of every member, and the shell's long-lived objects (model root, main
// view, main presenter, command map), each kept from its first request.
class CBaseVersion : public IVersion {
public:
    CBaseVersion();
    ~CBaseVersion() override;

#define BM_VERSION_MEMBER(type, name, params, args) type name params override;
#include "model/careerdata/IVersionMembers.h"
#undef BM_VERSION_MEMBER

    // The default ticks of the selection tree by the job-search situation, shared by
    // every edition that chooses them this way; unguarded, the caller reports.
    static void checkDefaultSelection(IPersonalInfoPicker* rSender, CPersonalInfo* rCareerLog, qint32 eShelf);

private:
    // Builders of the selection tree's nodes; each reports its own failure.
    void AddNode(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, const QString& key, const QString& parent);
    void addNonRepField(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, const QString& parent,
                        const QString& image);
    void addLeaf(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, int occ, const QString& parent,
                 const QString& image);
    // A section node and one leaf per occurrence counted on the shelf.
    void addSectionWithLeaves(ISelectionTree* rTree, CPersonalInfo* rCareerLog, int tag, const QString& key,
                              const QString& parent, const QString& leafImage, int countShelf);
    void populateActions();
    void populatePersonalInfoPagesPerField();

    QString m_versionId;
    std::shared_ptr<CMap> m_rPagesPerField;
    std::shared_ptr<CMap> m_rActions;
    std::shared_ptr<IAddressDisplayer> m_rAddressDisplayer;
    std::shared_ptr<CAppModel> m_rAppModel;
    std::shared_ptr<CAppPresenter> m_rAppPresenter;
    std::shared_ptr<CAppView> m_rAppView;
    std::shared_ptr<CMap> m_rTitleNodes;
    std::shared_ptr<CMap> m_rTitleLeafs;
    std::shared_ptr<CMap> m_rContentLeafs;
};
