/*
 * Draws variants from sound sets of various sizes with a seeded Random and looks at the order and
 * spread of what comes out. The clips are told apart by name only, the names being the variants'
 * indices.
 */
#include "game/ui_kit/sound_set.h"

#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

// The sample values do not matter here; they only make it a clip with some content.
ClipRef Named(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(10, 100);
    return clip;
}

game::SoundSet SetOf(int variants) {
    game::SoundSet set;
    set.name = "pickup";
    for (int i = 0; i < variants; ++i) set.soundsElements.push_back(Named(std::to_string(i)));
    return set;
}

}  // namespace

TEST(SoundSet, NeverRepeatsTheLastVariantAndStillDrawsThemAll) {
    for (int variants : {2, 3, 5}) {
        Random random(11);
        game::SoundSet set = SetOf(variants);
        std::map<std::string, int> drawn;
        std::string last;
        for (int i = 0; i < 600; ++i) {
            const std::string name = set.GetSound(random)->name;
            EXPECT_NE(name, last) << variants << " variants, draw " << i;
            last = name;
            ++drawn[name];
        }
        // The tolerance is a third of the fair share: 300 give or take 100 for two variants, 120
        // give or take 40 for five.
        ASSERT_EQ(int(drawn.size()), variants);
        // Fair among the others: no variant far from its share.
        for (const auto& [name, count] : drawn)
            EXPECT_NEAR(count, 600 / variants, 600 / variants / 3) << name;
    }
}

TEST(SoundSet, OneVariantIsAlwaysThatOneAndNoneFails) {
    Random random(1);
    game::SoundSet one = SetOf(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(one.GetSound(random)->name, "0");
    game::SoundSet none = SetOf(0);
    try {
        // Must throw; if it returns, FAIL reports it.
        none.GetSound(random);
        FAIL() << "an empty set gave a sound";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "sound set 'pickup' has no sounds");
    }
}

TEST(SoundSet, DrawsFollowTheSeed) {
    auto draws = [] {
        // Both the generator and the set are new in each run, because the set also remembers its
        // last variant.
        Random random(5);
        game::SoundSet set = SetOf(4);
        std::string seq;
        for (int i = 0; i < 20; ++i) seq += set.GetSound(random)->name;
        return seq;
    };
    EXPECT_EQ(draws(), draws());
}
