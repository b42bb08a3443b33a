// A window module of another build, as the program may find one beside it: built
// with another layout number (WITH_LAYOUT_NUMBER) or from before the modules had
// one. It opens no window: a program that calls it ends with status 99 and says
// so, which a program refusing it never does.

#include <cstdio>
#include <cstdlib>

#include "platform/window/window_module.h"
#include "platform/window/window_module_layout.h"

namespace {

// The module's entry takes the options by value, as the real module's does.
std::unique_ptr<Platform> open_window(WindowOptions) // NOLINT(performance-unnecessary-value-param)
{
    std::fputs("ballistika: the window module of another build was called\n", stderr);
    std::_Exit(99);
}

}

extern "C" {
extern const WindowModule ballistika_window_module;
const WindowModule ballistika_window_module { &open_window };
#ifdef WITH_LAYOUT_NUMBER
unsigned long long ballistika_window_module_layout();
unsigned long long ballistika_window_module_layout() { return window_module_layout + 1; }
#endif
}
