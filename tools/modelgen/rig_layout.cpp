/*
 * Finds joints and prop slots by name in the rig tables and adds their local offsets up to
 * rest-pose positions; an unknown name throws.
 */
#include "tools/modelgen/rig_layout.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace modelgen {

glm::vec3 JointWorldPosition(const char* name) {
    for (const RigJoint& joint : kRigJoints) {
        if (std::strcmp(joint.name, name) != 0) continue;
        glm::vec3 position = joint.position;
        // Plain sums suffice because the table holds no rotation or scale: Head ends at y = 0.45 +
        // 0.35 + 1 = 1.8.
        for (int parent = joint.parent; parent >= 0; parent = kRigJoints[size_t(parent)].parent)
            position += kRigJoints[size_t(parent)].position;
        return position;
    }
    throw std::logic_error(std::string("no rig joint ") + name);
}

const PropSlot& FindPropSlot(const std::string& name) {
    for (const PropSlot& slot : kPropSlots)
        if (slot.name == name) return slot;
    throw std::logic_error("no prop slot " + name);
}

glm::vec3 SlotWorldPosition(const char* name) {
    const PropSlot& slot = FindPropSlot(name);
    return JointWorldPosition(slot.joint) + slot.position;
}

}  // namespace modelgen
