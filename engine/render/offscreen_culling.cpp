#include "engine/render/offscreen_culling.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"

#include <algorithm>
#include <cmath>

namespace engine {

OffscreenCulling::Sight OffscreenCulling::Classify(const Frustum& view, vec4 sphere) {
    bool across = false;
    for (const vec4& p : view.planes) {
        const float d = glm::dot(vec3(p), vec3(sphere)) + p.w;
        if (d < -sphere.w) return Sight::kOut;
        across |= d < sphere.w;
    }
    return across ? Sight::kAcross : Sight::kIn;
}

void OffscreenCulling::TestMembers(const Frustum& view, Column& column) {
    // Plane by plane over plain arrays that alias nothing, so that the compiler tests several
    // spheres at once: the margin left is the sphere's radius less its distance out.
    const size_t n = column.members.size();
    const float* __restrict x = column.xs.data();
    const float* __restrict y = column.ys.data();
    const float* __restrict z = column.zs.data();
    const float* __restrict r = column.radii.data();
    float* __restrict margin = column.margins.data();
    std::fill_n(margin, n, std::numeric_limits<float>::max());
    for (const vec4& p : view.planes) {
        const float px = p.x, py = p.y, pz = p.z, pw = p.w;
        for (size_t i = 0; i < n; ++i)
            margin[i] = std::min(margin[i], px * x[i] + py * y[i] + pz * z[i] + pw + r[i]);
    }
}

void OffscreenCulling::OnComponentAdded(Component& c) {
    if (c.Is<Camera>()) {
        cameras_.push_back(static_cast<Camera*>(&c));
        return;
    }
    if (c.Is<RenderEnvironment>()) {
        environments_.push_back(static_cast<RenderEnvironment*>(&c));
        return;
    }
    if (c.OffscreenRadius() <= 0.f) return;
    auto [it, added] = idOf_.try_emplace(&c.object(), 0);
    if (added) it->second = NewEntry(c.object());
    const size_t id = it->second;
    entries_[id].components.push_back(&c);
    // The object's place decides for all its components.
    if (IsHeld(id)) c.HoldUpdates(kHoldOffscreen, true);
}

size_t OffscreenCulling::NewEntry(Object& object) {
    size_t id = entries_.size();
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        entries_.emplace_back();
    }
    // In sight, and filed nowhere, until a frame has read its place.
    Entry& e = entries_[id];
    e.object = &object;
    e.moved = true;
    // Room for every entry to move or change sight in one frame, made while the level loads.
    moved_.reserve(entries_.size());
    deciding_.reserve(entries_.size());
    moved_.push_back(id);
    object.WatchTransform();
    return id;
}

void OffscreenCulling::OnComponentRemoved(Component& c) {
    std::erase(cameras_, &c);
    std::erase(environments_, &c);
    auto it = idOf_.find(&c.object());
    if (it == idOf_.end()) return;
    const size_t id = it->second;
    Entry& e = entries_[id];
    if (std::erase(e.components, &c) == 0 || !e.components.empty()) return;
    Unfile(id);
    e.object->UnwatchTransform();
    e = Entry{};
    idOf_.erase(it);
    freeIds_.push_back(id);
}

void OffscreenCulling::OnTransformChanged(Object& o) {
    auto it = idOf_.find(&o);
    if (it == idOf_.end()) return;
    // What is in sight moves by itself and is read when it leaves; only a held one needs it.
    Entry& e = entries_[it->second];
    if (IsHeld(it->second) && !e.moved) {
        e.moved = true;
        moved_.push_back(it->second);
    }
}

int OffscreenCulling::HeldCount() const {
    int held = 0;
    for (const Column& column : columns_) held += column.heldCount;
    return held;
}

bool OffscreenCulling::IsHeld(size_t id) const {
    const Entry& e = entries_[id];
    return e.column >= 0 && columns_[size_t(e.column)].held[e.slot];
}

void OffscreenCulling::ReadPlace(size_t id) {
    Entry& e = entries_[id];
    const Transform& t = e.object->transform;
    const vec3 scale = glm::abs(t.LossyScale());
    float radius = 0.f;
    for (const Component* c : e.components) radius = std::max(radius, c->OffscreenRadius());
    e.object->AcknowledgeTransform();
    File(id, vec4(t.Position(), radius * std::max({scale.x, scale.y, scale.z})));
}

void OffscreenCulling::Reserve(Column& column, size_t count) {
    if (column.members.capacity() >= count) return;
    count = std::max(count, column.members.capacity() * 2);
    column.members.reserve(count);
    for (auto* v : {&column.xs, &column.ys, &column.zs, &column.radii, &column.margins})
        v->reserve(count);
    column.held.reserve(count);
}

int OffscreenCulling::ColumnAt(int32_t cx, int32_t cz) {
    const uint64_t key = (uint64_t(uint32_t(cx)) << 32) | uint32_t(cz);
    auto [at, added] = columnAt_.try_emplace(key, int(columns_.size()));
    if (added) {
        Column& column = columns_.emplace_back();
        const vec2 centre = (vec2(float(cx), float(cz)) + 0.5f) * kColumnSize;
        column.bound = vec4(centre.x, 0.f, centre.y, 0.f);
    }
    return at->second;
}

void OffscreenCulling::File(size_t id, vec4 sphere) {
    Entry& e = entries_[id];
    // A place that is not finite is filed nowhere and stays in sight.
    if (!std::isfinite(glm::dot(sphere, sphere))) {
        if (IsHeld(id)) SetHeld(id, false);
        Unfile(id);
        return;
    }
    const auto cx = int32_t(std::floor(sphere.x / kColumnSize));
    const auto cz = int32_t(std::floor(sphere.z / kColumnSize));
    const bool first = e.column < 0;
    const int at = ColumnAt(cx, cz);
    // Filed for the first time (while its level loads): the columns around it are made too, with
    // room for what moves in later (runners' effects along the track).
    if (first)
        for (int32_t dx = -1; dx <= 1; ++dx)
            for (int32_t dz = -1; dz <= 1; ++dz) {
                Column& near = columns_[size_t(ColumnAt(cx + dx, cz + dz))];
                Reserve(near, near.members.size() + kRoomForMovers);
            }
    if (e.column != at) {
        const bool held = IsHeld(id);
        Unfile(id);
        Column& column = columns_[size_t(at)];
        if (first) Reserve(column, column.members.size() + 1 + kRoomForMovers);
        e.column = at;
        e.slot = column.members.size();
        column.members.push_back(id);
        for (auto* v : {&column.xs, &column.ys, &column.zs, &column.radii}) v->push_back(0.f);
        column.held.push_back(held);
        column.margins.push_back(0.f);
        column.heldCount += held;
    }
    Column& column = columns_[size_t(e.column)];
    column.xs[e.slot] = sphere.x;
    column.ys[e.slot] = sphere.y;
    column.zs[e.slot] = sphere.z;
    column.radii[e.slot] = sphere.w;
    column.yLow = std::min(column.yLow, sphere.y);
    column.yHigh = std::max(column.yHigh, sphere.y);
    column.maxRadius = std::max(column.maxRadius, sphere.w);
    const float halfHeight = 0.5f * (column.yHigh - column.yLow);
    column.bound.y = 0.5f * (column.yHigh + column.yLow);
    column.bound.w =
        std::sqrt(0.5f * kColumnSize * kColumnSize + halfHeight * halfHeight) + column.maxRadius;
}

void OffscreenCulling::Unfile(size_t id) {
    Entry& e = entries_[id];
    if (e.column < 0) return;
    Column& column = columns_[size_t(e.column)];
    column.heldCount -= column.held[e.slot];
    const size_t last = column.members.size() - 1;
    auto move = [&](auto& v) {
        v[e.slot] = v[last];
        v.pop_back();
    };
    move(column.members);
    move(column.xs);
    move(column.ys);
    move(column.zs);
    move(column.radii);
    move(column.held);
    move(column.margins);
    if (e.slot < column.members.size()) entries_[column.members[e.slot]].slot = e.slot;
    e.column = -1;
}

void OffscreenCulling::SetHeld(size_t id, bool hold) {
    const Entry& e = entries_[id];
    Column& column = columns_[size_t(e.column)];
    column.heldCount += int(hold) - int(column.held[e.slot]);
    column.held[e.slot] = hold;
    for (Component* c : e.components) c->HoldUpdates(kHoldOffscreen, hold);
}

void OffscreenCulling::Decide(size_t id, const Frustum& view) {
    if (IsHeld(id)) {
        SetHeld(id, false);
        return;
    }
    // Leaving by where it was last read: read where it is now before holding it. If that
    // takes it to another column, it is decided there next frame.
    const int column = entries_[id].column;
    ReadPlace(id);
    const Entry& e = entries_[id];
    if (e.column != column) return;
    const Column& c = columns_[size_t(column)];
    if (!view.SphereVisible({c.xs[e.slot], c.ys[e.slot], c.zs[e.slot]}, c.radii[e.slot]))
        SetHeld(id, true);
}

void OffscreenCulling::ReleaseAll() {
    for (size_t id = 0; id < entries_.size(); ++id)
        if (entries_[id].object && IsHeld(id)) SetHeld(id, false);
}

const Camera* OffscreenCulling::MainCamera() const {
    // The one the renderer draws the world through.
    const Camera* main = nullptr;
    for (const Camera* c : cameras_)
        if (c->IsActiveAndEnabled() && (!main || c->depth >= main->depth)) main = c;
    return main;
}

void OffscreenCulling::Run(FramePhase phase, World&) {
    if (phase != FramePhase::Render) return;
    // New ones, and held ones moved by something else: their place now.
    for (size_t id : moved_) {
        Entry& e = entries_[id];
        if (!e.object || !e.moved) continue;
        e.moved = false;
        ReadPlace(id);
    }
    moved_.clear();

    const Camera* camera = MainCamera();
    if (!camera) {
        ReleaseAll();
        return;
    }
    Frustum view(camera->ViewProjection());
    for (const RenderEnvironment* env : environments_) {
        if (!env->IsActiveAndEnabled() || env->fogEnd >= camera->farClipPlane) continue;
        const Transform& t = camera->transform();
        const vec3 forward = t.Forward();
        view.planes[Frustum::kFar] = vec4(-forward, glm::dot(forward, t.Position()) + env->fogEnd);
    }

    // What changes is gathered first: deciding may file an object in another column. Each
    // column has its turn every few frames; the radii leave room for the view's move meanwhile.
    deciding_.clear();
    turn_ = (turn_ + 1) % kTurns;
    for (size_t c = turn_; c < columns_.size(); c += kTurns) {
        Column& column = columns_[c];
        const int live = int(column.members.size());
        if (live == 0) continue;
        const Sight sight = Classify(view, column.bound);
        // Wholly out with all held, or wholly in with none: nothing changes.
        if ((sight == Sight::kOut && column.heldCount == live) ||
            (sight == Sight::kIn && column.heldCount == 0))
            continue;
        TestMembers(view, column);
        for (size_t i = 0; i < column.members.size(); ++i)
            if ((column.margins[i] >= 0.f) == bool(column.held[i]))
                deciding_.push_back(column.members[i]);
    }
    for (size_t id : deciding_) Decide(id, view);
}

}  // namespace engine
