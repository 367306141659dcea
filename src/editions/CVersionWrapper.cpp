#include "editions/CVersionWrapper.h"

#include "careerdata/IAddressDisplayer.h"
#include "careerdata/IAddressRules.h"
#include "careerdata/INameRules.h"
#include "careerdata/INameTitle.h"
#include "core/CMap.h"
#include "core/IValueModel.h"
#include "core/IValuePresenter.h"
#include "careerdata/IGreeting.h"
#include "platform/html/IHtmlResLoader.h"

#include <QWidget>

CVersionWrapper::CVersionWrapper(std::shared_ptr<IVersion> inner) : m_rInner(std::move(inner)) {}
CVersionWrapper::~CVersionWrapper() = default;

namespace {
// The answer of a member when no edition is wrapped: the empty value of its type.
template <class T>
T nothingWrapped()
{
    return T();
}
} // namespace

#define BM_VERSION_MEMBER(type, name, params, args)                                                       \
    type CVersionWrapper::name params                                                                      \
    {                                                                                                      \
        return m_rInner ? m_rInner->name args : nothingWrapped<type>();                                   \
    }
#include "careerdata/IVersionMembers.h"
#undef BM_VERSION_MEMBER
