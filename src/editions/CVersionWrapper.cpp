#include "editions/CVersionWrapper.h"

#include "model/careerdata/IAddressDisplayer.h"
#include "model/careerdata/IAddressRules.h"
#include "model/careerdata/INameRules.h"
#include "model/careerdata/INameTitle.h"
#include "core/CMap.h"
#include "core/IValueModel.h"
#include "core/IValuePresenter.h"
#include "model/careerdata/IGreeting.h"
#include "widgets/html/IHtmlResLoader.h"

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
#include "model/careerdata/IVersionMembers.h"
#undef BM_VERSION_MEMBER
