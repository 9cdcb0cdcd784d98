#pragma once
// The local transform an animation gives one joint, channel by channel: a clip may animate only
// the rotation of a joint and leave its position alone.

#include "engine/core/math.h"

#include <cstdint>

namespace engine {

enum JointChannel : uint8_t {
    kChannelPosition = 1u << 0,
    kChannelRotation = 1u << 1,
    kChannelScale = 1u << 2,
};

struct JointPose {
    vec3 position{0.f};
    quat rotation = kIdentity;
    vec3 scale{1.f};
    uint8_t channels = 0;  // JointChannel bits that hold a value

    bool Has(JointChannel channel) const { return (channels & channel) != 0; }
};

}  // namespace engine
