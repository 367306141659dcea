#include "shell/CNullIPanel.h"

namespace {
// The editor's format painter has nothing to paint with while no editor exists.
class CEmptyTextFormat : public IObject {};
} // namespace

ObjectRef CNullIPanel::TxTextFormat() { return std::make_shared<CEmptyTextFormat>(); }
