#pragma once
// The page's local storage: text under a key, kept by the browser between visits.

#include <optional>
#include <string>

namespace engine::browser_storage {

// Nothing when the key is unset or storage cannot be read at all.
std::optional<std::string> Read(const std::string& key);
// What went wrong (quota, storage switched off), empty on success.
std::string Write(const std::string& key, const std::string& text);

}  // namespace engine::browser_storage
