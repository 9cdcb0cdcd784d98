#pragma once
// Sounds in scene data: a clip is named by its file in assets/sounds/ without the extension
// ("pickup_1" is assets/sounds/pickup_1.wav) and read when the data is loaded. A clip that cannot
// be read is reported with the file and place that name it and stays silent: the game goes on.

#include "engine/audio/audio_clip.h"
#include "engine/data/codec.h"

namespace engine {

template <>
struct Codec<ClipRef> {
    static std::string TypeName() { return "sound"; }
    static void Read(const json& j, ClipRef& out, LoadContext& ctx);
    static json Write(const ClipRef& v) { return v ? json(v->name) : json(nullptr); }
};

}  // namespace engine
