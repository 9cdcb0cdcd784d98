#pragma once
// Keeps the followed runner in sight: every runner tagged `tag` that stands between the main
// camera and the target, with its picture over the target's, thins out (a screen-door fade of its
// lit parts) and comes back once it is out of the way. Runners are collected at every level
// load. The view is the one drawn last frame, which a fade a frame late cannot show.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"

#include <string>
#include <vector>

namespace engine {
class ScreenProjection;
class Shader;
}  // namespace engine

namespace game {

class NearLensFade : public engine::Component {
  public:
    // The runner kept in sight (its body: the object that steers sideways).
    engine::Ref<engine::Object> target;
    // Who may come between, and the child of each that carries its picture.
    std::string tag = "Enemy";
    std::string part = "Body";
    // A runner's box about its part's origin: half its width, its height.
    float halfWidth = 0.45f;
    float height = 2.2f;
    // Share of the pixels still drawn while in the way, and how fast it thins or comes back.
    float fadedAlpha = 0.25f;
    float fadePerSecond = 12.f;

    void OnLevelLoaded();
    void LateUpdate() override;

  private:
    struct Runner {
        engine::Ref<engine::Object> part;
        float alpha = 1.f;
    };
    struct ScreenBox {
        engine::vec2 min{0.f};
        engine::vec2 max{0.f};
        float depth = 0.f;  // nearest distance in front of the camera
        bool inFront = false;
    };

    ScreenBox Project(const engine::ScreenProjection& view, const engine::Object& part) const;
    bool InTheWay(const ScreenBox& runner, const ScreenBox& followed) const;
    void Apply(engine::Object& part, float alpha) const;

    std::vector<Runner> _runners;
    const engine::Shader* _lit = nullptr;
    const engine::Shader* _dither = nullptr;

    IMMUNE_REFLECT(NearLensFade);
};

}  // namespace game
