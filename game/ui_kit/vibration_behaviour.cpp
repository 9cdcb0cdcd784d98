/*
 * Passes named feedback requests on to the world's haptics. The one-shot methods all end in
 * StartVibration, the one place that reads the shared switch, while the loop methods call the
 * haptics directly.
 */
#include "game/ui_kit/vibration_behaviour.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/haptics/haptics.h"

#include <stdexcept>
#include <string>

// CustomLoop has no handler here; wired events reach it through StartLoop, which supplies the
// three authored loop fields.
IMMUNE_REGISTER(game::VibrationBehaviour) {
    type.Field("vibrationStatus", &game::VibrationBehaviour::vibrationStatus)
        .Field("loopInstensity", &game::VibrationBehaviour::loopInstensity)
        .Field("loopSharpness", &game::VibrationBehaviour::loopSharpness)
        .Field("loopDuration", &game::VibrationBehaviour::loopDuration)
        .Handler("Light", &game::VibrationBehaviour::Light)
        .Handler("Soft", &game::VibrationBehaviour::Soft)
        .Handler("Medium", &game::VibrationBehaviour::Medium)
        .Handler("Heavy", &game::VibrationBehaviour::Heavy)
        .Handler("Success", &game::VibrationBehaviour::Success)
        .Handler("Failure", &game::VibrationBehaviour::Failure)
        .Handler("Custom", &game::VibrationBehaviour::Custom)
        .Handler("StartLoop", &game::VibrationBehaviour::StartLoop)
        .Handler("StopLoop", &game::VibrationBehaviour::StopLoop);
}

namespace game {

using engine::HapticPattern;

// The switch is consulted per request, not here.
void VibrationBehaviour::Start() {
    // With output on from the start, turning vibrationStatus on during play works from the next
    // request, with nothing to update here.
    world().haptics().SetOutputEnabled(true);
}

void VibrationBehaviour::Light() {
    StartVibration(HapticPattern::LightImpact);
}
void VibrationBehaviour::Soft() {
    StartVibration(HapticPattern::SoftImpact);
}
void VibrationBehaviour::Medium() {
    StartVibration(HapticPattern::MediumImpact);
}
void VibrationBehaviour::Heavy() {
    StartVibration(HapticPattern::HeavyImpact);
}
void VibrationBehaviour::Success() {
    StartVibration(HapticPattern::Success);
}
void VibrationBehaviour::Failure() {
    StartVibration(HapticPattern::Failure);
}

// The number is checked before it is cast and before the switch is read, so a wrong one throws
// even while vibration is off.
void VibrationBehaviour::Custom(int type) {
    if (type < 0 || type >= engine::kHapticPatternCount)
        throw std::out_of_range("no haptic pattern number " + std::to_string(type) + " (0 to " +
                                std::to_string(engine::kHapticPatternCount - 1) + ")");
    StartVibration(HapticPattern(type));
}

void VibrationBehaviour::StartVibration(HapticPattern type) {
    // A request made while the switch is off is dropped, not kept for later, and leaves no log
    // line.
    if (!vibrationStatus->Value()) return;
    world().haptics().PlayPattern(type);
    engine::LogInfo("Vibration {}", engine::HapticPatternName(type));
}

void VibrationBehaviour::StartLoop() {
    CustomLoop(loopInstensity, loopSharpness, loopDuration);
}

void VibrationBehaviour::CustomLoop(float intensity, float sharpness, float duration) {
    world().haptics().StartContinuous(intensity, sharpness, duration);
}

// Doesn't look at the switch, so a running loop can be ended whatever the setting is.
void VibrationBehaviour::StopLoop() {
    world().haptics().StopContinuous();
}

}  // namespace game
