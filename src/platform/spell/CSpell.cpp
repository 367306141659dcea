#include "platform/spell/CSpell.h"

#include "platform/spell/SpellChecker.h"

CSpell::CSpell() : m_control(std::make_unique<SpellChecker>()) {}

CSpell::~CSpell() = default;
