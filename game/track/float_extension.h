#pragma once

namespace game {

class FloatExtension {
  public:
    FloatExtension() = delete;

    // Bounds inclusive.
    static bool Between(float val, float min, float max);
    // Maps value from from1..to1 onto from2..to2, without clamping.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    // Rounds to `digits` decimals; exact halves go to the even neighbour.
    static float Round(float val, int digits);
};

}  // namespace game
