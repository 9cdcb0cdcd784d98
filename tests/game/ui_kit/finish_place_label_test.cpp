// The place on an end screen: the ranking's place at the finish as an ordinal, written when the
// screen appears; a screen without its ranking says so and keeps its text.

#include "game/ui_kit/finish_place_label.h"

#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace {

// Screen starts inactive, so the label first writes its text when a test activates the screen.
// Without wiring, the label has its Text but no ranking.
struct EndScreen {
    explicit EndScreen(bool wired = true) {
        json scene = json::parse(R"({"scene": "end", "objects": [
            {"name": "Ranking", "components": [{"type": "PlayerPositionManager"}]},
            {"name": "Screen", "active": false, "children": [{"name": "Place", "components": [
                {"type": "Text", "fields": {"text": "-"}},
                {"type": "FinishPlaceLabel", "fields": {"label": "Screen/Place:Text"}}]}]}]})");
        if (wired)
            scene["objects"][1]["children"][0]["components"][1]["fields"]["ranking"] =
                "Ranking:PlayerPositionManager";
        t.LoadScene(scene);
    }
    // Sets the ranking and shows the screen once. The text is copied before the screen is hidden
    // again, and hiding it makes the next call a fresh appearance.
    std::string ShownFor(int rankingIndex) {
        t.world.Find("Ranking")->GetComponent<game::PlayerPositionManager>()->index = rankingIndex;
        engine::Object* screen = t.world.Find("Screen");
        screen->SetActive(true);
        std::string shown = t.world.Find("Screen/Place")->GetComponent<engine::Text>()->text;
        screen->SetActive(false);
        return shown;
    }
    testing_support::TestWorld t;
};

}  // namespace

// The last digit picks the ending, except that 11, 12 and 13 take "th". That exception goes by the
// last two digits: 111 gives "111th", while 103 gives "103rd".
TEST(FinishPlaceLabel, OrdinalsFollowEnglish) {
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {6, "6th"},     {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {103, "103rd"}, {111, "111th"}};
    for (const auto& [place, text] : cases) EXPECT_EQ(game::OrdinalPlace(place), text) << place;
}

// The ranking's index counts from zero, so index 1 reads as second place.
TEST(FinishPlaceLabel, ShowsThePlaceTheRankingHeldEachTimeTheScreenAppears) {
    EndScreen s;
    EXPECT_EQ(s.ShownFor(1), "2nd place");
    EXPECT_EQ(s.ShownFor(0), "1st place") << "a later finish rewrites it";
}

TEST(FinishPlaceLabel, AScreenWithoutItsRankingNamesTheObjectAndKeepsItsText) {
    EndScreen s(false);
    engine::Object* screen = s.t.world.Find("Screen");
    screen->SetActive(true);
    // The "-" is the text from the scene data, left untouched.
    EXPECT_EQ(s.t.world.Find("Screen/Place")->GetComponent<engine::Text>()->text, "-");
    EXPECT_TRUE(s.t.log.Contains("Screen/Place (FinishPlaceLabel)"));
}
