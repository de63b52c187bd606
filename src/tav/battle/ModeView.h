// What a battle's rules and mode show beside the field, told as it happens: the HUD's read-outs and
// banners, the marks of the player's selection, the lesson's hook, the announcement of a battle
// item, and the hand-over to the results. The rules never wait on it and never read back from it.
// The battle screen shows it; NullModeView ignores everything; tests record.
#pragma once

#include <cstdint>
#include <string_view>

namespace tav {

class RoboSprite;

class ModeView {
public:
    virtual ~ModeView() = default;

    // The placement marks of the selected card and the display of the selected cell are out of
    // date (a robo entered, a skill moved robos).
    virtual void updateUI() = 0;
    // A disturbing skill cancels the player's cell selection.
    virtual void cancelSelection() = 0;
    // The hurry-up banner, flashes and glow.
    virtual void showHurryUp() = 0;
    // The skill-chain counter for chain number `num`.
    virtual void showSkillChain(int32_t num) = 0;
    // The wave read-out after wave `count` of `total` entered; the final wave's banner only with
    // `showLabel`.
    virtual void updateWave(int32_t count, int32_t total, bool showLabel) = 0;
    // A player robo's skill became ready (the lesson's hook).
    virtual void skillReady(RoboSprite& robo) = 0;
    // A lost-card notice for a card of the recorded opponent: type 0 it was sacrificed, 1 a skill of
    // the player destroyed it.
    virtual void pushLostCardId(int32_t type, int32_t roboId) = 0;
    // A UI voice by its key: the announcement of a battle item.
    virtual void playUIVoice(std::string_view key) = 0;
    // The mode's results follow: the battle HUD goes.
    virtual void cleanupOnBattleResult() = 0;
};

// The mode view of a battle nobody watches.
class NullModeView : public ModeView {
public:
    void updateUI() override { }
    void cancelSelection() override { }
    void showHurryUp() override { }
    void showSkillChain(int32_t) override { }
    void updateWave(int32_t, int32_t, bool) override { }
    void skillReady(RoboSprite&) override { }
    void pushLostCardId(int32_t, int32_t) override { }
    void playUIVoice(std::string_view) override { }
    void cleanupOnBattleResult() override { }
};

} // namespace tav
