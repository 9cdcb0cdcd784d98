/*
 * Keeps coroutines in heap entries and resumes them as their waits end. Start takes over the
 * frame, records the host's life token and runs the body to its first wait through Step, which
 * notes the frame number and deadline. Resume later checks each entry's host, frame and wait
 * before calling Step again. Stopping just sets a flag; Prune, at the end of Resume, destroys the
 * frames and moves the entries to the spares.
 */
#include "engine/core/routine.h"

#include "engine/core/component.h"
#include "engine/core/errors.h"
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    // Moving onto itself would destroy the frame it is meant to keep.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {
constexpr size_t kEntriesMadeAtStart = 32;
}  // namespace

RoutineScheduler::RoutineScheduler() {
    entries_.reserve(kEntriesMadeAtStart);
    spare_.reserve(kEntriesMadeAtStart);
    for (size_t i = 0; i < kEntriesMadeAtStart; ++i) spare_.push_back(std::make_unique<Entry>());
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
    entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, const Time& time) {
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = Entry{};
    }
    entry->id = nextId_++;
    entry->host = &host;
    entry->hostToken = host.SharedToken();
    entry->handle = routine.Release();
    // The reference stays good through Step: the vector may grow when the body starts other
    // routines, but each entry has its own heap allocation.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Room for every entry to go back to the spares without growing them.
    spare_.reserve(entries_.capacity());
    RoutineHandle handle{e.id};
    if (!e.handle) {
        e.stopped = true;
        return handle;
    }
    Step(e, time);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id) e->stopped = true;
}

void RoutineScheduler::StopAll(const Component& host) {
    for (auto& e : entries_)
        if (e->host == &host) e->stopped = true;
}

int RoutineScheduler::Count() const {
    return int(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Step(Entry& e, const Time& time) {
    // Marks the frame as executing so that Prune leaves it alone: a coroutine frame may be
    // destroyed only while suspended.
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& promise = e.handle.promise();
    if (promise.error) {
        const auto& token = e.hostToken;
        // The host may be gone by now, so its pointer is passed on only while the token says
        // alive.
        const Component* host = token && token->alive ? e.host : nullptr;
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            LogFailure(host, "routine", ex.what());
        } catch (...) {
            LogFailure(host, "routine", "unknown failure");
        }
        e.stopped = true;
        return;
    }
    if (e.handle.done()) {
        e.stopped = true;
        return;
    }
    // A routine that waits in frame 10 is not looked at again until frame 11, even with a wait of
    // zero seconds. Deadlines count from this frame's clock: at 10.0 s, a wait of 1.5 s ends on
    // the first frame at or past 11.5 s.
    e.suspendedFrame = time.frameCount;
    if (promise.wait == Routine::WaitKind::GameTime) e.deadline = time.time + promise.seconds;
    if (promise.wait == Routine::WaitKind::RealTime)
        e.deadline = time.unscaledTime + promise.seconds;
}

void RoutineScheduler::Resume(const Time& time) {
    // Routines started during this pass wait for the next frame: iterate over the count at entry.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        const auto& token = e.hostToken;
        if (!token || !token->alive) {
            e.stopped = true;
            continue;
        }
        if (e.suspendedFrame >= time.frameCount) continue;
        auto& promise = e.handle.promise();
        bool ready = false;
        switch (promise.wait) {
            case Routine::WaitKind::Frame:
                ready = true;
                break;
            case Routine::WaitKind::GameTime:
                ready = time.time >= e.deadline;
                break;
            case Routine::WaitKind::RealTime:
                ready = time.unscaledTime >= e.deadline;
                break;
            case Routine::WaitKind::Until: {
                bool met = false;
                // A condition whose guarded call reports failure ends its routine instead of being
                // asked again each frame.
                if (!Guarded(e.host, "routine condition", [&] { met = promise.condition(); })) {
                    e.stopped = true;
                    continue;
                }
                ready = met;
                break;
            }
        }
        if (ready) Step(e, time);
    }
    Prune();
}

void RoutineScheduler::Prune() {
    std::erase_if(entries_, [this](std::unique_ptr<Entry>& e) {
        if (!e->stopped || e->running) return false;
        if (e->handle) e->handle.destroy();
        // A spare entry would otherwise hold on to the token of a host it no longer serves.
        e->hostToken.reset();
        spare_.push_back(std::move(e));
        return true;
    });
}

}  // namespace engine
