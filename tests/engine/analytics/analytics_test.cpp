/*
 * Checks the shared analytics slot: it reads null until an instance is installed, passes events to
 * that instance, and reads null again once cleared.
 */
#include "engine/analytics/analytics.h"
#include "engine/analytics/memory_analytics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnalyticsTest, OffUntilAnInstanceIsInstalled) {
    Analytics::SetInstance(nullptr);
    EXPECT_EQ(Analytics::Instance(), nullptr);

    auto memory = std::make_unique<MemoryAnalytics>();
    // Taken before the move, which leaves memory null.
    MemoryAnalytics* events = memory.get();
    Analytics::SetInstance(std::move(memory));
    Analytics::Instance()->TrackProgression(ProgressionStatus::Fail, "Level 007", 0);
    EXPECT_EQ(events->Events(),
              (std::vector<MemoryAnalytics::Event>{{ProgressionStatus::Fail, "Level 007", 0}}));

    Analytics::SetInstance(nullptr);
    EXPECT_EQ(Analytics::Instance(), nullptr);
}

}  // namespace
}  // namespace engine
