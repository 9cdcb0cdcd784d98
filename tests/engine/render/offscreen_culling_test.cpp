#include "engine/render/offscreen_culling.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Moves what is drawn, and counts its frames.
struct Spinner : Component {
    int updates = 0;
    void Update() override { ++updates; }
    float OffscreenRadius() const override { return 1.f; }
};

// A camera at the origin looking along +z, fog ending 50 units out.
struct View {
    View() {
        culling = &t.world.AddSystem<OffscreenCulling>();
        Object& eye = t.world.CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 60.f;
        camera->farClipPlane = 100.f;
        t.world.CreateObject("Sun").AddComponent<RenderEnvironment>().fogEnd = 50.f;
    }
    Spinner& At(vec3 place, Object* parent = nullptr) {
        Object& o = t.world.CreateObject("Spinner", parent);
        o.transform.SetLocalPosition(place);
        return o.AddComponent<Spinner>();
    }
    // Each part of the world is decided within a few frames.
    void Settle() { t.Step(8); }
    // Frames it ran in the next ten.
    static int Runs(TestWorld& t, const Spinner& s) {
        const int before = s.updates;
        t.Step(10);
        return s.updates - before;
    }
    TestWorld t;
    OffscreenCulling* culling;
    Camera* camera;
};

TEST(OffscreenCulling, WhatTheCameraCannotSeeSitsOut) {
    View v;
    // Where the side of the view is, 20 units out.
    const float side = 20.f * std::tan(glm::radians(30.f)) * v.camera->Aspect();
    struct Case {
        const char* where;
        vec3 place;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 20}, true},
        {"ahead, its edge inside the fog's end", {0, 0, 50.5f}, true},
        {"past the fog's end", {0, 0, 60}, false},
        {"behind", {0, 0, -20}, false},
        {"off the side", {side + 1.5f, 0, 20}, false},
        {"just off the side, its edge in view", {side + 0.5f, 0, 20}, true},
    };
    std::vector<Spinner*> spinners;
    for (const Case& c : cases) spinners.push_back(&v.At(c.place));
    v.Settle();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].where);
        EXPECT_EQ(View::Runs(v.t, *spinners[i]), cases[i].seen ? 10 : 0);
        EXPECT_EQ(spinners[i]->UpdatesHeld(), !cases[i].seen);
    }

    // Turned round, the camera sees what was behind it.
    v.camera->transform().SetLocalRotation(AngleAxis(180.f, kUp));
    v.Settle();
    EXPECT_EQ(View::Runs(v.t, *spinners[3]), 10);
    EXPECT_EQ(View::Runs(v.t, *spinners[0]), 0);
}

TEST(OffscreenCulling, WithoutACameraEverythingRuns) {
    View v;
    Spinner& behind = v.At({0, 0, -20});
    v.Settle();
    ASSERT_TRUE(behind.UpdatesHeld());
    v.camera->SetEnabled(false);
    v.t.Step();
    EXPECT_EQ(View::Runs(v.t, behind), 10);
    EXPECT_EQ(v.culling->HeldCount(), 0);
}

// A held object does not move by itself; moved by its parent into view, it runs again.
TEST(OffscreenCulling, AHeldObjectMovedIntoViewRunsAgain) {
    View v;
    Object& carrier = v.t.world.CreateObject("Carrier");
    carrier.transform.SetLocalPosition({0, 0, -20});
    Spinner& carried = v.At({0, 0, 0}, &carrier);
    v.Settle();
    ASSERT_TRUE(carried.UpdatesHeld());
    carrier.transform.SetLocalPosition({0, 0, 20});
    v.Settle();
    EXPECT_EQ(View::Runs(v.t, carried), 10);
}

// One held for going out of sight and gone: its slot serves the next, which starts in sight.
TEST(OffscreenCulling, DestroyedObjectsLeaveNothingHeld) {
    View v;
    Spinner& behind = v.At({0, 0, -20});
    v.Settle();
    ASSERT_EQ(v.culling->HeldCount(), 1);
    v.t.world.Destroy(behind.object());
    v.t.Step();
    EXPECT_EQ(v.culling->HeldCount(), 0);
    Spinner& ahead = v.At({0, 0, 20});
    v.Settle();
    EXPECT_EQ(View::Runs(v.t, ahead), 10);
    EXPECT_EQ(v.culling->HeldCount(), 0);
}

// A burst played out of sight is over by the time it comes into view; a looping glow waits.
TEST(OffscreenCulling, EffectsOutOfSightDoNotReplayWhenSeen) {
    View v;
    auto emitter = [&](bool looping) -> ParticleSystem& {
        Object& o = v.t.world.CreateObject("FX");
        o.transform.SetLocalPosition({0, 0, -20});
        auto& p = o.AddComponent<ParticleSystem>();
        p.looping = looping;
        p.duration = 0.2f;
        p.rateOverTime = 100.f;
        p.startLifetime = 0.5f;
        return p;
    };
    ParticleSystem& burst = emitter(false);
    ParticleSystem& glow = emitter(true);
    v.Settle();
    burst.Play();
    glow.Play();
    v.t.Step(120);
    EXPECT_EQ(burst.ParticleCount(), 0) << "nothing was simulated out of sight";
    v.camera->transform().SetLocalRotation(AngleAxis(180.f, kUp));
    v.Settle();
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_EQ(burst.ParticleCount(), 0);
    EXPECT_TRUE(glow.IsPlaying());
    EXPECT_GT(glow.ParticleCount(), 0);
}

}  // namespace
