// Loads the window module. This file is linked into the program itself and must
// not use SDL: that is what the module keeps out of headless runs.

#include "platform/window/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

std::filesystem::path program_folder()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::runtime_error("cannot find the program's own folder: " + error.message());
    return program.parent_path();
}

// The build folder holds the module beside the program; an installed program
// keeps it in its library folder, given at build time relative to bin/.
std::vector<std::filesystem::path> module_places()
{
    std::filesystem::path folder = program_folder();
    return { folder / window_module_file, folder / BALLISTIKA_WINDOW_MODULE_FOLDER / window_module_file };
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
            throw std::runtime_error("cannot load the window backend: " + std::string(dlerror()));
        auto* face = static_cast<const WindowModule*>(dlsym(module, window_module_symbol));
        if (!face || !face->open)
            throw std::runtime_error("the window backend " + place.string() + " is not this program's");
        return *face;
    }
    throw std::runtime_error("the window backend is missing (looked for " + tried + "); use --headless");
}
