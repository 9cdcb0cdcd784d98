// A step tests again only the colliders that changed; the reports must be those of testing every
// pair from scratch. A seeded scene of trigger and solid colliders is moved, switched, re-shaped,
// moved between layers and given listeners at random, and every frame's reports are held
// against the pairs worked out here from the colliders as they stand.

#include "tests/engine/physics/physics_fixture.h"

#include "engine/physics/narrow_phase.h"

#include <algorithm>
#include <random>
#include <tuple>

namespace physics_test {
namespace {

constexpr int kLonelyLayer = 3;  // its colliders never meet each other

// Both pointers refer to things the world owns. A piece with moves set is shifted every frame, on
// top of the one random change.
struct Piece {
    Object* object = nullptr;
    Collider* collider = nullptr;
    bool moves = false;
};

class Jumble : public PhysicsScene {
  public:
    Jumble() {
        physics->IgnoreLayerCollision(kLonelyLayer, kLonelyLayer);
        std::uniform_real_distribution<float> place(-5.f, 5.f);
        for (int i = 0; i < 36; ++i) {
            Object& o =
                Make("piece" + std::to_string(i), {place(rng_), place(rng_) * 0.2f, place(rng_)});
            Piece piece{&o, nullptr, i % 5 == 0};
            // Triggers meet only colliders with a body on one side: the moving ones carry one,
            // as runners do, and so do a few that stand still.
            if (piece.moves || i % 4 == 2) AddKinematicBody(o);
            if (i % 3 == 0)
                piece.collider = &AddSphere(o, 0.6f, i % 2 == 0);
            else
                piece.collider = &AddBox(o, vec3(1.f, 1.f, 1.5f), i % 4 != 1);
            if (i % 2 == 0) Listen(o);
            pieces_.push_back(piece);
        }
    }

    // One frame of random changes; then the frame, checked.
    void Frame(int frame) {
        std::uniform_int_distribution<int> pick(0, int(pieces_.size()) - 1);
        std::uniform_real_distribution<float> nudge(-0.5f, 0.5f);
        for (Piece& p : pieces_)
            if (p.moves) p.object->transform.Translate({nudge(rng_), 0.f, nudge(rng_)});
        Piece& p = pieces_[size_t(pick(rng_))];
        switch (frame % 7) {
            case 0:
                p.collider->SetEnabled(!p.collider->enabled());
                break;
            case 1:
                p.object->SetActive(!p.object->ActiveSelf());
                break;
            case 2:
                p.collider->SetTrigger(!p.collider->IsTrigger());
                break;
            case 3:
                p.object->SetLayer(p.object->Layer() == 0 ? kLonelyLayer : 0);
                break;
            case 4:
                if (!p.object->GetComponent<ContactLog>()) Listen(*p.object);
                break;
            case 5:
                if (auto* sphere = dynamic_cast<SphereCollider*>(p.collider))
                    sphere->SetRadius(sphere->Radius() == 0.6f ? 1.2f : 0.6f);
                else
                    p.collider->SetCenter(p.collider->Center() == vec3(0.f) ? vec3(0.8f, 0, 0)
                                                                            : vec3(0.f));
                break;
            case 6:
                p.object->transform.Translate({nudge(rng_), 0.f, nudge(rng_)});
                break;
        }
        Events reported = PhysicsScene::Frame();
        Events expected = Expected();
        ASSERT_EQ(reported, expected) << "frame " << frame;
    }

  private:
    using Pair = std::tuple<uint64_t, uint64_t, bool>;  // creation indices, trigger

    static bool Live(const Collider& c) { return c.IsActiveAndEnabled(); }
    static bool Hears(const Object& o) { return o.GetComponent<ContactLog>() != nullptr; }
    static bool HasBody(const Object& o) { return o.GetComponent<Rigidbody>() != nullptr; }

    // Every pair as a step that tests everything finds it.
    std::vector<std::pair<Pair, std::pair<Collider*, Collider*>>> Touching() const {
        std::vector<std::pair<Pair, std::pair<Collider*, Collider*>>> out;
        for (const Piece& x : pieces_)
            for (const Piece& y : pieces_) {
                Collider* a = x.collider;
                Collider* b = y.collider;
                if (a->CreationIndex() >= b->CreationIndex() || !Live(*a) || !Live(*b)) continue;
                if (physics->GetIgnoreLayerCollision(a->object().Layer(), b->object().Layer()))
                    continue;
                if (!a->IsTrigger() && !b->IsTrigger()) continue;  // no dynamic bodies here
                if (!HasBody(a->object()) && !HasBody(b->object())) continue;
                if (!Hears(a->object()) && !Hears(b->object())) continue;
                if (!Collide(a->Shape(), b->Shape())) continue;
                out.push_back({{a->CreationIndex(), b->CreationIndex(), true}, {a, b}});
            }
        std::sort(out.begin(), out.end(),
                  [](const auto& l, const auto& r) { return l.first < r.first; });
        return out;
    }

    static bool Told(const Object& o) {
        const auto* log = o.GetComponent<ContactLog>();
        return log && log->IsActiveAndEnabled();
    }
    void Report(Events& out, const char* what, Collider* a, Collider* b) const {
        if (Told(a->object()))
            out.push_back(a->object().name + " " + what + " " + b->object().name);
        if (Told(b->object()))
            out.push_back(b->object().name + " " + what + " " + a->object().name);
    }

    Events Expected() {
        auto now = Touching();
        Events exits, enters, stays;
        auto has = [](const auto& list, const Pair& key) {
            return std::any_of(list.begin(), list.end(),
                               [&](const auto& e) { return e.first == key; });
        };
        for (const auto& [key, pair] : last_)
            if (!has(now, key)) Report(exits, "exit", pair.first, pair.second);
        for (const auto& [key, pair] : now)
            Report(has(last_, key) ? stays : enters, has(last_, key) ? "stay" : "enter", pair.first,
                   pair.second);
        last_ = now;
        exits.insert(exits.end(), enters.begin(), enters.end());
        exits.insert(exits.end(), stays.begin(), stays.end());
        return exits;
    }

    // The fixed seed repeats the same run, so a failing frame number can be reached again.
    std::mt19937 rng_{11};
    std::vector<Piece> pieces_;
    // Empty at first, so every pair touching in the first frame is an enter.
    std::vector<std::pair<Pair, std::pair<Collider*, Collider*>>> last_;
};

TEST(Retesting, OnlyChangedCollidersAreTestedAndTheReportsAreThoseOfTestingEveryPair) {
    Jumble jumble;
    for (int frame = 0; frame < 400; ++frame) {
        jumble.Frame(frame);
        // A failed ASSERT returns only from Jumble::Frame. Without this check the loop would go on
        // and report later frames that merely follow from the first mismatch.
        if (testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace physics_test
