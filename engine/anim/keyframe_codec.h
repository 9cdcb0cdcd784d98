/*
 * Converts keys and key lists to and from JSON, sending problems to the LoadContext. The list
 * codec hands each element to the single-key codec and then compares it with its predecessor, so
 * order is checked on times already read. The scoped `At` objects add the key name or list index
 * to the place an error is reported for, which is why each one sits in the block of the value it
 * describes.
 */
#pragma once
// Reading keys and key lists: a key needs both its time and its value, and a list must run
// forward in time so that sampling can search it.

#include "engine/anim/keyframe.h"
#include "engine/data/codec.h"

#include <fmt/format.h>

namespace engine {

template <class T>
struct Codec<Keyframe<T>> {
    static std::string TypeName() { return "key (time, " + Codec<T>::TypeName() + ")"; }
    static void Read(const json& j, Keyframe<T>& out, LoadContext& ctx) {
        if (!j.is_object() || !j.contains("time") || !j.contains("value")) {
            ctx.Error("expected a key {\"time\": seconds, \"value\": " + Codec<T>::TypeName() +
                      "}, found " + JsonKindName(j));
            return;
        }
        // Extra members are reported as well, so a misspelt name does not pass unnoticed; the two
        // required ones are still read afterwards.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "time" && it.key() != "value") {
                LoadContext::At at(ctx, it.key());
                ctx.Error("unknown key '" + it.key() + "'");
            }
        {
            LoadContext::At at(ctx, "time");
            Codec<float>::Read(j["time"], out.time, ctx);
            if (out.time < 0.f) ctx.Error("a key time may not be negative");
        }
        LoadContext::At at(ctx, "value");
        Codec<T>::Read(j["value"], out.value, ctx);
    }
    static json Write(const Keyframe<T>& key) {
        return {{"time", key.time}, {"value", Codec<T>::Write(key.value)}};
    }
};

template <class T>
struct Codec<std::vector<Keyframe<T>>> {
    static std::string TypeName() { return "list of " + Codec<Keyframe<T>>::TypeName(); }
    static void Read(const json& j, std::vector<Keyframe<T>>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list of keys, found " + JsonKindName(j));
            return;
        }
        // Keys are read into a fresh list that then replaces `out` as a whole, so keys `out` held
        // before do not mix with the new ones.
        std::vector<Keyframe<T>> keys(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::At at(ctx, i);
            Codec<Keyframe<T>>::Read(j[i], keys[i], ctx);
            // Only a step backwards is an error: times 0.5, 0.5 pass, since equal times make a
            // step in the channel, while 0.5, 0.2 is reported at the second key's time.
            if (i > 0 && keys[i].time < keys[i - 1].time) {
                LoadContext::At time(ctx, "time");
                ctx.Error(fmt::format("keys must be in time order: {} comes after {}", keys[i].time,
                                      keys[i - 1].time));
            }
        }
        out = std::move(keys);
    }
    static json Write(const std::vector<Keyframe<T>>& keys) {
        json list = json::array();
        for (const auto& key : keys) list.push_back(Codec<Keyframe<T>>::Write(key));
        return list;
    }
};

}  // namespace engine
