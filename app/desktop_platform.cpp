#include "app/desktop_platform.h"

#ifdef IMMUNE_DESKTOP_MODULE
#include <dlfcn.h>

#include <filesystem>
#endif

namespace app {

#ifdef IMMUNE_DESKTOP_MODULE

// Beside the executable, whatever the working folder. Loaded once and kept to the end of the
// process: the devices it made must not outlive their code.
const DesktopPlatform* LoadDesktopPlatform(std::string* why) {
    static const DesktopPlatform* platform = nullptr;
    if (platform) return platform;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string module = (self.parent_path() / IMMUNE_DESKTOP_MODULE).string();
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (why) *why = dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<decltype(&immune_desktop_platform)>(
        dlsym(handle, "immune_desktop_platform"));
    if (!entry) {
        if (why) *why = module + " has no entry point";
        return nullptr;
    }
    platform = entry();
    return platform;
}

#else

const DesktopPlatform* LoadDesktopPlatform(std::string*) {
    return immune_desktop_platform();
}

#endif

}  // namespace app
