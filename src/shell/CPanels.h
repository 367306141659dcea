#pragma once

#include "core/CEvent.h"
#include "core/GVariant.h"

#include <QList>
#include <map>
#include <memory>

class IPanel;

// The panel registry: one panel per view state, and the active one. Setting a
// state without a panel changes nothing.
class CPanels : public virtual IObject {
public:
    CPanels();
    ~CPanels() override;

    // A state already registered keeps its first panel; the active panel stays.
    void Add(qint32 state, const std::shared_ptr<IPanel>& panel);
    // The panel of the state; an unregistered state is reported and gives none.
    std::shared_ptr<IPanel> Panel(qint32 state) const;
    bool Exists(qint32 state) const;
    bool IsEmpty() const { return m_panels.empty(); }
    std::shared_ptr<IPanel> Active() const { return m_active; }
    // Makes the state's panel active and tells (old, new), also when it was active already.
    void setActive(qint32 state);
    // In state order.
    QList<std::shared_ptr<IPanel>> Panels() const;
    QList<qint32> States() const;
    bool RaiseEvents() const { return m_raiseEvents; }
    void setRaiseEvents(bool value) { m_raiseEvents = value; }

    CEvent<const std::shared_ptr<IPanel>&, const std::shared_ptr<IPanel>&> activeChanged;

private:
    std::map<qint32, std::shared_ptr<IPanel>> m_panels;
    std::shared_ptr<IPanel> m_active;
    bool m_raiseEvents = true;
};
