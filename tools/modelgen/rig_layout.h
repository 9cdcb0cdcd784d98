#pragma once
// Where the runner rig's joints and prop slots sit (the RunnerRig template), so that the runner's
// parts and the props are built around the points the animation moves.

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace modelgen {

struct RigJoint {
    const char* name;
    int parent;          // index into kRigJoints; -1 for the rig root
    glm::vec3 position;  // local, from the parent
};

// Rig root first; parents come before their children.
inline const std::array<RigJoint, 8> kRigJoints = {{
    {"Rig", -1, {0.f, 0.f, 0.f}},
    {"Hips", 0, {0.f, 1.f, 0.f}},
    {"Spine", 1, {0.f, 0.35f, 0.f}},
    {"Head", 2, {0.f, 0.45f, 0.f}},
    {"ArmL", 2, {-0.3f, 0.3f, 0.f}},
    {"ArmR", 2, {0.3f, 0.3f, 0.f}},
    {"LegL", 1, {-0.15f, 0.f, 0.f}},
    {"LegR", 1, {0.15f, 0.f, 0.f}},
}};

// Prop slots live under a joint's Props child (Props itself sits on the joint), positions in
// that joint's frame: what the head wears follows the head, the rest the spine.
struct PropSlot {
    const char* name;
    const char* joint;
    glm::vec3 position;
};
inline const std::array<PropSlot, 4> kPropSlots = {{
    {"Mask", "Head", {0.f, 0.f, 0.15f}},
    {"Cape", "Spine", {0.f, 0.2f, -0.2f}},
    {"Shield", "Spine", {-0.4f, 0.2f, 0.1f}},
    {"Crown", "Head", {0.f, 0.3f, 0.f}},
}};

// Sizes the props are fitted to.
inline constexpr float kHeadRadius = 0.33f;  // the head is a ball on the Head joint

glm::vec3 JointWorldPosition(const char* name);
// In the rest pose.
glm::vec3 SlotWorldPosition(const char* name);
const PropSlot& FindPropSlot(const std::string& name);

}  // namespace modelgen
