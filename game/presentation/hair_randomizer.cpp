/*
 * Draws an index from the world's random stream, instantiates that template under the head joint
 * and clears the copy's local offset and rotation.
 */
#include "game/presentation/hair_randomizer.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

namespace game {

void HairRandomizer::Start() {
    engine::Object& head = HeadJoint.Require();
    const int pick = world().random().Range(0, int(Hair.size()));
    // The checked at() makes an empty list throw.
    engine::Object& hair = world().Instantiate(Hair.at(size_t(pick)).Require(), &head);
    hair.transform.SetLocalPosition(engine::vec3(0.f));
    hair.transform.SetLocalRotation(engine::kIdentity);
}

}  // namespace game

IMMUNE_REGISTER(game::HairRandomizer) {
    type.Field("HeadJoint", &game::HairRandomizer::HeadJoint)
        .Field("Hair", &game::HairRandomizer::Hair);
}
