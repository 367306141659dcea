#pragma once

#include <functional>
#include <utility>
#include <vector>

// A lightweight event: a list of handlers called in the order they were
// connected. Objects that raise events but need nothing else of QObject
// (treaps, state machines) carry one of these per event.
template <class... Args>
class CEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for disconnect.
    int connect(Handler handler)
    {
        m_handlers.push_back({++m_lastId, std::move(handler)});
        return m_lastId;
    }

    void disconnect(int id)
    {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
            if (it->first == id) {
                m_handlers.erase(it);
                return;
            }
        }
    }

    bool hasHandlers() const { return !m_handlers.empty(); }

    // Handlers may connect or disconnect while the event runs: the list is
    // copied first, so the change takes effect at the next raise.
    void raise(Args... args) const
    {
        if (m_handlers.empty())
            return;
        const auto handlers = m_handlers;
        for (const auto& h : handlers)
            h.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_lastId = 0;
};
