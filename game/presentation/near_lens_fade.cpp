/*
 * While there is a target, a main camera and at least one gathered part, the late update compares
 * screen boxes: the target's against one for each active part. The outcome only sets a goal alpha;
 * the alpha kept beside each part moves toward it by a step scaled with frame time and is then
 * written into the part's own materials. The level-load handler must run first, since it alone
 * fills the list.
 */
#include "game/presentation/near_lens_fade.h"

#include "engine/core/errors.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/shader.h"

#include <algorithm>
#include <cmath>

IMMUNE_REGISTER(game::NearLensFade) {
    type.Field("target", &game::NearLensFade::target)
        .Field("tag", &game::NearLensFade::tag)
        .Field("part", &game::NearLensFade::part)
        .Field("halfWidth", &game::NearLensFade::halfWidth)
        .Field("height", &game::NearLensFade::height)
        .Field("fadedAlpha", &game::NearLensFade::fadedAlpha)
        .Field("fadePerSecond", &game::NearLensFade::fadePerSecond)
        .Handler("OnLevelLoaded", &game::NearLensFade::OnLevelLoaded);
}

namespace game {

namespace {
constexpr const char* kLitShader = "Standard/Lit";
constexpr const char* kDitherShader = "Standard/LitDither";
}  // namespace

void NearLensFade::OnLevelLoaded() {
    // Emptied first, so a second load neither keeps parts of the last level nor lists one twice.
    _runners.clear();
    for (engine::Object* runner : world().FindAllWithTag(tag)) {
        engine::Object* p = runner->Find(part);
        if (!p) continue;
        _runners.push_back({p, 1.f});
        // Each part gets its own material now, not in the race frame where it first fades.
        p->VisitTree([](engine::Object& o) {
            if (auto* renderer = o.GetComponent<engine::MeshRenderer>()) renderer->material();
        });
    }
}

void NearLensFade::LateUpdate() {
    const engine::Object* followed = target.Get();
    engine::Camera* camera = engine::Camera::Main(world());
    if (!followed || !camera || _runners.empty()) return;
    if (!_lit) {
        _lit = engine::Shader::Find(kLitShader);
        _dither = engine::Shader::Find(kDitherShader);
        if (!_lit || !_dither) throw engine::MissingReferenceError("the lit shaders are not built");
    }
    const engine::ScreenProjection view(*camera);
    const ScreenBox kept = Project(view, *followed);
    // With the default 12 per second and a frame of 1/60 s the step is 0.2, so alpha runs 1, 0.8,
    // 0.6, 0.4, 0.25.
    const float step = fadePerSecond * world().time.deltaTime;
    for (Runner& r : _runners) {
        engine::Object* p = r.part.Get();
        if (!p || !p->ActiveInHierarchy()) continue;
        // Most runners are ahead of the target: their nearest corner is farther, so no box.
        const float reach = std::sqrt(2.f * halfWidth * halfWidth + height * height);
        // A cheap test ahead of the eight-corner projection. The reach runs from the part's origin
        // to a top corner of its box, about 2.29 with the default sizes.
        const bool mayBeNearer =
            view.Distance(p->transform.Position()) - reach < kept.depth + halfWidth;
        // A target with a corner at or behind the camera has no usable box, so all parts then head
        // back to full alpha.
        const bool inTheWay = kept.inFront && mayBeNearer && InTheWay(Project(view, *p), kept);
        const float goal = inTheWay ? fadedAlpha : 1.f;
        // The exact comparison works because the min and max below land on the goal itself. A part
        // resting at fadedAlpha is not skipped.
        if (r.alpha == goal && goal == 1.f) continue;
        r.alpha = r.alpha < goal ? std::min(goal, r.alpha + step) : std::max(goal, r.alpha - step);
        // Applied while faded too: a prop shown meanwhile thins with the rest.
        Apply(*p, r.alpha);
    }
}

NearLensFade::ScreenBox NearLensFade::Project(const engine::ScreenProjection& view,
                                              const engine::Object& p) const {
    const engine::vec3 origin = p.transform.Position();
    const engine::vec3 right = p.transform.Right() * halfWidth;
    const engine::vec3 forward = p.transform.Forward() * halfWidth;
    const engine::vec3 up(0.f, height, 0.f);
    // Starts inside out, so the first corner replaces every bound.
    ScreenBox box{engine::vec2(1e9f), engine::vec2(-1e9f), 1e9f, true};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits of the index pick the sides: corner 5 (binary 101) is right, back and top. The
        // origin lies at the bottom of the box, so height is added only upward.
        const engine::vec3 at = origin + (corner & 1 ? right : -right) +
                                (corner & 2 ? forward : -forward) +
                                (corner & 4 ? up : engine::vec3(0.f));
        const engine::vec3 s = view.ToScreen(at);
        if (s.z <= 0.f) box.inFront = false;
        box.min = glm::min(box.min, engine::vec2(s));
        box.max = glm::max(box.max, engine::vec2(s));
        box.depth = std::min(box.depth, s.z);
    }
    return box;
}

bool NearLensFade::InTheWay(const ScreenBox& runner, const ScreenBox& followed) const {
    // Level with the target counts too: a runner passing through it hides it as well. Partly
    // behind the lens counts: it sweeps over the picture.
    const bool nearer = runner.depth < followed.depth + halfWidth;
    // Strict comparisons on both axes: boxes that merely share an edge do not overlap.
    const bool overlaps = runner.min.x < followed.max.x && followed.min.x < runner.max.x &&
                          runner.min.y < followed.max.y && followed.min.y < runner.max.y;
    return nearer && overlaps;
}

void NearLensFade::Apply(engine::Object& p, float alpha) const {
    const engine::Shader* shader = alpha < 1.f ? _dither : _lit;
    p.VisitTree(
        [&](engine::Object& o) {
            auto* renderer = o.GetComponent<engine::MeshRenderer>();
            if (!renderer) return;
            const engine::Shader& now = renderer->DrawMaterial().shader();
            // Checked on the material being drawn, before an own one is requested, so surfaces
            // with any other shader keep their material and tint.
            if (&now != _lit && &now != _dither) return;
            engine::Material& own = renderer->material();
            if (&now != shader) own.SetShader(shader);
            engine::vec4 tint = own.color();
            tint.w = alpha;
            own.SetColor(tint);
        },
        false);
}

}  // namespace game
