// A field view that writes down what the rules tell it, as lines such as "7 anime shoot_loop1 1.9"
// or "7 cue SmokeShown 0" (the robo's sequence number first), "cell E4 cue PoisonShown 0" (E or
// P for the grid, then the cell's index) and "shell bullet 370 to 512 300" (the flight's ms and
// end point), for tests to look for. Labels listed in `missingLabels` are reported as absent from
// every armature.
#pragma once

#include "tav/battle/ModeView.h"
#include "tav/battle/field/FieldView.h"

#include <set>
#include <string>
#include <vector>

namespace strelltest {

class RecordingFieldView : public tav::FieldView {
public:
    bool playAnime(const tav::FieldEntity& who, std::string_view label, double speed,
                   std::string_view next) override;
    void cue(const tav::RoboSprite& robo, tav::RoboCue cue, double value) override;
    void cellCue(const tav::SectionSprite& cell, tav::CellCue cue, double value) override;
    void balloon(const tav::RoboSprite& robo, std::string_view textKey) override;
    void affect(const tav::FieldEntity& who, tav::Affection kind, int32_t ms, double work) override;
    void effect(std::string_view name, tav::FieldPoint at, double scale) override;
    void muzzle(const tav::RoboSprite& robo, std::string_view name, int32_t boneIndex) override;
    void sound(std::string_view name, double volume, const tav::FieldEntity* source, double radius) override;
    void voice(const tav::RoboSprite& robo, int32_t voiceId) override;
    void shake(uint32_t ms, double intensity) override;
    // "7 lockon 2 at 222 161" and "lockon 2 exp": the markers numbered from 1 in their order.
    int32_t lockOn(const tav::RoboSprite& owner, tav::FieldPoint at) override;
    void lockOnExploded(int32_t marker) override;
    void impact(const tav::RoboSprite& shooter, tav::FieldPoint at) override;
    void shellLaunched(const tav::ShellSprite& shell) override;
    void shellExploded(const tav::ShellSprite& shell) override;

    static std::string nameOf(tav::RoboCue cue);
    static std::string nameOf(tav::CellCue cue);
    // "E4" or "P0": the grid and the index of a cell, as cell cues name it.
    static std::string nameOf(const tav::SectionSprite& cell);
    // How many recorded lines contain the fragment.
    size_t count(const std::string& fragment) const;
    bool has(const std::string& fragment) const { return count(fragment) > 0; }
    void clear() { events.clear(); }

    std::vector<std::string> events;
    std::set<std::string> missingLabels;
    int32_t lockOns = 0;
};

// A mode view that writes down what the rules and the mode show beside the field, as lines such as
// "skillChain 2", "wave 1/3 label", "lostCard 0 11", "skillReady 7" (the robo's sequence number) or
// "voice zone.use.missile".
class RecordingModeView : public tav::ModeView {
public:
    void updateUI() override { events.push_back("updateUI"); }
    void cancelSelection() override { events.push_back("cancelSelection"); }
    void showHurryUp() override { events.push_back("hurryUp"); }
    void showSkillChain(int32_t num) override { events.push_back("skillChain " + std::to_string(num)); }
    void updateWave(int32_t count, int32_t total, bool showLabel) override;
    void skillReady(tav::RoboSprite& robo) override;
    void pushLostCardId(int32_t type, int32_t roboId) override;
    void playUIVoice(std::string_view key) override { events.push_back("voice " + std::string(key)); }
    void cleanupOnBattleResult() override { events.push_back("cleanup"); }

    size_t count(const std::string& line) const;
    // The lines that start with the prefix, in their order.
    std::vector<std::string> linesOf(const std::string& prefix) const;
    std::vector<std::string> events;
};

} // namespace strelltest
