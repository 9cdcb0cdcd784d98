#include "engine/platform/web/browser_storage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// A malloc'd copy of the stored text, or null.
// clang-format off
EM_JS(char*, immune_storage_read, (const char* key), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        return text === null ? 0 : allocateUTF8(text);
    } catch (e) {
        return 0;
    }
});
// clang-format on

// Null on success, else a malloc'd description of the failure.
// clang-format off
EM_JS(char*, immune_storage_write, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        return allocateUTF8(String(e && e.message ? e.message : e));
    }
});
// clang-format on

std::optional<std::string> Take(char* text) {
    if (!text) return std::nullopt;
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return std::string(owned.get());
}

}  // namespace

namespace engine::browser_storage {

std::optional<std::string> Read(const std::string& key) {
    return Take(immune_storage_read(key.c_str()));
}

std::string Write(const std::string& key, const std::string& text) {
    return Take(immune_storage_write(key.c_str(), text.c_str())).value_or("");
}

}  // namespace engine::browser_storage
