#pragma once

// The answer a yes-or-no question gives when the person presses Enter. A
// question whose yes discards or replaces data defaults to no: the answer that
// leaves everything as it is.
enum class EDefaultAnswer { Yes, No };
