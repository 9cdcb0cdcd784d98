// A race frame allocates nothing on the heap once the game has played the level: every level of
// the set, from two seconds into its race run a second time, as the headless game plays it (the
// player runs the centre line and takes what lies there, rivals steer, pickups grow back, the
// ranking and the animation run). A frame that makes objects (a prop's model built the first time
// it shows) is not a steady one and is not counted; nearly all frames are.
// Drawing allocates nothing from the very first frame of a first race: the largest level drawn
// offscreen, its render phase counted in each frame from the start of gameplay to the finish
// (frames that build a prop's model excepted, as above).
// This binary replaces the global operator new to count; an allocation names where it happened.

#include "engine/backend/gl/egl_offscreen.h"
#include "engine/core/system.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/vars/signal.h"
#include "tests/support/game_world.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr int kFrames = 300;
constexpr int kDrawnWidth = 180, kDrawnHeight = 320;
// A race of the set lasts well under a minute.
constexpr int kMaxRaceFrames = 60 * 120;
constexpr int kKeptTraces = 4;
constexpr int kTraceDepth = 24;

struct Counter {
    std::atomic<bool> counting{false};
    std::atomic<long> count{0};
    // Where the first allocations came from; filled without allocating.
    std::array<std::array<void*, kTraceDepth>, kKeptTraces> traces{};
    std::array<int, kKeptTraces> depths{};
    bool tracing = false;
    // Not what the GL driver asks for (its shader compiler keeps its own caches).
    bool skipDriver = false;
};

// Whether the allocation was asked for by the GL driver or its compiler, from the few frames
// above it.
bool FromDriver() {
    std::array<void*, 8> frames{};
    const int depth = backtrace(frames.data(), int(frames.size()));
    for (int i = 1; i < depth; ++i) {
        Dl_info info{};
        if (!dladdr(frames[size_t(i)], &info) || !info.dli_fname) continue;
        const std::string_view file(info.dli_fname);
        if (file.find("libLLVM") != file.npos || file.find("_dri") != file.npos) return true;
    }
    return false;
}

Counter& TheCounter() {
    static Counter counter;
    return counter;
}

void Note() {
    Counter& c = TheCounter();
    if (!c.counting.load(std::memory_order_relaxed) || c.tracing) return;
    if (c.skipDriver) {
        c.tracing = true;
        const bool driver = FromDriver();
        c.tracing = false;
        if (driver) return;
    }
    const long n = c.count.fetch_add(1);
    if (n >= kKeptTraces) return;
    c.tracing = true;
    c.depths[size_t(n)] = backtrace(c.traces[size_t(n)].data(), kTraceDepth);
    c.tracing = false;
}

void* Allocate(std::size_t size, std::align_val_t align = std::align_val_t(0)) {
    Note();
    void* p = align == std::align_val_t(0)
                  ? std::malloc(size ? size : 1)
                  : std::aligned_alloc(size_t(align),
                                       (size + size_t(align) - 1) / size_t(align) * size_t(align));
    if (!p) throw std::bad_alloc();
    return p;
}

// Counts the allocations made while it lives.
class Counting {
  public:
    Counting() {
        TheCounter().count = 0;
        TheCounter().counting = true;
    }
    ~Counting() { TheCounter().counting = false; }
    long Count() const { return TheCounter().count; }
};

// The allocation sites kept, as raw frames: addr2line -e <binary> turns them into lines.
void PrintSites(long count) {
    Counter& c = TheCounter();
    for (long i = 0; i < std::min<long>(count, kKeptTraces); ++i) {
        std::fprintf(stderr, "allocation %ld:\n", i + 1);
        backtrace_symbols_fd(c.traces[size_t(i)].data(), c.depths[size_t(i)], STDERR_FILENO);
    }
}

struct Case {
    const char* name;
    int levelIndex;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class SteadyRaceFrame : public testing::TestWithParam<Case> {};

TEST_P(SteadyRaceFrame, AllocatesNothing) {
    testing_support::GameWorld game(GetParam().levelIndex);
    // The races before fill the pools and caches to what this level needs; the same race again,
    // after a reload, is the steady state. Two of them: the first, from the cold start, is not
    // quite the race every reload repeats (with rivals in lanes, some levels' reloaded races
    // meet more pickups in one physics step than the first did).
    game.RunIntoRace(7.0);
    game.ReloadLevel();
    game.RunIntoRace(7.0);
    game.ReloadLevel();
    game.RunIntoRace(2.0);
    long count = 0;
    int counted = 0;
    // Five seconds: pickups taken in that time grow back in it too.
    for (int frame = 0; frame < kFrames; ++frame) {
        const uint64_t made = game.world.ComponentsCreated();
        long allocations = 0;
        {
            Counting counting;
            game.Step();
            allocations = counting.Count();
        }
        if (game.world.ComponentsCreated() != made) continue;
        ++counted;
        if (allocations && !count) PrintSites(allocations);
        count += allocations;
    }
    EXPECT_EQ(count, 0) << "heap allocations in " << counted << " frames of " << GetParam().name;
    EXPECT_GE(counted, kFrames * 9 / 10) << "frames that made objects are not counted";
}

INSTANTIATE_TEST_SUITE_P(Levels, SteadyRaceFrame,
                         testing::Values(Case{"level_01", 0}, Case{"level_02", 1},
                                         Case{"level_03", 2}, Case{"level_04", 3},
                                         Case{"level_05", 4}, Case{"level_06", 5},
                                         Case{"level_07", 6}, Case{"level_08", 7},
                                         Case{"level_09", 8}, Case{"level_10", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the systems between the two of a pair allocate in the render phase, frame after frame.
// A frame that made objects (a prop's model built the first time it shows) is not counted.
struct DrawnCount {
    bool on = false;
    long allocations = 0;
    int frames = 0;
    uint64_t created = 0;  // components made up to the last frame's drawing
    bool printed = false;
};

class RenderPhaseCount : public engine::System {
  public:
    RenderPhaseCount(bool start, DrawnCount& count) : start_(start), count_(count) {}
    void Run(engine::FramePhase phase, engine::World& world) override {
        if (phase != engine::FramePhase::Render) return;
        Counter& c = TheCounter();
        const bool made = world.ComponentsCreated() != count_.created;
        if (start_) {
            c.count = 0;
            c.counting = count_.on && !made;
            return;
        }
        count_.created = world.ComponentsCreated();
        if (!c.counting) return;
        c.counting = false;
        ++count_.frames;
        if (c.count && !count_.printed) {
            PrintSites(c.count);
            count_.printed = true;
        }
        count_.allocations += c.count;
    }

  private:
    bool start_;
    DrawnCount& count_;
};

TEST(FirstRace, IsDrawnWithoutAllocatingFromItsFirstFrame) {
    std::string why;
    std::unique_ptr<engine::EglOffscreen> surface =
        engine::EglOffscreen::Open(kDrawnWidth, kDrawnHeight, &why);
    if (!surface) {
        if (std::getenv("CI")) FAIL() << "no offscreen rendering on a CI machine: " << why;
        GTEST_SKIP() << "offscreen rendering is not available here: " << why;
    }
    engine::RenderAssets::SetRoot(std::string(IMMUNE_SOURCE_DIR) + "/assets");
    TheCounter().skipDriver = true;
    DrawnCount count;
    testing_support::GameWorld game(9, 1, [&](engine::World& world) {
        world.AddSystem<RenderPhaseCount>(true, count);
        world.AddSystem<engine::RenderSystem>(std::make_unique<engine::GlDevice>(*surface));
        world.AddSystem<RenderPhaseCount>(false, count);
    });
    bool finished = false;
    for (const char* end : {"OnLevelWin", "OnLevelFail"})
        if (auto* signal = game.assets.Find<engine::Signal>(end))
            signal->AddListener([&] { finished = true; }, "race end", 0, nullptr);
    game.RunIntoRace(0.0);
    count.on = true;
    int frames = 0;
    for (; frames < kMaxRaceFrames && !finished; ++frames) game.Step();
    TheCounter().counting = false;
    TheCounter().skipDriver = false;
    EXPECT_TRUE(finished) << "the race did not finish";
    EXPECT_EQ(count.allocations, 0)
        << "heap allocations drawing " << count.frames << " frames of level_10";
    EXPECT_GE(count.frames, frames * 9 / 10) << "frames that made objects are not counted";
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return Allocate(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return Allocate(size, align);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
