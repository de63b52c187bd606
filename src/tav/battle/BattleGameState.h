// The battle screen: one state that runs one battle from the intro demo to the hand-over to the
// result screens; the battle manager its HUD units see, which is also the session, the mode view
// and the hand the rules reach. Construction picks the mode object, sets the planet whose upgrades
// apply, and starts and counts every load the battle needs; create() builds the field's layers and
// the HUD and hands over to the intro demo, at whose end the hand is dealt and the stamina use is
// reported.
//
// The field is the headless core drawn by its real view: the view's layers are the screen's field
// layers, stacked between the background and the hand of cards, the screen's loading waits on the
// view's pictures, and every update lets the view follow the rules' last frame before anything
// else runs. The rules never wait on the view. The enemy tint, which the views and the panels use,
// is the static pair COLORMATRIX_ENEMY and createColorMatrixFilter.
#pragma once

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleDeck.h"
#include "tav/battle/BattleGameManager.h"
#include "tav/battle/SingleBattleArranger.h"
#include "tav/battle/TutorialContext.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/view/BattleFieldView.h"
#include "tav/data/arguments/BattleArguments.h"
#include "tav/data/arguments/IntroDemoArguments.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/arguments/OutroDemoArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/CampaignDef.h"

#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/ColorMatrixFilter.h"
#include "platform/process/ProcessReset.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class DisplayContainer;
class DisplayShape;
class Sound;
}

namespace zokr {
class ZoExtendedSprite;
class ZoFont;
class ZoSprite;
class ZoText;
}

namespace tav {

class BattleDemo;
class BattleItemCounter;
class ButtonBase;
class EnergyPanel;
class GhostLostCardManager;
class RoboStatusPanel;
class SectionMarkers;
class SkeletonSprite;
class TreasureBoxSprite;
class ZoDisplaySpriteGroup;
class ZoTextLabel;

class BattleGameState : public zokr::ZoState, public BattleGameManager, public BattleHand {
public:
    static constexpr const char* CLASS_NAME = "BattleGameState";
    static constexpr const char* INTRO_PANEL = "IntroPanel";
    static constexpr const char* OUTRO_PANEL = "OutroPanel";
    static constexpr const char* GUIDE_DIALOG = "GuideDialog";
    static constexpr const char* RETRY_DIALOG = "RetryConfirmDialog";
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    // The seats the screen opens: the demos take an IntroDemoArguments and an OutroDemoArguments
    // and must be BattleDemos; the guide and retry dialogs, which this folder registers, their own
    // Arguments; the shortage dialog a LessMoneyArguments and the metal shop a MetalShopArguments.
    // Its campaign mode leads on to the seats of SingleBattleArranger.
    static constexpr auto SEATS = zokr::ZoStateFactory::joinSeats(
        std::array<const char*, 6>{INTRO_PANEL, OUTRO_PANEL, GUIDE_DIALOG, RETRY_DIALOG, LESS_MONEY_DIALOG, METAL_SHOP_DIALOG},
        SingleBattleArranger::SEATS);
    // The colours of the count-up clock by clear rank A, B, C.
    static constexpr std::array<uint32_t, 3> COUNT_TIME_COLORS{0xFFFFFFFF, 0xFFCED6DA, 0xFFAAAEB2};
    using ClockText = std::array<std::string, 3>;
    // The three clock labels for a count-down's rest and a count-up's time.
    static ClockText clockTextCountDown(int32_t restMs);
    static ClockText clockTextCountUp(int32_t ms);

    static constexpr int32_t REPLACEMODE_NONE = 0;
    static constexpr int32_t REPLACEMODE_SOURCE = 1;
    static constexpr int32_t REPLACEMODE_DESTINATION = 2;

    // Fast forward is offered in every battle under this rule flag.
    static constexpr int32_t RULEFLAG_ALWAYS_AVAILABLE_FASTMODE = 1;
    static constexpr double FAST_TIME_SCALE = 1.5;
    static constexpr int32_t SKILLTYPE_SLASH_SUMMON = 174;
    static constexpr int32_t RAID_MUSIC = 13;
    static constexpr int32_t MATCH_MUSIC = 3;
    static constexpr double BUTTON_ALPHA = 0.82;
    static constexpr double CELL_FRAME_ALPHA = 0.22;
    // The hand-over from the intro: its demo starts after this, the cell frames show this long
    // after it has played.
    static constexpr int32_t INTRO_START_MS = 500;
    static constexpr int32_t FRAME_REFRESH_MS = 10;
    // The opening hand enters this long after the deal.
    static constexpr int32_t ENTER_DELAY_MS = 700;

    // Battle items: ids in the holdings, indices in the rules' allowed-use lists.
    static constexpr int32_t ITEM_MISSILE = 1;
    static constexpr int32_t ITEM_REPLACE = 2;
    static constexpr int32_t ITEM_TIMESTOP = 3;

    // Copies of the local record's graphics options, taken at every construction.
    static inline bool idlingAnimeOff = false;
    static inline bool blurFilterOff = false;
    static inline bool lineEffectOff = false;

    // The default enemy tint: red takes green, green takes blue, blue takes red.
    static const plat::ColorMatrixFilter COLORMATRIX_ENEMY;
    // The tint of an enemy robo from its definition's (hue degrees, saturation %, brightness %).
    static plat::ColorMatrixFilter createColorMatrixFilter(const std::optional<std::vector<int32_t>>& hsb);

    // `seed` seeds the battle's random streams; none takes a fresh one, or the next of the stream
    // set by seedUnseededBattles.
    explicit BattleGameState(const BattleArguments& args, std::optional<uint64_t> seed = std::nullopt);
    // From here on the battles made without a seed take theirs, one after another, from a stream
    // started at `base` (none: from the device's random source again), so that a scripted play
    // fights the same battles on every run.
    static void seedUnseededBattles(std::optional<uint64_t> base);
    static inline const plat::ProcessReset unseededReset{[] { seedUnseededBattles(std::nullopt); }};
    uint64_t seed() const { return seed_; }
    ~BattleGameState() override;

    bool isLoaded() const override;
    void create() override;
    void update() override;
    void dispose() override;

    // ---- the battle manager: the session, the mode view and the HUD's operations ----

    int32_t getWave() override;
    bool isGhostBattle() override { return ghostBattle; }
    bool isRaidBattle() override { return raidBattle; }
    void updateUI() override;
    void unselectAll(bool keepCardPos = false) override;
    void showHurryUp() override;
    bool canEnterOneRobo() override;
    int32_t getSkillIndicator() override { return skillIndicator; }
    void requestSort() override;
    void processVictoryResult() override;
    void processDefeatResult() override;
    int32_t getGameOverTime() override { return gameoverTime; }
    int32_t getGameResult() override { return gameResult; }
    void setGameResult(int32_t result) override { gameResult = result; }
    void setGameOver() override;
    void showSkillChain(int32_t num) override;
    // A disturbing skill drops the selected cell with its marks.
    void cancelSelection() override;
    // The lesson hears of it.
    void skillReady(RoboSprite& robo) override;
    void playUIVoice(std::string_view key) override;
    void sendFirstRobo() override;
    SectionSprite* getSelectedSection() override { return selectedSection; }
    // Dropping the selection from outside the screen (a disturbing skill) also takes its marks
    // off the cell and the rates off the opposing grid.
    void setSelectedSection(SectionSprite* cell) override;
    std::shared_ptr<plat::DisplayShape> useBlendAddGraphics() override;
    SectionGroup& getSectionGroup(bool player) override { return field_.getSectionGroup(player); }
    Group getSortableSpriteGroup() override;
    Group getCardGroup() override { return cardGroup; }
    Group getEffectGroup() override;
    Group getCountTimeGroup() override { return countTimeGroup; }
    Group getIndicatorGroup() override { return indicatorGroup; }
    Group getGroundConditionGroup() override;
    Group getMarkerGroup() override { return markerGroup; }
    Group getAbilityIconGroup() override { return abilityIconGroup; }
    void addEnergy(int32_t val, bool noPopup = false) override;
    FieldPoint getEnergyIcon() override;
    FieldPoint getTreasureBox() override;
    void increaseTreasureBox() override;
    int32_t getEnergy() override { return energy; }
    const Cards& getActiveCards() override { return activeCards; }
    BattleArranger& getArranger() override { return *arranger; }
    SectionGroup& getEnemyGroup(const SectionGroup& group) override { return field_.getEnemyGroup(group); }
    void startBattle() override;
    void roboAppeared(SectionSprite& cell) override;
    void roboDisappeared(SectionSprite& cell) override;
    void updateWave(int32_t count, int32_t total, bool showLabel = true) override;
    void giveup() override;
    bool isInFinalWave() override { return finalWave; }
    TutorialContext* getTutorial() override { return tutorial.get(); }
    std::shared_ptr<ZoneDef> getZoneDef() override { return zonedef; }
    // 0 until the battle has ended by victory, defeat or time-up: a give-up leaves no end time.
    uint32_t getElapsedTime() override
    {
        return gameoverTime < 0 || startTime < 0 ? 0 : uint32_t(gameoverTime - startTime);
    }
    std::shared_ptr<GhostBattleData> createGhostBattleData(GhostBattleLog& log) override;
    void cleanupOnBattleResult() override;
    void setRoboImmortal(bool player, bool immortal, bool withoutSkill) override;
    bool isRoboImmortal(bool player, bool skillDamage) override;
    void setSkillNeverFull(bool player, bool flag) override { skillNeverFull[player ? 1 : 0] = flag; }
    bool isSkillNeverFull(bool player) override { return skillNeverFull[player ? 1 : 0]; }
    void setCardSelectDisabled(bool disabled) override { cardSelectDisabled = disabled; }
    void releaseCard(RoboCardSprite& card) override;
    void pushLostCardId(int32_t type, int32_t roboId) override;
    int32_t getGroundConditionId() override;
    BattleHand* hand() override { return this; }

    // ---- the hand as the rules reach it ----

    int32_t unlockedCardNum() override;
    std::shared_ptr<SacrificeCardSet> lockSacrifice(int32_t type, int32_t num) override;
    void burnSacrifice(const SacrificeCardSet& set) override;
    void releaseSacrifice(const SacrificeCardSet& set) override;
    void showSacrifice(int32_t type, int32_t num) override;
    void destroyCards(int32_t type, int32_t num) override;

    // ---- what the screen holds, for the HUD's users and tests ----

    BattleField& field() { return field_; }
    BattleFieldView& fieldView() { return view_; }
    BattleDeck& getDeck() { return deck; }
    const std::shared_ptr<CampaignDef>& getCampaignDef() const { return campaigndef; }
    int32_t getMusicIndex() const { return musicIndex; }
    int32_t getFieldId() const { return fieldId; }
    uint32_t getDrawInterval() const { return drawInterval; }
    int32_t getInitEnergyRate() const { return initEnergyRate; }
    int32_t getBattleBonusTime() const { return battleBonusTime; }
    int32_t getLoadCountdown() const { return loadCountdown; }
    int32_t getStartTime() const { return startTime; }
    // Every counted load as it was asked for: "card:10", "sprite:10", "face:10", "ui:cardframe",
    // "voice:101", ...
    const std::vector<std::string>& requestedLoads() const { return requestedLoads_; }
    const std::shared_ptr<ButtonBase>& pauseButton() const { return pauseButton_; }
    const std::shared_ptr<ButtonBase>& fastForwardButton() const { return fastForwardButton_; }
    const std::array<std::shared_ptr<ButtonBase>, 3>& itemButtons() const { return itemButtons_; }
    const std::array<std::shared_ptr<BattleItemCounter>, 3>& itemCounters() const { return itemCounters_; }
    const std::shared_ptr<zokr::ZoSprite>& meteorHalo() const { return meteorHalo_; }
    const std::shared_ptr<TreasureBoxSprite>& treasureBox() const { return treasureBox_; }
    const std::shared_ptr<EnergyPanel>& energyPanel() const { return energyPanel_; }
    const std::shared_ptr<RoboStatusPanel>& roboStatusPanel() const { return roboStatusPanel_; }
    const std::shared_ptr<ZoTextLabel>& waveLabel() const { return waveLabel_; }
    const std::array<std::shared_ptr<zokr::ZoText>, 3>& clockLabels() const { return clockLabels_; }
    const std::shared_ptr<zokr::ZoSprite>& bgSprite() const { return bgSprite_; }
    const std::shared_ptr<zokr::ZoSprite>& cardFrame() const { return cardFrame_; }
    const std::shared_ptr<zokr::ZoText>& cardRestLabel() const { return cardRestLabel_; }
    const std::shared_ptr<SkeletonSprite>& skillChainSprite() const { return skillChainSprite_; }
    const std::shared_ptr<SkeletonSprite>& cardDrawTimerSprite() const { return cardDrawTimerSprite_; }
    const std::shared_ptr<zokr::ZoSprite>& supporterIncomingSprite() const { return supporterIncomingSprite_; }
    const std::shared_ptr<zokr::ZoText>& supporterIncomingMessage() const { return supporterIncomingMessage_; }
    const std::shared_ptr<zokr::ZoSprite>& checkSprite() const { return checkSprite_; }
    const std::shared_ptr<zokr::ZoState>& introPanel() const { return introPanel_; }
    const std::shared_ptr<zokr::ZoState>& outroPanel() const { return outroPanel_; }
    const Cards& getInactiveCards() const { return inactiveCards; }
    const std::shared_ptr<RoboCardSprite>& getSelectedCard() const { return selectedCard; }
    const std::shared_ptr<RoboCardSprite>& getSelectedCombineCard() const { return selectedCombineCard; }
    int32_t getReplaceMode() const { return replaceMode; }
    // Cells marked by the selection, one bit per cell: the enemy's at bits 0 to 8 and the
    // player's at 9 to 17 by index. Where the chosen card may stand, what is chosen (a large card
    // marks the cells in front of and behind its cell too), and the fingers of replace mode.
    uint32_t placeMarks() const { return placeMarks_; }
    uint32_t selectMarks() const { return selectMarks_; }
    uint32_t fingerMarks() const { return fingerMarks_; }
    static uint32_t markBit(const SectionSprite& cell);
    int32_t getNextCardTime() const { return nextCardTime; }
    int32_t getCountTime() const { return countTime; }
    uint32_t getEnergyAccumTime() const { return energyAccumTime; }
    bool isBattleFinished() const { return battleFinished; }
    // Whether a retry holds the input lock (from the retry reply until the shutters have opened).
    bool isRetryLocked() const { return retryLocked_; }
    const std::shared_ptr<ZoTextLabel>& finalWaveBanner() const { return finalWaveBanner_; }
    const std::shared_ptr<ZoTextLabel>& hurryUpBanner() const { return hurryUpBanner_; }
    const std::shared_ptr<zokr::ZoText>& waveTimeRestLabel() const { return waveTimeRestLabel_; }
    const std::shared_ptr<zokr::ZoSprite>& shutterUp() const { return shutterUp_; }
    const std::shared_ptr<GhostLostCardManager>& lostCardManager() const { return lostCardManager_; }
    // The count-up clock's colour at a passed time.
    uint32_t getCountTimeColor(int32_t ms) const;
    // The screen's game time: the field's clock.
    int32_t now() const;
    // The flow and input steps, for the tutorial and tests.
    void cardPressedCallback(RoboCardSprite& card, double x, double y);
    void sectionPressedCallback(SectionSprite& cell, double x, double y);
    bool useSelectedCard(bool disappear = false);
    void useBattleItem(int32_t id);
    // The background as the cell frames were stamped on it.
    const std::optional<plat::Bitmap>& bgCanvas() const { return bgCanvas_; }
    bool battleItemsEnabled() const { return enabledBattleItemsButton; }

private:
    // One counted load: the count goes up now and down once when the returned callback runs.
    template <class Fn> auto counted(const std::string& what, Fn fn);

    // Construction, in its order.
    void chooseMode(const BattleArguments& args);
    void readPlayerValues();
    void makeClockLabels();
    void chooseMusic();
    void loadDeckRobos();
    void loadRoboArt(int32_t roboId, const std::string& as);
    void loadEffects();
    void loadBackground();
    void makeDemos();
    void loadSupporter();
    void loadBattleVoices();

    void loadUI(const std::string& name, std::function<void(const std::shared_ptr<plat::Bitmap>&)> callback);
    void loadLocaleUI(const std::string& name, std::function<void(const std::shared_ptr<plat::Bitmap>&)> callback);
    void loadLocaleImage(const std::string& name);
    void loadUIVoice(const std::string& key);

    // create(), in its order.
    void stampCellFrames();
    void buildSupporterPlate();
    void buildDisplayList();
    void buildFieldHud();
    void buildButtons();
    void startIntro();
    void introPlayed();
    void introClosed();

    void initTimeCountLabel();
    void updateCardRest();
    void refreshBattleItemButtons();
    void startBattleGuideFinished();
    void noticesAndGuide();
    void updateWaveCountDown(int32_t now);
    void updateCountTime(int32_t now);
    void showClock(const ClockText& text);
    bool isCountTimeCampaign() const;
    int32_t getTimeLimit() const;
    int32_t getPassedTime() const;
    void timeUp();

    void buildCellHitAreas();
    std::shared_ptr<RoboCardSprite> newCardObject();
    std::shared_ptr<RoboCardSprite> cardHandle(RoboCardSprite& card) const;
    void cardDraggingCallback(RoboCardSprite& card, double x, double y);
    void cardDragFinishedCallback(RoboCardSprite& card, double x, double y);
    void selectCard(RoboCardSprite& card);
    void markPartner(RoboCardSprite& card);
    void combineCard();
    bool selectSection(SectionSprite& cell, int32_t rangeType = -1, bool dragging = false);
    void showSkillReady();
    void unselectSection();
    void showPlaceable(const RoboCardSprite& card);
    void hideAllMarks();
    // The view's markers of the cell; none before the view has built them.
    SectionMarkers* markersOf(const SectionSprite& cell) const;
    // Every cell of both grids hides its rate, placement marker, no-entry sign, finger and frame.
    void hideInfoOnAll();
    void selectCell(SectionSprite& cell);
    // Unless `only`, the cells in front of and behind it too.
    void unselectCell(SectionSprite& cell, bool only = false);
    void hideSkillNameBalloonOn(SectionSprite& cell);
    void showCheckOn(const SectionSprite& cell);
    void showCheckOnCard(const RoboCardSprite& card);
    bool enterNextCard();
    void updateNextCardTime();
    void showSupporterIncoming();
    void startReplaceMode();
    void finishReplaceMode(bool cancel);

    void offerRetry();
    void retryChosen(int32_t choose, int32_t cost, std::function<void()> refresh, std::function<void()> finish);
    void processRetry();
    void resetForRetry();
    void resetEnergy();
    void toggleFastForward();
    void openSuspendDialog();
    void dealCard(const BattleDeck::Draw& draw);
    std::shared_ptr<RoboCardSprite> spareCard();
    // The first available hand cards a skill of that kind takes, by hand position.
    std::map<int32_t, std::shared_ptr<RoboCardSprite>> selectSacrifice(int32_t type, int32_t num) const;
    bool isTimedBattle() const;
    int32_t usableItemNum(int32_t itemId) const;

    std::shared_ptr<ZoneDef> zonedef;
    uint32_t campaignIndex = 0;
    std::shared_ptr<BattleDeckData> deckData;
    std::shared_ptr<UserProfileData> supporter;
    std::shared_ptr<CampaignDef> campaigndef;
    std::shared_ptr<RaidBattleInfoWrapper> raidInfoWrapper;
    std::shared_ptr<GhostBattleData> ghostData;
    bool ghostBattle = false;
    bool raidBattle = false;
    std::shared_ptr<BattleArranger> arranger;
    // The lesson of a campaign that names a tutorial; none otherwise.
    std::unique_ptr<TutorialContext> tutorial;
    int32_t guideId = 0;
    int32_t musicIndex = 0;
    std::optional<std::string> musicURL;
    int32_t fieldId = 0;
    uint32_t drawInterval = 0;
    UserDataWrapper::ReinforcedWrappers reinforcedRoboWrappers;
    int32_t initEnergyRate = 0;
    int32_t battleBonusTime = 0;
    int32_t loadCountdown = 0;
    std::vector<std::string> requestedLoads_;

    uint64_t seed_;
    BattleFieldView view_;
    BattleField field_;
    BattleDeck deck;
    std::shared_ptr<EnergyPanel> energyPanel_;
    std::shared_ptr<RoboStatusPanel> roboStatusPanel_;
    std::shared_ptr<zokr::ZoState> introPanel_;
    std::shared_ptr<zokr::ZoState> outroPanel_;

    int32_t energy = 1000;
    int32_t startTime = -1;
    int32_t nextCardTime = -1;
    int32_t gameoverTime = -1;
    int32_t gameResult = -1;
    bool battleFinished = false;
    bool finalWave = false;
    // Per side (enemy, player): -1 mortal, 0 immortal, 1 immortal except against skill damage.
    std::array<int32_t, 2> immortal{-1, -1};
    std::array<bool, 2> skillNeverFull{false, false};
    bool cardSelectDisabled = false;
    SectionSprite* selectedSection = nullptr;
    std::shared_ptr<RoboCardSprite> selectedCard;
    std::shared_ptr<RoboCardSprite> selectedCombineCard;
    SectionSprite* replaceSource = nullptr;
    uint32_t placeMarks_ = 0;
    uint32_t selectMarks_ = 0;
    uint32_t fingerMarks_ = 0;
    std::vector<std::shared_ptr<zokr::ZoExtendedSprite>> cellHitAreas_;
    uint32_t energyAccumTime = 0;
    int32_t countStartTime = -1;
    int32_t countTime = 0;
    bool countTimeInit = false;
    int32_t waveTimeRestSec = 0;
    bool retryLocked_ = false;
    int32_t skillIndicator = SKILLINDICATOR_NONE;
    int32_t replaceMode = REPLACEMODE_NONE;
    Cards activeCards;
    Cards inactiveCards;
    bool enabledBattleItemsButton = false;
    bool sortRequested = false;
    // When the skill-chain counter slides out, on the field's clock; none while it is not shown.
    std::optional<uint32_t> skillChainHideTime;
    bool introClosed_ = false;
    uint32_t lastFrameNow_ = 0;

    std::shared_ptr<plat::Sound> cardCombineSound;
    std::optional<plat::Bitmap> bgCanvas_;
    std::shared_ptr<plat::Bitmap> cardFramePicture_;
    std::array<std::shared_ptr<plat::Bitmap>, 4> supporterPlates_;

    // The field view's layers, under the names the screen knows them by, and the screen's own
    // depth-sorted pieces (the skill-chain counter, the draw gear) in the robos' container.
    std::shared_ptr<plat::DisplayContainer> sortableLayerContainer;
    std::shared_ptr<plat::DisplayContainer> effectLayerContainer;
    std::shared_ptr<plat::DisplayShape> blendAddShape;
    std::shared_ptr<ZoDisplaySpriteGroup> sortableSpriteGroup;
    std::shared_ptr<ZoDisplaySpriteGroup> fixedSortableSpriteGroup;
    std::shared_ptr<ZoDisplaySpriteGroup> effectSpriteGroup;
    Group groundConditionGroup;
    Group cardGroup;
    Group markerGroup;
    Group countTimeGroup;
    Group indicatorGroup;
    Group abilityIconGroup;

    std::shared_ptr<zokr::ZoSprite> bgSprite_;
    std::shared_ptr<zokr::ZoSprite> cardFrame_;
    std::shared_ptr<zokr::ZoText> cardRestLabel_;
    std::shared_ptr<ZoTextLabel> waveLabel_;
    std::array<std::shared_ptr<zokr::ZoText>, 3> clockLabels_;
    std::shared_ptr<SkeletonSprite> skillChainSprite_;
    std::shared_ptr<SkeletonSprite> cardDrawTimerSprite_;
    std::shared_ptr<ButtonBase> pauseButton_;
    std::shared_ptr<ButtonBase> fastForwardButton_;
    std::shared_ptr<zokr::ZoSprite> meteorHalo_;
    std::array<std::shared_ptr<ButtonBase>, 3> itemButtons_;
    std::array<std::shared_ptr<BattleItemCounter>, 3> itemCounters_;
    std::shared_ptr<zokr::ZoSprite> checkSprite_;
    std::shared_ptr<TreasureBoxSprite> treasureBox_;
    std::shared_ptr<zokr::ZoSprite> supporterIncomingSprite_;
    std::shared_ptr<zokr::ZoText> supporterIncomingMessage_;
    std::shared_ptr<zokr::ZoFont> supporterIncomingMessageFont_;
    std::shared_ptr<zokr::ZoSprite> waveTimeRestIndicator_;
    std::shared_ptr<zokr::ZoText> waveTimeRestLabel_;
    std::shared_ptr<ZoTextLabel> finalWaveBanner_;
    std::shared_ptr<ZoTextLabel> hurryUpBanner_;
    std::shared_ptr<GhostLostCardManager> lostCardManager_;
    std::shared_ptr<zokr::ZoSprite> shutterUp_;
    std::shared_ptr<zokr::ZoSprite> shutterDown_;
};

template <class Fn> auto BattleGameState::counted(const std::string& what, Fn fn)
{
    ++loadCountdown;
    requestedLoads_.push_back(what);
    return guard([this, fn = std::move(fn), done = false](auto&&... args) mutable {
        if (done)
            return;
        done = true;
        --loadCountdown;
        fn(std::forward<decltype(args)>(args)...);
    });
}

} // namespace tav
