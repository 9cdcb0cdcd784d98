#pragma once
// Routines: coroutines hosted by a component, resumed once per frame by the world.
//
//   Routine LevelLoader::Load(int index) {
//       co_await NextFrame{};
//       co_await WaitSeconds{1.5f};          // game time, stops while paused
//       co_await WaitSecondsRealtime{0.5f};  // real time
//   }
//
// Write routines as member functions or free functions taking their inputs by value: a lambda's
// captures do not outlive the lambda object.

#include "engine/core/lifetime.h"
#include "engine/core/routine_frames.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "engine/core/coroutine.h"

namespace engine {

class Component;
struct Time;

struct NextFrame {};
struct WaitSeconds {
    double seconds;
};
struct WaitSecondsRealtime {
    double seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
  public:
    enum class WaitKind { Frame, GameTime, RealTime, Until };

    struct promise_type {
        WaitKind wait = WaitKind::Frame;
        double seconds = 0.0;
        std::function<bool()> condition;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return routine_frames::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_frames::Give(frame, size);
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) {
            wait = WaitKind::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            wait = WaitKind::GameTime;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitSecondsRealtime w) {
            wait = WaitKind::RealTime;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = WaitKind::Until;
            condition = std::move(w.condition);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Runs the routine up to its first wait, then keeps it until it ends or is stopped.
    RoutineHandle Start(Component& host, Routine routine, const Time& time);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& host);
    // Resumes every routine whose wait is over (each at most once per frame).
    void Resume(const Time& time);
    int Count() const;
    // Ends every routine at once.
    void Clear();

  private:
    struct Entry {
        uint64_t id;
        Component* host;
        std::shared_ptr<const LifeToken> hostToken;
        Routine::Handle handle;
        int suspendedFrame = 0;
        double deadline = 0.0;
        bool running = false;
        bool stopped = false;
    };

    void Step(Entry& entry, const Time& time);
    void Prune();

    std::vector<std::unique_ptr<Entry>> entries_;
    // Entries of ended routines, kept for the next ones to start.
    std::vector<std::unique_ptr<Entry>> spare_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
