/*
 * Polls the player manager in LateUpdate and touches the images only when the heart count or the
 * rung differs from what was drawn last. LateUpdate hands the two numbers to ShowPips and
 * ShowNextProp, which each remember their last drawn value. Both memories start at -1, so the
 * first draw sets the pictures without a pop and later changes animate.
 */
#include "game/ui_kit/rung_progress_display.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "engine/tween/tweens.h"

#include <algorithm>

IMMUNE_REGISTER(game::PropIcon) {
    type.Field("prop", &game::PropIcon::prop).Field("sprite", &game::PropIcon::sprite);
}

IMMUNE_REGISTER(game::RungProgressDisplay) {
    type.Field("player", &game::RungProgressDisplay::player)
        .Field("pips", &game::RungProgressDisplay::pips)
        .Field("emptyPipSprite", &game::RungProgressDisplay::emptyPipSprite)
        .Field("fullPipSprite", &game::RungProgressDisplay::fullPipSprite)
        .Field("nextPropIcon", &game::RungProgressDisplay::nextPropIcon)
        .Field("propIcons", &game::RungProgressDisplay::propIcons)
        .Field("topRungSprite", &game::RungProgressDisplay::topRungSprite);
}

namespace game {

namespace {

constexpr float kPopFrom = 0.6f;
constexpr float kPopSeconds = 0.25f;

// What changed eases in with a little overshoot.
void Pop(engine::Object& object) {
    // Ends a tween still running on the object, so that two pops in quick succession don't both
    // drive its scale.
    engine::Tweens::Kill(object);
    object.transform.SetLocalScale(engine::vec3(kPopFrom, kPopFrom, 1.f));
    engine::Tweens::Scale(object, engine::vec3(1.f), kPopSeconds).SetEase(engine::Ease::OutBack);
}

// Compares the objects themselves, so two different props with the same name don't count as one.
bool Holds(const PlayerLevel& rung, const engine::Object& prop) {
    return std::any_of(rung.playerHang.begin(), rung.playerHang.end(),
                       [&](const auto& p) { return p.Get() == &prop; });
}

}  // namespace

void RungProgressDisplay::Start() {
    if (!player || !player->RungIndex())
        engine::LogError("the rung progress on '{}' needs the player's PlayerManager with its rung",
                         object().Path());
}

void RungProgressDisplay::LateUpdate() {
    if (!player) return;
    const PlayerManager& manager = *player;
    const engine::SharedInt* rung = manager.RungIndex();
    if (!rung) return;
    ShowPips(manager.collectedHealthCount);
    ShowNextProp(rung->Value());
}

void RungProgressDisplay::ShowPips(int hearts) {
    if (hearts == shownHearts_) return;
    for (int i = 0; i < int(pips.size()); ++i) {
        engine::Image& pip = *pips[size_t(i)];
        const bool full = i < hearts;
        // Only newly filled pips pop: going from 2 to 4 hearts pops pips 2 and 3, while a falling
        // count pops none.
        if (full && i >= shownHearts_ && shownHearts_ >= 0) Pop(pip.object());
        pip.sprite = full ? fullPipSprite : emptyPipSprite;
    }
    shownHearts_ = hearts;
}

void RungProgressDisplay::ShowNextProp(int rung) {
    if (rung == shownRung_) return;
    engine::Image& icon = *nextPropIcon;
    const std::string sprite = NextPropSprite(rung);
    // The image, not its object, goes dark: the HUD's switch turns objects back on.
    icon.SetEnabled(!sprite.empty());
    icon.sprite = sprite;
    if (shownRung_ >= 0) Pop(icon.object());
    shownRung_ = rung;
}

std::string RungProgressDisplay::NextPropSprite(int rung) const {
    const PlayerLevelLadder& ladder = player->playerLevels;
    // With 5 rungs, rung 4 gives 5 >= 5 and ends here, so the lookup below stays within the
    // ladder.
    if (rung + 1 >= int(ladder.size())) return topRungSprite;
    const PlayerLevel& next = ladder.Rung(rung + 1);
    // Below rung 0 there is no current rung, and no prop of the next one is skipped as already
    // held.
    const PlayerLevel* current = rung >= 0 ? &ladder.Rung(rung) : nullptr;
    // Searching from the back lets the first match be the last addition; a prop missing from
    // propIcons falls through to the one before it.
    for (auto prop = next.playerHang.rbegin(); prop != next.playerHang.rend(); ++prop) {
        if (!*prop || (current && Holds(*current, **prop))) continue;
        for (const PropIcon& icon : propIcons)
            if (icon.prop == (*prop)->name) return icon.sprite;
    }
    return {};
}

}  // namespace game
