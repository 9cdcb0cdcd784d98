#pragma once
// The text of "settings.json": one JSON object of int values.

#include <map>
#include <string>
#include <vector>

namespace engine {

struct SettingsText {
    // Why nothing in the text can be used (not JSON, not an object); empty when it can.
    std::string unusable;
    std::map<std::string, int> values;
    // Keys whose value is not an int, with that value as JSON text: written back as found, so a
    // value this build cannot read is never lost.
    std::map<std::string, std::string> kept;
    // One line per kept key: its name and what is wrong with its value.
    std::vector<std::string> problems;
};

SettingsText ParseSettings(const std::string& text);

// The file text of `values` and `kept`; where both have a key, the int wins. Keys of `values`
// that are not valid UTF-8 are left out.
std::string SerialiseSettings(const std::map<std::string, int>& values,
                              const std::map<std::string, std::string>& kept);

bool IsValidUtf8(const std::string& text);
// A key as JSON shows it, quoted and escaped, also when it is not valid UTF-8.
std::string QuotedKey(const std::string& key);

}  // namespace engine
