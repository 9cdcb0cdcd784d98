#include "engine/audio/clip_codec.h"

#include "engine/audio/ogg_file.h"
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Names stay plain so that a clip can only come from the sounds folder.
bool IsClipName(const std::string& name) {
    // The unsigned parameter matters: std::isalnum is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

}  // namespace

void Codec<ClipRef>::Read(const json& j, ClipRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string() || !IsClipName(j.get<std::string>())) {
        ctx.Error(
            "expected the name of a sound in assets/sounds (letters, digits, '_' and '-', "
            "no extension), found " +
            (j.is_string() ? "'" + j.get<std::string>() + "'" : JsonKindName(j)));
        return;
    }
    const std::string name = j.get<std::string>();
    // The browser bundle carries the sounds as Ogg Vorbis, encoded from the WAVs when it is built.
    const auto sounds = ctx.assets.Root() / "sounds";
    const auto wav = sounds / (name + ".wav"), ogg = sounds / (name + ".ogg");
    const bool encoded = !std::filesystem::exists(wav) && std::filesystem::exists(ogg);
    const auto& path = encoded ? ogg : wav;
    WavRead read = encoded ? ReadOgg(ogg) : ReadWav(wav);
    if (!read.clip) {
        ctx.SemanticError("sound '" + name + "' (" + ctx.assets.DisplayName(path) +
                          ") stays silent: " + read.error);
        auto silent = std::make_shared<AudioClip>();
        silent->name = name;
        out = std::move(silent);
        return;
    }
    out = std::make_shared<const AudioClip>(std::move(*read.clip));
}

}  // namespace engine
