#pragma once

#include <memory>

class SpellChecker;

// The spell checker's host: one control made with it and released with it. Users
// open the dictionaries and call the control themselves.
class CSpell {
public:
    CSpell();
    ~CSpell();
    CSpell(const CSpell&) = delete;
    CSpell& operator=(const CSpell&) = delete;

    SpellChecker* spellChecker() const { return m_control.get(); }

private:
    std::unique_ptr<SpellChecker> m_control;
};
