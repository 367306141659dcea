#pragma once

#include <functional>

class TxTextControl;

// Where a command finds the word-processor control it works on: the editor
// panel's visible tab, or a fixed control. Answers none when there is none.
using TxTextSource = std::function<TxTextControl*()>;
