/*
 * Fills a text label with the player's finishing place as an English ordinal plus a suffix, each
 * time the component is enabled.
 */
#include "game/ui_kit/finish_place_label.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::FinishPlaceLabel) {
    type.Field("ranking", &game::FinishPlaceLabel::ranking)
        .Field("label", &game::FinishPlaceLabel::label)
        .Field("suffix", &game::FinishPlaceLabel::suffix);
}

namespace game {

std::string OrdinalPlace(int place) {
    const int lastTwo = place % 100, last = place % 10;
    const char* ending = "th";
    // Places ending in 11 to 13 keep "th" despite their last digit: 112 has lastTwo 12 and gives
    // "112th", while 22 gives "22nd".
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1)
            ending = "st";
        else if (last == 2)
            ending = "nd";
        else if (last == 3)
            ending = "rd";
    }
    return std::to_string(place) + ending;
}

void FinishPlaceLabel::OnEnable() {
    // The ranking index counts from 0, so index 1 reads "2nd".
    label->text = OrdinalPlace(ranking->index + 1) + suffix;
}

}  // namespace game
