#pragma once
// Holds the per-frame hooks of components that only move what is drawn (those with an
// OffscreenRadius) while the sphere about their object is out of the main camera's view, or lies
// past the end of the fog, where everything is fog colour. Without a camera nothing is held.
// Decided after the camera rig has moved the camera, for the next frame, and each part of the
// world every few frames: the radii leave room for the view's move meanwhile, so what comes into
// view is moving before it shows.
//
// A held object does not move by itself, so its place is read when it leaves the view and again
// only when something else moves it (a parent): the object is watched for that. Objects are filed
// in a grid of columns over the ground: a column wholly in or out of view costs one test, only the
// columns across the edge of the view are tested object by object.

#include "engine/core/math.h"
#include "engine/core/system.h"

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class RenderEnvironment;
struct Frustum;

class OffscreenCulling : public System {
  public:
    void Run(FramePhase phase, World& world) override;
    void OnComponentAdded(Component& c) override;
    void OnComponentRemoved(Component& c) override;
    void OnTransformChanged(Object& o) override;

    // Objects held for being out of sight now.
    int HeldCount() const;

  private:
    static constexpr float kColumnSize = 32.f;
    // A column is tested every kTurns frames: what the camera sweeps into view in that time at a
    // runner's pace lies well inside the radii given.
    static constexpr size_t kTurns = 4;
    // Objects that may move into a column beyond those first filed there (runners' effects).
    static constexpr size_t kRoomForMovers = 16;

    struct Entry {
        Object* object = nullptr;  // null: a free slot
        std::vector<Component*> components;
        int column = -1;     // -1 until its place is read, or while it is not finite
        size_t slot = 0;     // in its column's arrays
        bool moved = false;  // its place is to be read again
    };
    // The objects filed over one square of the ground, as plain arrays for the per-frame test.
    struct Column {
        std::vector<size_t> members;
        std::vector<float> xs, ys, zs, radii;
        std::vector<float> margins;  // of the last test: in sight at 0 and over
        std::vector<uint8_t> held;
        int heldCount = 0;
        // Grow only: the column's sphere stays around whatever was ever filed in it.
        float yLow = std::numeric_limits<float>::max();
        float yHigh = -std::numeric_limits<float>::max();
        float maxRadius = 0.f;
        vec4 bound{0.f};
    };
    enum class Sight { kOut, kIn, kAcross };
    // Where a sphere stands against the view.
    static Sight Classify(const Frustum& view, vec4 sphere);
    static void TestMembers(const Frustum& view, Column& column);

    static void Reserve(Column& column, size_t count);
    // The column over (cx, cz), made if there is none.
    int ColumnAt(int32_t cx, int32_t cz);
    size_t NewEntry(Object& object);
    bool IsHeld(size_t id) const;
    void ReadPlace(size_t id);
    void File(size_t id, vec4 sphere);
    void Unfile(size_t id);
    void SetHeld(size_t id, bool hold);
    void Decide(size_t id, const Frustum& view);
    void ReleaseAll();
    const Camera* MainCamera() const;

    std::vector<Entry> entries_;
    std::vector<Column> columns_;
    std::unordered_map<uint64_t, int> columnAt_;
    std::vector<size_t> freeIds_;
    std::vector<size_t> moved_;
    std::vector<size_t> deciding_;  // kept across frames
    size_t turn_ = 0;
    std::unordered_map<const Object*, size_t> idOf_;
    std::vector<Camera*> cameras_;
    std::vector<RenderEnvironment*> environments_;
};

}  // namespace engine
