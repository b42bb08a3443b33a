// Loads the window module. This file is linked into the program itself and must
// not use SDL: that is what the module keeps out of headless runs.

#include "platform/window/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/common/translation.h"
#include "platform/window/window_module_layout.h"
#include "platform/window/window_words.h"
#include "text/shown_text.h"

namespace {

std::filesystem::path program_folder()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::runtime_error(
            filled(translated("cannot find the program's own folder: {reason}"), { { "reason", error.message() } }));
    return program.parent_path();
}

// The build folder holds the module beside the program; an installed program
// keeps it in its library folder, given at build time relative to bin/.
std::vector<std::filesystem::path> module_places()
{
    std::filesystem::path folder = program_folder();
    return { folder / window_module_file, folder / BALLISTIKA_WINDOW_MODULE_FOLDER / window_module_file };
}

// Whether the module was built with the program: its layout number, the first
// thing looked up in it, is the program's.
bool of_this_build(void* module)
{
    auto layout = reinterpret_cast<WindowModuleLayout>(dlsym(module, window_module_layout_symbol));
    return layout && layout() == window_module_layout;
}

}

const WindowModule& load_window_module()
{
    std::string tried;
    for (const std::filesystem::path& place : module_places()) {
        if (!std::filesystem::exists(place)) {
            tried += (tried.empty() ? "" : ", ") + place.lexically_normal().string();
            continue;
        }
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            throw std::runtime_error(
                filled(translated("cannot load the window backend: {reason}"), { { "reason", dlerror() } }));
        std::string shown = shown_text(place.lexically_normal().string());
        if (!of_this_build(module)) {
            dlclose(module);
            throw std::runtime_error(
                filled(translated("the window module {path} is from another version"), { { "path", shown } }));
        }
        auto* face = static_cast<const WindowModule*>(dlsym(module, window_module_symbol));
        if (!face || !face->open)
            throw std::runtime_error(
                filled(translated("the window backend {path} is not this program's"), { { "path", shown } }));
        return *face;
    }
    throw std::runtime_error(filled(
        translated("the window backend is missing (looked for {paths}); use --headless"), { { "paths", tried } }));
}
