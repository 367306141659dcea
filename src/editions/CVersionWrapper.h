#pragma once

#include "model/careerdata/IVersion.h"

#include <memory>

// The forwarding every edition shares: each member goes to the wrapped edition
// unchanged and its answer comes back unchanged. An edition derives from it and
// overrides only what it answers itself.
class CVersionWrapper : public IVersion {
public:
    ~CVersionWrapper() override;

#define BM_VERSION_MEMBER(type, name, params, args) type name params override;
#include "model/careerdata/IVersionMembers.h"
#undef BM_VERSION_MEMBER

protected:
    explicit CVersionWrapper(std::shared_ptr<IVersion> inner);

    // The wrapped edition, made by the constructor of the edition and never handed out.
    std::shared_ptr<IVersion> m_rInner;
};
