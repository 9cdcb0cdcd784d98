// A race allocates nothing on the heap from its first frame to the player's finish, that frame
// included: every level of the set, its first race, as the headless game plays it (the player runs
// the centre line and takes what lies there, rivals steer and wear their props, pickups grow back,
// the ranking and the animation run). What a race needs (pools, caches, the models of hidden props)
// is made while the level loads. The same holds drawn: the largest level's first race offscreen,
// its render phase counted in every frame. This binary replaces the global operator new to count;
// an allocation names where it happened.

#include "engine/backend/gl/egl_offscreen.h"
#include "engine/core/system.h"
#include "engine/render/gl/gl_device.h"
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

// Notes the end of the race: the player's finish, won or lost.
class RaceEnd {
  public:
    explicit RaceEnd(testing_support::GameWorld& game) {
        for (const char* end : {"OnLevelWin", "OnLevelFail"})
            if (auto* signal = game.assets.Find<engine::Signal>(end))
                signal->AddListener([this] { finished_ = true; }, "race end", 0, nullptr);
    }
    bool Finished() const { return finished_; }

  private:
    bool finished_ = false;
};

class HeadlessFirstRace : public testing::TestWithParam<Case> {};

TEST_P(HeadlessFirstRace, AllocatesNothingFromItsFirstFrame) {
    testing_support::GameWorld game(GetParam().levelIndex);
    const RaceEnd end(game);
    game.RunIntoRace(0.0);
    long count = 0;
    int frames = 0;
    // Up to the player's finish, its frame included: that frame starts what follows the race
    // (the end shot, the end panel's delay).
    while (frames < kMaxRaceFrames && !end.Finished()) {
        long allocations = 0;
        {
            Counting counting;
            game.Step();
            allocations = counting.Count();
        }
        ++frames;
        if (allocations && !count) PrintSites(allocations);
        count += allocations;
    }
    EXPECT_TRUE(end.Finished()) << "the race did not finish";
    EXPECT_EQ(count, 0) << "heap allocations in the " << frames << " frames of the first race of "
                        << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Levels, HeadlessFirstRace,
                         testing::Values(Case{"level_01", 0}, Case{"level_02", 1},
                                         Case{"level_03", 2}, Case{"level_04", 3},
                                         Case{"level_05", 4}, Case{"level_06", 5},
                                         Case{"level_07", 6}, Case{"level_08", 7},
                                         Case{"level_09", 8}, Case{"level_10", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the systems between the two of a pair allocate in the render phase, frame after frame.
struct DrawnCount {
    bool on = false;
    long allocations = 0;
    int frames = 0;
    bool printed = false;
};

class RenderPhaseCount : public engine::System {
  public:
    RenderPhaseCount(bool start, DrawnCount& count) : start_(start), count_(count) {}
    void Run(engine::FramePhase phase, engine::World&) override {
        if (phase != engine::FramePhase::Render) return;
        Counter& c = TheCounter();
        if (start_) {
            c.count = 0;
            c.counting = count_.on;
            return;
        }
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
    TheCounter().skipDriver = true;
    DrawnCount count;
    testing_support::GameWorld game(9, 1, [&](engine::World& world) {
        world.AddSystem<RenderPhaseCount>(true, count);
        world.AddSystem<engine::RenderSystem>(
            std::make_unique<engine::GlDevice>(*surface, world.assetRoot()));
        world.AddSystem<RenderPhaseCount>(false, count);
    });
    const RaceEnd end(game);
    game.RunIntoRace(0.0);
    count.on = true;
    int frames = 0;
    for (; frames < kMaxRaceFrames && !end.Finished(); ++frames) game.Step();
    TheCounter().counting = false;
    TheCounter().skipDriver = false;
    EXPECT_TRUE(end.Finished()) << "the race did not finish";
    EXPECT_EQ(count.allocations, 0)
        << "heap allocations drawing " << count.frames << " frames of level_10";
    EXPECT_EQ(count.frames, frames) << "every frame of the race is drawn and counted";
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
