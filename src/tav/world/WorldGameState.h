// The hub screen: the current planet's stage with its zones, the player's resources and rank, and a
// button for every other feature. A tapped zone leads through the stage-start dialog into a battle.
#pragma once

#include "tav/data/PresentCountHolder.h"
#include "tav/world/ArrivalChain.h"
#include "tav/world/WorldGameManager.h"

#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"

#include "tav/data/compati/Value.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zokr {
class ZoSprite;
struct ZoGestureSwipe;
}

namespace tav {

class BoostGroup;
class ButtonBase;
class ChallengeCubeButton;
class ConsumptionGroup;
class EventBannerContainer;
struct EventBannerData;
struct UserProfileData;
class WorldFriendIconButton;
class ExtraDescSprite;
class LocalData;
class MessageBalloon;
class MissionButton;
class PictureButton;
class PlanetListGroup;
class PlayerRankPanel;
class RaidBattleButton;
class StartZoneDialog;
class UiLoads;
class WarpButton;
class ZoneDefWrapper;
class ZoneSprite;

class WorldGameState : public zokr::ZoState, public WorldGameManager, public PresentCountHolder {
public:
    static constexpr const char* CLASS_NAME = "WorldGameState";
    static constexpr unsigned FRAME_RATE = 45;
    static constexpr double UNIVERSE_HEIGHT = 1200;
    // The warp gate's top, right of the centre: high enough to leave the zone symbols that stand
    // about the centre's right (Terra Nova's 1-5 to 1-7) clear to see and tap.
    static constexpr double WARP_TOP = 96;
    static constexpr int32_t GARAGE_ZONE = 3;
    static constexpr int32_t UNIVERSE_ZONE = 10;
    static constexpr int32_t UPGRADE_RANK = 2;
    static constexpr int RANKUP_DELAY_MS = 500;
    static constexpr uint32_t STAGE_CURTAIN = 0x66000000;
    static constexpr double RULE_PANEL_SPEED = 750;
    static constexpr double RISE_SPEED = 1700;
    static constexpr double FALL_SPEED = 2700;
    static constexpr double CRAFT_SPEED = 2100;
    static constexpr double CRAFT_SCALE = 1.8;
    static constexpr int32_t RISE_DELAY_MS = 250;
    static constexpr int32_t FALLING_SOUND_MS = 800;
    static constexpr int32_t SHAKE_TIME = 1000;
    static constexpr int32_t NOTICE_MOVE_TO_UNIVERSE = 15;

    // The screens and dialogs the world map opens by class name, with what each is made with (the
    // types of tav/data/arguments/): the battle a BattleArguments, the match lobby a
    // MatchBattleArguments, the raid lobby a RaidBattleArguments, the gacha, the present box and the
    // missions a ReplyArguments, the friends a FriendDialogArguments, the shortage dialog a
    // LessMoneyArguments, the currency shop a MetalShopArguments, the boost shop the callback run when
    // it closes, the guild menu a FriendDialogArguments; the
    // own guild a GuildAffiliationArguments; the garage, the upgrade screen, the cube screen and the
    // title none.
    static constexpr const char* BATTLE_STATE = "BattleGameState";
    static constexpr const char* GARAGE_STATE = "GarageGameState";
    static constexpr const char* MATCH_STATE = "MatchBattleState";
    static constexpr const char* GACHA_STATE = "GachaState";
    static constexpr const char* UPGRADE_STATE = "UpgradeState";
    static constexpr const char* RAID_STATE = "RaidBattleState";
    static constexpr const char* CUBE_STATE = "ChallengeCubeState";
    static constexpr const char* PRESENT_DIALOG = "PresentListDialog";
    static constexpr const char* FRIEND_DIALOG = "FriendDialog";
    static constexpr const char* GUILD_DIALOG = "GuildDialog";
    static constexpr const char* OWN_GUILD_DIALOG = "GuildAffiliationDialog";
    static constexpr const char* MISSION_DIALOG = "MissionListDialog";
    static constexpr const char* BOOST_SHOP_DIALOG = "BoostShopDialog";
    static constexpr const char* LESS_MONEY_DIALOG = "LessMoneyDialog";
    static constexpr const char* METAL_SHOP_DIALOG = "MetalShopDialog";
    static constexpr const char* TITLE_STATE = "TitleGameState";
    // A friend marker's list of friends (a FriendListArguments) and an event's page (a
    // WebViewArguments).
    static constexpr const char* FRIEND_LIST_DIALOG = "FriendListDialog";
    static constexpr const char* WEB_VIEW_DIALOG = "WebViewDialog";
    // With the seats of its arrivals (ArrivalChain).
    static constexpr auto SEATS = zokr::ZoStateFactory::joinSeats(
        std::array<const char*, 18>{BATTLE_STATE, GARAGE_STATE, MATCH_STATE, GACHA_STATE, UPGRADE_STATE, RAID_STATE,
                                    CUBE_STATE, PRESENT_DIALOG, FRIEND_DIALOG, GUILD_DIALOG, OWN_GUILD_DIALOG,
                                    MISSION_DIALOG, BOOST_SHOP_DIALOG, LESS_MONEY_DIALOG, METAL_SHOP_DIALOG,
                                    TITLE_STATE, FRIEND_LIST_DIALOG, WEB_VIEW_DIALOG},
        ArrivalChain::SEATS);
    static constexpr int BANNER_WIDTH = 280;
    static constexpr int BANNER_HEIGHT = 84;
    static constexpr int32_t EVENT_TYPE_GACHA = 1;
    static constexpr int SHOP_STAMINA = 1;

    // The feature buttons by name.
    static constexpr const char* GARAGE = "garage";
    static constexpr const char* MATCH = "match";
    static constexpr const char* GACHA = "gacha";
    static constexpr const char* UPGRADE = "upgrade";
    static constexpr const char* CUBE = "cube";
    static constexpr const char* RAID = "raid";
    static constexpr const char* PRESENTS = "presents";
    static constexpr const char* FRIENDS = "friends";
    static constexpr const char* GUILD = "guild";
    static constexpr const char* MISSIONS = "missions";
    static constexpr const char* BOOST_SHOP = "boostShop";
    static constexpr const char* TO_UNIVERSE = "toUniverse";

    WorldGameState(int32_t lastRank = 0, int32_t rewardMetal = 0);
    ~WorldGameState() override;

    bool isLoaded() const override;
    void create() override;
    void update() override;
    void dispose() override;

    // The zone symbols' manager.
    void selectZone(const std::shared_ptr<ZoneSprite>& zone) override;
    std::shared_ptr<zokr::ZoGroup> getIndicatorGroup() override { return indicatorGroup_; }

    // The stage image of a planet, then the callback.
    void setupStage(int32_t planetId, std::function<void()> callback = {});
    // The zones of a planet; answers how many of them are cleared.
    int32_t setupZone(int32_t planetId);
    void callPresentNum(int32_t n = 0) override;
    // The arrival chain's steps (run by create()).
    void checkLoginPresent();
    void phaseReinforceInfoDialog(std::function<void()> callback = {});
    void phaseEndedEventPlanetInfoDialog();
    void phaseDialogSystemMail(std::function<void()> callback = {});

    // Travel between the planet view and the universe.
    void showPlanet(double offset, int32_t directMovePlanetId = -1);
    void planetCallback(int32_t planetId);
    void directMoveToPlanet(int32_t planetId);
    void moveToWorld(int32_t planetId, double speed, std::function<void()> arrived);
    // The to-universe button's tap: the universe flag saved, then the rise.
    void riseToUniverse();
    // Travel that an event banner names: ignored for a planet that does not exist, is closed
    // today or is not open yet, and for the planet already shown.
    void travelToPlanet(int32_t planetId);
    void onGestureSwipe(const zokr::ZoGestureSwipe& event) override;
    // The landing tilt, each frame.
    void updateStage();
    // A follow change made in the friend, guild or own-guild dialogs: the marker of the zone the
    // player has reached is redrawn, then the planet markers.
    void changeFriendStateCallback(int32_t type, const std::shared_ptr<UserProfileData>& profile);
    void reloadPlanetFriendList();
    // A tap on the event banner with the event it shows.
    void onEventBanner(const std::shared_ptr<EventBannerData>& event);

    int32_t lastRank() const { return lastRank_; }
    int32_t rewardMetal() const { return rewardMetal_; }
    int32_t currentPlanet() const;
    double movingY() const { return movingY_; }
    // What tests look at and press.
    std::shared_ptr<ButtonBase> featureButton(const std::string& name) const;
    const std::vector<std::pair<std::string, std::shared_ptr<ButtonBase>>>& featureButtons() const { return buttons_; }
    const std::shared_ptr<RaidBattleButton>& raidButton() const { return raidButton_; }
    const std::shared_ptr<ChallengeCubeButton>& cubeButton() const { return cubeButton_; }
    const std::shared_ptr<MissionButton>& missionButton() const { return missionButton_; }
    const std::shared_ptr<ExtraDescSprite>& rulePanel() const { return rulePanel_; }
    const std::vector<std::shared_ptr<ZoneSprite>>& zones() const { return zones_; }
    std::shared_ptr<ZoneSprite> zoneSprite(int32_t zoneId) const;
    const std::shared_ptr<MessageBalloon>& tutorialBalloon() const { return tutorialBalloon_; }
    // How far a balloon standing at `box` moves away from the zone it points at (down when it
    // hangs below its point, up when it stands above) so that neither it nor its swing covers any
    // of the labels: the least such move, or 0 when none is needed or none keeps it on a canvas
    // of that height.
    static double clearOfLabels(const zokr::ZoRect& box, bool hangsBelow, const std::vector<zokr::ZoRect>& labels,
                                double canvasHeight);
    const std::string& tutorialText() const { return tutorialText_; }
    // The texts of the notice balloons shown, in order.
    std::vector<std::string> noticeBalloons() const;
    // The numbers shown on the badges of the presents, friends and missions buttons.
    int32_t badge(const std::string& name) const;
    // The marks shown, by picture name ("ico_new" of the upgrade button, "new_2", "txt_update2").
    bool markShown(const std::string& name) const;
    std::shared_ptr<zokr::ZoSprite> mark(const std::string& name) const
    {
        const auto found = marks_.find(name);
        return found == marks_.end() ? nullptr : found->second;
    }
    const std::shared_ptr<zokr::ZoSprite>& stage() const { return stage_; }
    const std::shared_ptr<ConsumptionGroup>& consumption() const { return consumption_; }
    bool consumptionOnScreen() const;
    const std::shared_ptr<ArrivalChain>& arrivalChain() const { return chain_; }
    const std::shared_ptr<PlanetListGroup>& planetList() const { return planetList_; }
    const std::shared_ptr<WarpButton>& warpButton() const { return warp_; }
    const std::shared_ptr<zokr::ZoSprite>& universe() const { return universe_; }
    const std::shared_ptr<zokr::ZoSprite>& spacecraft() const { return spacecraft_; }
    uint32_t shakeEndTime() const { return shakeEndTime_; }
    // Switched off (not existing) until the gacha-ticket zone is cleared on the Japanese edition.
    const std::shared_ptr<EventBannerContainer>& eventBanner() const { return banner_; }
    std::shared_ptr<WorldFriendIconButton> friendMarker(int32_t zoneId) const;

private:
    void startLoad();
    void endLoad();
    void buildFeatureButtons();
    std::shared_ptr<PictureButton> makeButton(const std::string& name, const std::string& image, int width, int height,
                                              double x, double y, bool enabled, std::function<void()> action);
    void place(const std::string& name, const std::shared_ptr<ButtonBase>& button, double x, double y, bool enabled,
               std::function<void()> action);
    void setBadge(const std::string& name, int32_t n);
    // Over the button's top right, or at its top left where its badge takes the right.
    void addMark(const std::string& image, const std::shared_ptr<ButtonBase>& on, bool shown, bool atTopLeft = false);
    void placeTutorialBalloon(int32_t clearedZones);
    void placeNoticeBalloons();
    void onBackKey();
    void buildEventBanner();
    void openEventLink(const EventBannerData& event);
    // The friend marker of a zone whose point is (x, y).
    std::shared_ptr<WorldFriendIconButton> makeFriendMarker(int32_t zoneId, double x, double y);
    // The zones, the warp gate and the rule panel of a planet that travel arrives at.
    void rebuildPlanet(int32_t planetId);
    void armWarp(int32_t planetId);
    void warp(int32_t partnerId, const std::function<void()>& startWarp);
    void landed(int32_t planetId);
    void showPlanetReinforcement(int32_t planetId);
    void refreshToUniverseButton(int32_t planetId);
    void lowerPlanetView(double offset, double speed);
    void showStartDialog(const Value& reply);
    void startStage(int state, int32_t campaignIndex, StartZoneDialog& dialog, bool boost,
                    const std::shared_ptr<ZoneDefWrapper>& zone);

    // Taps of the feature buttons.
    void enterGarage();
    void enterMatch();
    void enterGacha();
    void enterRaid();
    void enterChallengeCube();
    void openPresents();
    void openFriends();
    void openGuild();
    void openMissions();

    int32_t lastRank_;
    int32_t rewardMetal_;
    std::shared_ptr<LocalData> local_;
    int loadCountdown_ = 0;
    double movingY_ = 0;
    uint32_t stageStartTime_ = 0;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoSprite> universe_;
    std::shared_ptr<zokr::ZoSprite> stage_;
    std::shared_ptr<zokr::ZoSprite> spacecraft_;
    std::shared_ptr<zokr::ZoGroup> zoneGroup_;
    std::shared_ptr<zokr::ZoGroup> indicatorGroup_;
    std::shared_ptr<zokr::ZoGroup> friendMarkerGroup_;
    std::vector<std::shared_ptr<ZoneSprite>> zones_;
    std::shared_ptr<ZoneSprite> preloadZone_;
    std::shared_ptr<PlayerRankPanel> rankPanel_;
    std::shared_ptr<ConsumptionGroup> consumption_;
    std::shared_ptr<BoostGroup> boostGroup_;
    std::shared_ptr<RaidBattleButton> raidButton_;
    std::shared_ptr<ChallengeCubeButton> cubeButton_;
    std::shared_ptr<MissionButton> missionButton_;
    std::shared_ptr<ExtraDescSprite> rulePanel_;
    std::vector<std::pair<std::string, std::shared_ptr<ButtonBase>>> buttons_;
    std::map<std::string, int32_t> badges_;
    std::map<std::string, std::shared_ptr<zokr::ZoSprite>> badgeSprites_;
    std::map<std::string, std::shared_ptr<zokr::ZoSprite>> marks_;
    std::shared_ptr<MessageBalloon> tutorialBalloon_;
    // The tutorial balloon's planet-view position.
    double tutorialBaseX_ = 0;
    double tutorialBaseY_ = 0;
    std::shared_ptr<MessageBalloon> toUniverseBalloon_;
    std::string tutorialText_;
    std::vector<std::pair<std::string, std::shared_ptr<MessageBalloon>>> noticeBalloons_;
    std::shared_ptr<PictureButton> backKeyButton_;
    std::shared_ptr<ArrivalChain> chain_;
    std::shared_ptr<PlanetListGroup> planetList_;
    std::shared_ptr<zokr::ZoGroup> planetInfoGroup_;
    std::shared_ptr<WarpButton> warp_;
    std::shared_ptr<EventBannerContainer> banner_;
    uint32_t shakeEndTime_ = 0;
    // Once travel has rebuilt the planet, its own steps slide the rule panel in.
    bool travelled_ = false;
};

} // namespace tav
