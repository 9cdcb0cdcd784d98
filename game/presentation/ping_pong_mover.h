#pragma once
// Bobs its object up (or down) from where it stood at creation: a ramp from 0 to 1 over 1 / speed
// seconds of game time and back as long again, shaped by easeCurve, times magnitude. The x and z
// of its position stay where they were.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "game/presentation/float_curve.h"

namespace game {

class PingPongMover : public engine::Component {
  public:
    float speed = 1.f;
    // World units.
    float magnitude = 0.5f;
    bool isReverse = false;
    // Chooses isReverse at random at creation.
    bool randomReverse = false;
    FloatCurve easeCurve;

    void Awake() override;
    void Update() override;

    // 0 at whole even numbers, 1 at odd ones, straight lines between.
    static float TriangleWave(float t);

  private:
    engine::vec3 startPos{0.f};
    engine::vec3 lastPos{0.f};
};

}  // namespace game
