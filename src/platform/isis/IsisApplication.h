#pragma once

#include <memory>

class IsisSearchLog;

// One application handle: its debug level and what it keeps across spaces
// (the search log of the searches made through its spaces).
class IsisApplication {
public:
    explicit IsisApplication(int handle) : m_handle(handle) {}

    int handle() const { return m_handle; }
    int debugLevel() const { return m_debugLevel; }
    void setDebugLevel(int level) { m_debugLevel = level; }

    // Defined and kept by the search side (IsisSrc...); the application only holds it.
    std::shared_ptr<IsisSearchLog> searchLog;

private:
    int m_handle;
    int m_debugLevel = 0;
};
