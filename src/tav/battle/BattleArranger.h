// The mode object of one battle: what differs between a campaign stage, a match against a recorded
// deck and a raid. The battle screen makes exactly one and drives it through the operations below;
// the robos, cells and skill moves call back into it for the opposing side, the hand, sacrifices,
// summons, damage over time, escapes and time stops. This base holds what every mode shares: the
// two grids, the run-offs after the end, hurry-up, the battle items and their packed use counters,
// the hand cards a skill sacrifices or destroys (through the session's hand), summons, damage by
// sequence number, the ground conditions prepared for enemy skills, the wave count and escape enemies of the modes that spawn
// waves, and the defaults of every mode hook.
//
// Times are game milliseconds of the field's clock, -1 for none. The modes' delayed steps and
// replies go through `guarded`, so that nothing runs once the battle screen has let go of the mode.
// The base belongs to the headless rules: what it shows goes to the field's view and the
// session's mode view.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tav {

class BattleField;
class BattleHand;
class BattleSession;
class RoboSprite;
class SectionGroup;
class SectionList;
class SectionSprite;
struct BattleRoboData;
struct CampaignEscapeEnemyParam;
struct CampaignWaveParam;
struct ZoneDef;

// What one robo's skill has locked to burn when it starts: hand cards (the hand's own set) or
// robos of a recorded deck (the match's).
struct SacrificeCardSet {
    virtual ~SacrificeCardSet() = default;
    virtual bool empty() const = 0;
};

class BattleArranger : public std::enable_shared_from_this<BattleArranger> {
public:
    // Battle items by id in the holdings and in the packed counters.
    static constexpr int32_t ITEM_NONE = 0;
    static constexpr int32_t ITEM_MISSILE = 1;
    static constexpr int32_t ITEM_REPLACE = 2;
    static constexpr int32_t ITEM_TIMESTOP = 3;
    static constexpr int32_t ITEM_FIELD_MAX = 15;

    static constexpr int32_t SKILL_START_DELAY_PLAYER = 100;
    static constexpr int32_t SKILL_START_DELAY_ENEMY = 500;
    // From `defeated` to the first enemy's overcome move; the player's side waits for its
    // victory time, which the modes set.
    static constexpr int32_t OVERCOME_DELAY_MS = 600;
    static constexpr int32_t VICTORY_DELAY_MS = 1100;
    static constexpr int32_t RUNOFF_STEP_MS = 50;
    static constexpr int32_t RUNOFF_SPREAD_MS = 80;
    // The meteor strike: two shells for every cell, one every 120 ms, at 1400 px/s.
    static constexpr int32_t MISSILE_SHELLS = 18;
    static constexpr int32_t MISSILE_INTERVAL_MS = 120;
    static constexpr double MISSILE_SPEED = 1400;
    static constexpr double MISSILE_START_X = 1500;
    static constexpr int32_t MISSILE_HOME_TOLERANCE = 40;
    // From the spawn of its drawn wave to a random escape enemy's entry.
    static constexpr int32_t ESCAPE_ENEMY_ENTER_TIME = 5000;

    // The result shown: the modes hand it to the caller of processResult when it wants to show it
    // itself (after an outro), else run it at once.
    using ShowResult = std::function<void()>;
    using ResultCallback = std::function<void(ShowResult show)>;

    BattleArranger() = default;
    virtual ~BattleArranger() = default;
    BattleArranger(const BattleArranger&) = delete;
    BattleArranger& operator=(const BattleArranger&) = delete;

    // Once, when the screen builds itself: stores the manager and prepares the enemy skills'
    // ground condition on the player's grid.
    virtual void setup(BattleSession* manager);
    // The screen lets go of the mode: no delayed step or reply of the mode runs any more.
    void detach() { manager_ = nullptr; }
    BattleSession* manager() const { return manager_; }
    // Whatever the mode loads before the battle screen may show.
    virtual bool isLoaded() const { return *loadCountdown_ == 0; }

    // ---- the attempt ----

    // Waves spawned so far in a stage battle; 0 in every other mode.
    virtual int32_t getWave() { return 0; }
    // Every start of an attempt, also after a retry; subclasses call the base first.
    virtual void battleReady();
    // The first robo of the attempt has been placed.
    virtual void firstCardUsed() { }
    // While true the screen skips its countdowns, energy, draws and clock.
    virtual bool isPaused() { return false; }
    virtual bool isGhostBattle();
    virtual bool isRaidBattle();
    // Whether a defeat by an emptied player grid offers a retry.
    virtual bool retryEnabled() { return true; }
    // A retry is about to start: the mode resets its own state.
    virtual void init() { }
    // Once a frame, after the robos, also after the end; subclasses call the base first.
    virtual void update();
    // Places a hand card's robo on the cell and calls back once it has entered.
    virtual void placeRoboToSection(SectionSprite& section, const std::shared_ptr<BattleRoboData>& data,
                                    std::function<void()> callback)
    {
    }
    // The enemy grid became empty while the battle runs; true is a victory.
    virtual bool swept() { return false; }
    // The player's grid is empty or the time ran out: the enemies' run-off starts.
    virtual void defeated();
    // Every enemy cell's ground is destroyed while the enemy grid is empty.
    virtual void forceClear() { }
    // While true the count clock stands still.
    virtual bool isFinished() { return false; }
    virtual int32_t getRestRandomEscapeEnemyNum() { return 0; }
    virtual void playDefeatSound();
    // The finish packet, once: result 1 won, 0 lost; clearTime the count clock; the result shows
    // waitTime ms after the reply. With a callback the caller is handed the show step.
    virtual void processResult(int32_t result, const std::shared_ptr<ZoneDef>& zonedef, uint32_t campaignIndex,
                               int32_t clearTime, int32_t waitTime, ResultCallback callback = nullptr)
    {
    }
    // The give-up packet, once; then away from the battle when toWorldState.
    virtual void processGiveup(bool toWorldState) { }

    int32_t getNextWaveTime() const { return nextWaveTime; }
    int32_t getHurryUpTime() const { return hurryUpTime; }
    virtual bool isHurryUpMode() { return hurryUpMode; }

    // ---- deck bonuses ----

    // Percent bonuses on the player's robos from the reinforced robos of the deck.
    void setDeckStatusRate(int32_t power, int32_t hp)
    {
        deckPowerRate = power;
        deckHpRate = hp;
    }
    int32_t getDeckPowerRate() const { return deckPowerRate; }
    int32_t getDeckHpRate() const { return deckHpRate; }
    // The recorded opponent's own bonuses; only a match keeps them.
    virtual void setGhostDeckStatusRate(int32_t power, int32_t hp) { }

    // ---- ground conditions ----

    // The first id of 0 or more is kept.
    void setPlayerSideGroundCondtionId(int32_t id);
    void setEnemySideGroundCondtionId(int32_t id);
    int32_t getEnemySideGroundCondtionId() const { return enemySideGroundCondtionId_; }
    void addGroundCondtionBySkill(int32_t groundConditionId, bool player);

    // ---- battle items ----

    // The item's effect on the grid opposite to `player`, then its use is counted.
    void performBattleItem(int32_t item, double param, bool player);
    // The use count of one item, 0 to 15.
    int32_t getUsedBattleItemNum(int32_t id) const;
    // Every use count packed, 4 bits per item id k at bits 4k to 4k + 3.
    int32_t getUseBattleItem() const { return usedBattleItem; }
    void resetUseBattleItem() { usedBattleItem = 0; }
    // One more use of an item in a packed counter; a field stops at 15.
    static int32_t countUse(int32_t packed, int32_t id);
    // The holdings lose what the packed counter says was used, never below 0.
    static void removeUsedBattleItems(int32_t packed);

    // ---- the field's calls ----

    // Told when a robo starts to crash.
    virtual void crashRobo(RoboSprite& robo) { }
    virtual void removeRobo(SectionSprite& section);
    // The robo of `selected` aims its volleys at `target`, forced (the player's choice).
    virtual void selectTarget(SectionSprite& selected, SectionSprite& target);
    virtual void startShoot(SectionSprite& selected, SectionSprite& target);
    // True when the order is accepted: started after a delay, or reserved for a player robo.
    virtual bool useRoboSkill(RoboSprite& robo, SectionSprite& target);
    // A summon skill of the robo brings a new robo into the cell (the robo's skill target when
    // null) with that sequence number (a fresh one when below 0); false when the cell is taken.
    virtual bool summonForSkillTarget(RoboSprite& robo, SectionSprite* cell, int32_t seq);
    virtual void processReplace(SectionSprite& from, SectionSprite& to);
    // A disturbing skill cancels the player's cell selection.
    virtual void processDisturbSkill(RoboSprite& robo, SectionSprite* cell);
    virtual SectionGroup& getEnemyGroup(const SectionGroup& group);
    virtual bool isTimeStopped(int32_t seq);
    virtual void escape(int32_t seq);
    // Over-time damage and healing by sequence number: a fraction is per ten thousand of the
    // robo's maximum HP; a negative amount heals.
    virtual void damageRoboForSeq(int32_t seq, int32_t dmg, bool fraction = false, int32_t type = 0);
    // -1 except for a raid rescuer.
    virtual int32_t getArrangerShotageImmortalHp() { return -1; }

    // ---- hand cards lost to skills ----

    // Cards a skill of the robo may sacrifice: the enemy side never runs short; the player's side
    // has the hand cards that are alive and not locked.
    virtual int32_t getUnlockedCardNum(RoboSprite& robo);
    // The skill starts: the locked cards burn.
    virtual void sacrificeCards(RoboSprite& robo);
    // A player skill order was accepted: the cards it will burn are locked and marked.
    virtual void lockSacrificeCard(RoboSprite& robo);
    // The skill is off: the locked cards return to the hand.
    virtual void releaseSacrificeCards(RoboSprite& robo);
    // Marks the cards the robo's skill would burn (none for null).
    virtual void showSacrificeEffect(RoboSprite* robo);
    // An enemy skill hit burns hand cards of the player.
    virtual void destroyCards(int32_t type, int32_t num, bool playerSide);

    int32_t deckPowerRate = 0;
    int32_t deckHpRate = 0;
    // While true the screen refuses card selection outside the tutorial; no mode sets it.
    bool cannotPlaceAnymore = false;

protected:
    // The summon itself, with the summoned robo's HP and attack levels.
    bool summonAtLevels(RoboSprite& robo, SectionSprite* cell, int32_t seq, int32_t hpLevel, int32_t atkLevel);
    // The living robo with that sequence number, the enemy grid searched first; null when none.
    RoboSprite* findRoboForSeq(int32_t seq, bool aliveOnly);
    // The field of the battle; only after setup.
    BattleField& field() const;
    // Game time of the field's clock; 0 before setup.
    int32_t now() const;
    // fn with its arguments, run only while this mode still has its screen.
    template <class Fn> auto guarded(Fn fn);
    // After `ms` of game time on the field's clock, guarded.
    void later(int32_t ms, std::function<void()> fn);
    // The player's hand; none without a screen or before setup.
    BattleHand* hand() const;
    bool existsSacrificeCard(RoboSprite& robo);
    // The two cells exchanged robos; a hook of modes that show the cells' effects.
    virtual void updateSectionEffects(SectionGroup& group, int32_t callbackTime = 300) { }
    // A load counted until the returned callable first runs; it may outlive the mode.
    std::function<void()> countedLoad();

    // A hand card's robo enters the player's cell with the deck's bonuses; then the callback, if any.
    void enterPlayerRobo(SectionSprite& section, const BattleRoboData& data, const std::function<void()>& callback);

    // ---- waves and escape enemies ----

    using EscapeEnemyMap = std::map<int32_t, std::shared_ptr<CampaignEscapeEnemyParam>>;
    // Escape id -> [drawn wave index, entry time or -1].
    using EscapeSchedule = std::map<int32_t, std::array<int32_t, 2>>;

    // Sorts the escape enemies by escape id (their place in the list) into those fixed to a wave and
    // the random ones, each random one with a wave drawn from the rules' stream. A raid draws even
    // without waves (`drawWithoutWaves`), which keeps its recorded battles' streams.
    void sortEscapeEnemies(const std::vector<std::shared_ptr<CampaignEscapeEnemyParam>>& escapes, size_t waveCount,
                           EscapeEnemyMap& randoms, bool drawWithoutWaves);
    // The wave at `waveIndex` has entered: the random escape enemies drawn up to it get their entry
    // time, the count moves on and the screen shows it, and the next wave's time is set. False
    // after the last wave, with no next wave time.
    bool waveSpawned(const std::vector<std::shared_ptr<CampaignWaveParam>>& waves);
    // The first of the cells once they are shuffled from the rules' stream (a draw for each); not
    // for an empty list.
    SectionSprite* shuffledFirst(const SectionList& cells);

    BattleSession* manager_ = nullptr;
    SectionGroup* oppGroup = nullptr;
    SectionGroup* ownGroup = nullptr;
    int32_t overcomeTime = -1;
    int32_t victoryTime = -1;
    int32_t nextWaveTime = -1;
    bool hurryUpMode = false;
    int32_t hurryUpTime = 0;
    int32_t usedBattleItem = 0;
    bool battleReadied = false;
    // Waves spawned so far; the next wave's enemies have been marked on the grid.
    uint32_t waveIndex = 0;
    bool noticeDone = false;
    EscapeEnemyMap escapeEnemyMap;
    EscapeSchedule randomEscapeEnemyInfoMap;

private:
    void runOff(int32_t& time, SectionGroup* group);
    void launchShell(int32_t k, SectionSprite& target, double damage, bool player);

    int32_t enemySideGroundCondtionId_ = -1;
    int32_t playerSideGroundCondtionId_ = -1;
    std::shared_ptr<int32_t> loadCountdown_ = std::make_shared<int32_t>(0);
};

template <class Fn> auto BattleArranger::guarded(Fn fn)
{
    return [self = weak_from_this(), fn = std::move(fn)](auto&&... args) mutable {
        auto alive = self.lock();
        if (!alive || !alive->manager_)
            return;
        fn(std::forward<decltype(args)>(args)...);
    };
}

} // namespace tav
