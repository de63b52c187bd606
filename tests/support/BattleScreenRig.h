// The battle screen on the engine with a manual clock and the game's own services: the sample
// game's settings and the build's placeholder files under rsrc/ (read through the resource
// pipeline as the client reads them), a player with stamina and battle items, a local record, a
// loading dialog that writes down what it is asked, and an intro demo that plays for a set time.
// Headless, the engine draws on a recording GPU without the display list; with the display list it
// builds every frame's draw list as the game does, on the recording GPU or on the offscreen GPU,
// where a frame can be read back.
#pragma once

#include "platform/app/CanvasSize.h"
#include "support/TempDir.h"
#include "support/ZoRig.h"

#include "tav/battle/BattleGameManager.h"
#include "tav/battle/BattleGameState.h"
#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/field/NullFieldView.h"
#include "tav/common/SwitchDialog.h"
#include "tav/data/arguments/BattleArguments.h"
#include "tav/data/arguments/IntroDemoArguments.h"
#include "tav/data/BattleDemo.h"
#include "tav/data/compati/UserData.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace strelltest {

// The shared loading dialog of screen changes: opens, closes and the questions it was asked.
class RecordingSwitchDialog : public tav::SwitchDialog {
public:
    bool isOpened() const override { return opened; }
    void open(bool, bool) override { opened = true; }
    void close() override { opened = false; }
    void showLoadingIcon() override { }
    void showMessageDialog(int kind, const std::string& message, std::function<void(int)> callback) override;

    bool opened = false;
    std::vector<int> kinds;
    std::function<void(int)> answer;
};

// A battle demo that plays for `playMs` of game time and closes in `closeMs`, writing what it is
// told into a trace with the game time: "setup@t", "start@t", "played@t", "finish@t", "closed@t".
class TimedBattleDemo : public zokr::ZoState, public tav::BattleDemo {
public:
    explicit TimedBattleDemo(tav::IntroDemoArguments args, std::shared_ptr<std::vector<std::string>> trace);

    void setup() override { note("setup"); }
    void startDemo(std::function<void()> done) override;
    void finishDemo(std::function<void()> done) override;
    void create() override { note("create"); }

    static inline uint32_t playMs = 4000;
    static inline uint32_t closeMs = 500;
    // While set, the demo never ends.
    static inline bool hold = false;

    // The outro's arguments stand in the intro's form, without opponent or raid.
    tav::IntroDemoArguments args;
    std::string className;

private:
    void note(const std::string& what);
    std::shared_ptr<std::vector<std::string>> trace_;
};

// A battle manager for the hand and the HUD pieces without a screen: a headless battle behind the
// session's operations (its own on a null view, or one given), a card group and an indicator group,
// a skill indicator the test sets, the card lock and a count of calls to unselectAll; the tutorial's
// switches go to the headless battle. Made after the rig: its own battle's groups are in the
// engine's current state, so that they update each frame.
class HudManager : public tav::BattleGameManager {
public:
    HudManager();
    explicit HudManager(tav::HeadlessBattle& battle);

    bool isGhostBattle() override { return battle.isGhostBattle(); }
    bool isRaidBattle() override { return battle.isRaidBattle(); }
    tav::SectionGroup& getSectionGroup(bool player) override { return battle.getSectionGroup(player); }
    tav::SectionGroup& getEnemyGroup(const tav::SectionGroup& group) override { return battle.getEnemyGroup(group); }
    tav::BattleArranger& getArranger() override { return battle.getArranger(); }
    void requestSort() override { battle.requestSort(); }
    int32_t getGameOverTime() override { return battle.getGameOverTime(); }
    void addEnergy(int32_t val, bool noPopup = false) override { battle.addEnergy(val, noPopup); }
    tav::FieldPoint getEnergyIcon() override { return battle.getEnergyIcon(); }
    tav::FieldPoint getTreasureBox() override { return battle.getTreasureBox(); }
    void increaseTreasureBox() override { battle.increaseTreasureBox(); }
    void roboAppeared(tav::SectionSprite& cell) override { battle.roboAppeared(cell); }
    void roboDisappeared(tav::SectionSprite& cell) override { battle.roboDisappeared(cell); }
    bool isRoboImmortal(bool player, bool skillDamage) override { return battle.isRoboImmortal(player, skillDamage); }
    bool isSkillNeverFull(bool player) override { return battle.isSkillNeverFull(player); }
    int32_t getGroundConditionId() override { return battle.getGroundConditionId(); }
    std::shared_ptr<tav::GhostBattleData> createGhostBattleData(tav::GhostBattleLog& log) override
    {
        return battle.createGhostBattleData(log);
    }

    void updateUI() override { }
    void cancelSelection() override { }
    void showHurryUp() override { }
    void showSkillChain(int32_t) override { }
    void updateWave(int32_t, int32_t, bool) override { }
    void skillReady(tav::RoboSprite&) override { }
    void pushLostCardId(int32_t, int32_t) override { }
    void playUIVoice(std::string_view) override { }
    void cleanupOnBattleResult() override { }

    int32_t getWave() override { return 0; }
    void unselectAll(bool = false) override { ++unselects; }
    bool canEnterOneRobo() override { return false; }
    int32_t getSkillIndicator() override { return skillIndicator; }
    void processVictoryResult() override { }
    void processDefeatResult() override { }
    int32_t getGameResult() override { return -1; }
    void setGameResult(int32_t) override { }
    void setGameOver() override { }
    void sendFirstRobo() override { }
    tav::SectionSprite* getSelectedSection() override { return nullptr; }
    void setSelectedSection(tav::SectionSprite*) override { }
    std::shared_ptr<plat::DisplayShape> useBlendAddGraphics() override { return nullptr; }
    Group getSortableSpriteGroup() override { return nullptr; }
    Group getCardGroup() override { return cards; }
    Group getEffectGroup() override { return nullptr; }
    Group getCountTimeGroup() override { return nullptr; }
    Group getIndicatorGroup() override { return indicator; }
    Group getGroundConditionGroup() override { return nullptr; }
    Group getMarkerGroup() override { return nullptr; }
    Group getAbilityIconGroup() override { return nullptr; }
    int32_t getEnergy() override { return battle.energy; }
    const Cards& getActiveCards() override { return noCards_; }
    void startBattle() override { }
    void giveup() override { }
    bool isInFinalWave() override { return false; }
    tav::TutorialContext* getTutorial() override { return nullptr; }
    std::shared_ptr<tav::ZoneDef> getZoneDef() override { return nullptr; }
    uint32_t getElapsedTime() override { return 0; }
    void setRoboImmortal(bool player, bool on, bool withoutSkill) override { battle.setRoboImmortal(player, on, withoutSkill); }
    void setSkillNeverFull(bool player, bool flag) override { battle.setSkillNeverFull(player, flag); }
    void setCardSelectDisabled(bool disabled) override { cardsDisabled = disabled; }
    void releaseCard(tav::RoboCardSprite&) override { }

private:
    std::unique_ptr<tav::HeadlessBattle> own_;

public:
    tav::HeadlessBattle& battle;
    Group cards = std::make_shared<zokr::ZoGroup>();
    Group indicator = std::make_shared<zokr::ZoGroup>();
    int32_t skillIndicator = SKILLINDICATOR_NONE;
    int unselects = 0;
    bool cardsDisabled = false;

private:
    Cards noCards_;
};

struct BattleScreenRig {
    static constexpr int W = plat::CanvasSize::width;
    static constexpr int H = 640;

    enum class Gpu { Headless, Recording, Offscreen };

    explicit BattleScreenRig(Gpu gpu = Gpu::Headless);
    ~BattleScreenRig();

    // A dealt deck of owned robos: one owned robo per distinct id (unique keys 1, 2, ... in order
    // of first sight), a robo listed twice being two deck slots of the same owned robo. The draw
    // order defaults to the slots in turn, the combine counts to 0.
    static std::shared_ptr<tav::BattleDeckData> deck(const std::vector<int32_t>& roboIds,
                                                     std::vector<int32_t> order = {},
                                                     std::vector<int32_t> combines = {});
    static tav::BattleArguments campaign(int32_t zoneId, int32_t index, std::shared_ptr<tav::BattleDeckData> deck);
    static std::shared_ptr<tav::UserProfileData> supporter(int32_t leaderRoboId, int32_t followState);

    // A screen made from the arguments with a fixed seed.
    static std::shared_ptr<tav::BattleGameState> make(const tav::BattleArguments& args);
    // Frames until the screen reports loaded or `limit` frames have run; whether it loaded.
    bool load(tav::BattleGameState& screen, int limit = 400);
    // Makes the screen current at once, so that create() runs.
    void show(const std::shared_ptr<tav::BattleGameState>& screen);
    void frame(uint32_t ms = 16) { engine.frameAfter(ms); }
    // Frames of `step` ms until ms have passed.
    void runFor(uint32_t ms, uint32_t step = 16);
    // Gives the player a campaign's clear.
    void clear(int32_t zoneId, int32_t campaignIndex);
    // Makes an upgrade worth the value at every level (1 maximum energy, 4 combine limit, ...).
    static void setUpgradeValue(int32_t id, double value);
    // The zone's campaigns lose their lesson in the loaded settings (the sample game's one lesson
    // is zone 1's first campaign's): its locks hold the cards and the enemies to the steps it
    // teaches, and the tutorial's own test plays it.
    static void leaveLessonOut(int32_t zoneId);
    // A press and a release at a point of the canvas, each followed by a frame.
    void tap(double x, double y);
    // The first card of the hand put on the first free cell of the player's grid through the
    // screen's press callbacks; whether a robo stands there now.
    static bool playCard(tav::BattleGameState& screen);
    // The last frame as the offscreen GPU drew it, top-down RGBA; empty when headless.
    std::vector<uint8_t> shot() const;

    ZoRig engine;
    // The runtime on the offscreen GPU, on the engine rig's clock; none when headless.
    std::unique_ptr<plat::ScriptedAppRuntime> offscreen;
    TempDir dataDir;
    TempDir cacheDir;
    std::shared_ptr<tav::UserData> player;
    std::shared_ptr<RecordingSwitchDialog> loading = std::make_shared<RecordingSwitchDialog>();
    std::shared_ptr<std::vector<std::string>> demoTrace = std::make_shared<std::vector<std::string>>();
    std::vector<std::shared_ptr<TimedBattleDemo>> demos;
    std::vector<std::string> resourceDialogs;
};

} // namespace strelltest
