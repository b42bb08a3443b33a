// The entry of the window module.

#include "platform/window/window_module.h"

#include "platform/window/sdl_platform.h"
#include "platform/window/window_module_layout.h"

namespace {

std::unique_ptr<Platform> open_window(WindowOptions options) { return std::make_unique<SdlPlatform>(std::move(options)); }

}

extern "C" {
// A const object at namespace scope has internal linkage, even inside extern "C" braces; this
// declaration makes it external, so that the loader's dlsym can find it.
extern const WindowModule ballistika_window_module;
const WindowModule ballistika_window_module { &open_window };
unsigned long long ballistika_window_module_layout();
unsigned long long ballistika_window_module_layout() { return window_module_layout; }
}
