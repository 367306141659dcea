#pragma once

#include "wizard/CLeafMistake.h"
#include "wizard/ISetMixin.h"

// Fails a text none of whose words belongs to the set.
class CLacksWords : public CLeafMistake, public ISetMixin {
public:
    CLacksWords();
    std::shared_ptr<::CSet> CSet() const override { return m_set; }
    void setCSet(std::shared_ptr<::CSet> value) override { m_set = std::move(value); }

protected:
    const char* className() const override { return "CLacksWords"; }
    bool passes(const QString& text) override;

private:
    std::shared_ptr<::CSet> m_set;
};
