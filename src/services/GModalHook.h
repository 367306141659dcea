#pragma once

#include <QString>
#include <functional>

// Every modal box of the program asks here first. Tests (and a future automation
// layer) install a handler that answers instead of the user; without one the real
// dialog is shown.
namespace GModalHook {

struct Request {
    QString kind;    // the box's own name, e.g. "GError.showErrorBox"
    QString caption;
    QString text;
    // The answer Enter gives (6 yes, 7 no, 1 OK, 2 cancel); 0 for a box without a choice.
    int defaultAnswer = 0;
};
// A handler's answer that lets the real box show (a test that looks at the box itself).
constexpr int kShowBox = -1;
using Handler = std::function<int(const Request&)>;

void install(Handler handler);
// True when a handler answered; the answer is then in `answer`. False without a
// handler or when it answered kShowBox.
bool intercept(const Request& request, int& answer);

} // namespace GModalHook
