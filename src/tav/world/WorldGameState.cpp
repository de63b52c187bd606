/*
 * Runs the world map screen, which shows either one planet's zones or the universe view above
 * them. The constructor settles the current planet and starts the loads, isLoaded() holds the
 * screen back until they are done, and create() then builds the scene. Both views share one
 * layout: movingY_ is 0 on a planet and UNIVERSE_HEIGHT in the universe, and is added to
 * planet-view base positions to get screen positions. Feature buttons are registered by name
 * through place(), and the badges, marks and notice balloons look them up there, so they have to
 * be built after the buttons.
 */
#include "tav/world/WorldGameState.h"

#include "tav/common/NativeExtensions.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/friends/map/EventBannerContainer.h"
#include "tav/ui/BoostGroup.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageBalloon.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlayerRankPanel.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/WarpButton.h"
#include "tav/world/ArrivalChain.h"
#include "tav/world/ChallengeCubeButton.h"
#include "tav/world/MissionButton.h"
#include "tav/world/ExtraDescSprite.h"
#include "tav/world/GuildButton.h"
#include "tav/ui/NoticeBadge.h"
#include "tav/world/PlanetListGroup.h"
#include "tav/world/RaidBattleButton.h"
#include "tav/world/ZoneSprite.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

// makeButton() and addMark() fetch their pictures from loads_ by these names, so a new button or
// mark image has to be listed here as well as named at its call.
constexpr const char* LOCALE_IMAGES[] = {"btn_zoneselect", "btn_unit",    "btn_gacha",       "btn_upgrade", "btn_battle",
                                         "ico_new",        "new_2",       "btn_rewardboost", "txt_update2", "btn_present",
                                         "btn_friend",     "btn_guild"};

const RuleDef* rule() { return GameSetting::def ? GameSetting::def->rule.get() : nullptr; }

// A zone id of 0 or less counts as not cleared, so a feature whose rule names no valid zone stays
// disabled.
bool cleared(int32_t zoneId) { return zoneId > 0 && UserDataWrapper::wrapper.isZoneCleared(zoneId); }

bool ruleFlag(int32_t flag) { return GameSetting::getRuleFlagValue(flag) != 0; }

} // namespace

// The widgets are only constructed here, so that their own loads can start; placing them and
// filling them in waits for create(). The lastRank and rewardMetal values are kept just to be
// handed to the arrival chain.
WorldGameState::WorldGameState(int32_t lastRank, int32_t rewardMetal)
    : lastRank_(lastRank)
    , rewardMetal_(rewardMetal)
    , loads_(std::make_shared<UiLoads>())
{
    Zo::updateFramerate(FRAME_RATE);
    RsrcManager::getInstance().finishLoading();
    local_ = DataStorage::getLocalData();
    NativeExtensions::prepareAndroidBilling();
    // A saved planet that has no definition, or that is not playable today, is replaced by planet
    // 1. This has to happen before setupStage() below, which reads the current planet.
    if (local_) {
        const PlanetDefWrapper planet(local_->getCurrentPlanetId());
        if (!planet.def || !planet.isPlayableDay())
            local_->setCurrentPlanetId(1);
    }
    ForeDrawingLayer fore;
    auto& assets = UiPorts::assetSource();
    assets.loadUI("spacecraft", loads_->into("spacecraft"));
    for (const char* name : LOCALE_IMAGES)
        assets.loadLocaleUI(name, loads_->into(name));
    // The starting view is decided when this picture arrives. create() places the universe, the
    // warp button, the balloons and the planet list by movingY_, so it relies on the value being
    // set by then.
    assets.loadUI("planetback", loads_->into("planetback", guard([this](const UiLoads::Picture&) {
        movingY_ = local_ && local_->isInUniverse() ? UNIVERSE_HEIGHT : 0;
    })));
    setupStage(currentPlanet());
    rankPanel_ = std::make_shared<PlayerRankPanel>();
    preloadZone_ = std::make_shared<ZoneSprite>();
    consumption_ = std::make_shared<ConsumptionGroup>(ConsumptionGroup::FLAG_METAL | ConsumptionGroup::FLAG_CASH
                                                      | ConsumptionGroup::FLAG_STAMINA | ConsumptionGroup::FLAG_MENU);
    boostGroup_ = std::make_shared<BoostGroup>();
    raidButton_ = std::make_shared<RaidBattleButton>();
    cubeButton_ = std::make_shared<ChallengeCubeButton>();
    missionButton_ = std::make_shared<MissionButton>();
    rulePanel_ = std::make_shared<ExtraDescSprite>();
    warp_ = std::make_shared<WarpButton>();
}

WorldGameState::~WorldGameState() = default;

// Without local data planet 1 stands in, so callers get a usable id even when nothing has been
// saved.
int32_t WorldGameState::currentPlanet() const { return local_ ? local_->getCurrentPlanetId() : 1; }

// Calls to startLoad() and endLoad() must pair up. isLoaded() tests for exactly 0, so a surplus of
// either one, even a count of -1, keeps the screen from opening.
void WorldGameState::startLoad() { ++loadCountdown_; }

void WorldGameState::endLoad() { --loadCountdown_; }

// The widgets are dereferenced unchecked, so each one named here must be made in the constructor.
// The cube and raid buttons are waited for even when their rule flags are off;
// buildFeatureButtons() disposes of them afterwards.
bool WorldGameState::isLoaded() const
{
    return loadCountdown_ == 0 && loads_->done() && rankPanel_->isLoaded() && preloadZone_->isLoaded()
        && consumption_->isLoaded() && boostGroup_->isLoaded() && raidButton_->isLoaded() && cubeButton_->isLoaded()
        && missionButton_->isLoaded() && rulePanel_->isLoaded() && warp_->isLoaded() && ZoState::isLoaded();
}

void WorldGameState::create()
{
    persistentUpdate = true;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // This zone symbol is never added to the scene here. isLoaded() waited on it, and it is
    // released before setupZone() runs.
    preloadZone_->dispose();
    CommonUIDesc::playMenuMusic();
    {
        ForeDrawingLayer fore;
        universe_ = std::make_shared<zokr::ZoSprite>();
        if (const auto back = loads_->get("planetback"); back && !back->empty())
            universe_->overwrite(back->scaled(int(UNIVERSE_HEIGHT), int(UNIVERSE_HEIGHT)));
        // The backdrop is a square with sides of UNIVERSE_HEIGHT, centred across the screen, so x
        // goes negative and both sides overhang equally when the screen is narrower.
        universe_->x = (Zo::width - UNIVERSE_HEIGHT) / 2;
        // In the universe view the backdrop starts at the top of the screen; on a planet it waits
        // exactly one height above it.
        universe_->y = movingY_ > 0 ? 0 : -UNIVERSE_HEIGHT;
    }
    add(universe_);
    if (stage_)
        add(stage_);
    zoneGroup_ = std::make_shared<zokr::ZoGroup>();
    indicatorGroup_ = std::make_shared<zokr::ZoGroup>();
    friendMarkerGroup_ = std::make_shared<zokr::ZoGroup>();
    // The returned count is later used by placeTutorialBalloon() as an index into the planet's
    // zone list: with 2 zones cleared it points at index 2, the third zone.
    const int32_t clearedZones = setupZone(currentPlanet());
    add(zoneGroup_);
    add(indicatorGroup_);
    add(friendMarkerGroup_);

    ForeDrawingLayer fore;
    warp_->setup(*this, false);
    // The base position is the planet-view place; the drawn position below adds movingY_, which
    // puts the button lower when the screen opens in the universe view.
    warp_->setBasePosition(Zo::width / 2 + 150, WARP_TOP);
    warp_->x = warp_->baseX;
    warp_->y = warp_->baseY + movingY_;
    armWarp(currentPlanet());
    const PlanetDefWrapper planet(currentPlanet());
    rulePanel_->setup(planet);
    // A planet without a definition counts as allowing the universe, the same test as in
    // buildFeatureButtons(). The two must agree, because the 120 px left free beside the rule
    // panel are the width of the universe button.
    const bool universeAllowed = !planet.def || !planet.toUniverseDisabled();
    rulePanel_->setBasePosition(Zo::width - ExtraDescSprite::WIDTH - (universeAllowed ? 120 : 0),
                                Zo::height - ExtraDescSprite::HEIGHT);
    rulePanel_->x = rulePanel_->baseX;
    // Starts 100 px below the bottom edge; update() slides it up from there.
    rulePanel_->y = Zo::height + 100;
    add(rulePanel_);
    buildEventBanner();
    buildFeatureButtons();
    placeTutorialBalloon(clearedZones);

    planetInfoGroup_ = std::make_shared<zokr::ZoGroup>();
    planetList_ = std::make_shared<PlanetListGroup>(0, 0, Zo::width, Zo::height);
    planetList_->setSwipeRange(int(Zo::width / 2 - 330), int(Zo::width / 2 + 330));
    // The swipe range is a band of 660 px around the middle of the screen, 330 px to either side.
    planetList_->setup(planetInfoGroup_, guard([this](int32_t planetId, PlanetListGroup&) { planetCallback(planetId); }));
    add(planetList_);
    if (movingY_ > 0)
        planetList_->showDirectPlanet(currentPlanet(), RISE_SPEED, movingY_);
    add(planetInfoGroup_);

    consumption_->setup(guard([] {}));
    add(consumption_);
    boostGroup_->setup();
    // Right-aligned under the boost-shop button, clear of the rank badge at the top left.
    boostGroup_->x = Zo::width - boostGroup_->width - 8;
    boostGroup_->y = 154;
    add(boostGroup_);
    rankPanel_->setup();
    add(rankPanel_);
    placeNoticeBalloons();

    NativeExtensions::showAd();

    // The chain is made even without user data, because the forwarding methods below dereference
    // it; only its run is skipped in that case.
    chain_ = std::make_shared<ArrivalChain>(
        *this, lastRank_, rewardMetal_,
        ArrivalChain::Hooks{guard([this] { consumption_->refresh(); }), guard([this] { riseToUniverse(); })});
    if (UserDataWrapper::data)
        chain_->run();

    spacecraft_ = std::make_shared<zokr::ZoSprite>();
    if (const auto craft = loads_->get("spacecraft"); craft && !craft->empty()) {
        spacecraft_->overwrite(*craft);
        spacecraft_->x = Zo::width - craft->width();
        spacecraft_->y = Zo::height - craft->height();
    }
    spacecraft_->visible = false;
    add(spacecraft_);

    // A 1 by 1 button that is not added to the scene and serves only to carry the back key's
    // callback. Since it is no member, dispose() has to release it by hand.
    backKeyButton_ = std::make_shared<PictureButton>(ButtonPicture(), 1, 1);
    backKeyButton_->setButtonCallback(guard([this] { onBackKey(); }));
    setHardwareBackKeyButton(backKeyButton_);

    NativeExtensions::unlockAchievement("login_01");
}

// The chain exists only once create() has run, so neither this call nor the three phase calls
// below may come earlier.
void WorldGameState::checkLoginPresent() { chain_->checkLoginPresent(); }

void WorldGameState::phaseReinforceInfoDialog(std::function<void()> callback)
{
    chain_->phaseReinforceInfoDialog(std::move(callback));
}

void WorldGameState::phaseEndedEventPlanetInfoDialog() { chain_->phaseEndedEventPlanetInfoDialog(); }

void WorldGameState::phaseDialogSystemMail(std::function<void()> callback)
{
    chain_->phaseDialogSystemMail(std::move(callback));
}

std::shared_ptr<PictureButton> WorldGameState::makeButton(const std::string& name, const std::string& image, int width,
                                                          int height, double x, double y, bool enabled,
                                                          std::function<void()> action)
{
    auto button = std::make_shared<PictureButton>(ButtonPicture(loads_->get(image)), width, height);
    place(name, button, x, y, enabled, std::move(action));
    return button;
}

// Registers the button under its name as well as showing it. featureButton() finds only what went
// through here, so setBadge() and the notice balloons depend on place() having run for that name.
// The base position is stored apart from x and y, so a later shift of y leaves the resting place
// known.
void WorldGameState::place(const std::string& name, const std::shared_ptr<ButtonBase>& button, double x, double y,
                           bool enabled, std::function<void()> action)
{
    button->x = x;
    button->y = y;
    button->setBasePosition(x, y);
    button->setButtonCallback(guard(std::move(action)));
    if (enabled)
        button->enable();
    else
        button->disable();
    add(button);
    buttons_.emplace_back(name, button);
}

void WorldGameState::buildFeatureButtons()
{
    // Without a rule definition the buttons whose unlocking zone comes from the rules are still
    // shown, but disabled: each test checks r before reading a zone id from it.
    const RuleDef* r = rule();
    const bool cubes = ruleFlag(RuleDef::RULEFLAG_CHALLENGE_CUBE);
    const double rowY = Zo::height - 116 - 8;
    // With the cube button at its right end the row packs tighter.
    const double pitch = cubes ? 118 : 128;
    auto& user = UserDataWrapper::wrapper;
    // The four buttons of this row start at x 8, 126, 244 and 362 when there is a cube button,
    // which then takes 480; without it they start at 8, 136, 264 and 392.
    makeButton(GARAGE, "btn_unit", 112, 116, 8, rowY, cleared(GARAGE_ZONE), [this] { enterGarage(); });
    makeButton(MATCH, "btn_battle", 112, 116, 8 + pitch, rowY, r && cleared(r->matchBattleEnabledZoneId),
               [this] { enterMatch(); });
    const auto gacha = makeButton(GACHA, "btn_gacha", 112, 116, 8 + 2 * pitch, rowY, r && cleared(r->gachaTicketZoneId),
                                  [this] { enterGacha(); });
    // The user data is tested before the rank is read, so the button is simply disabled while no
    // data is there.
    const auto upgrade = makeButton(UPGRADE, "btn_upgrade", 112, 116, 8 + 3 * pitch, rowY,
                                    UserDataWrapper::data && user.getPlayerRank() >= UPGRADE_RANK,
                                    [] { ZoUtil::switchScreen(UPGRADE_STATE); });
    if (cubes) {
        cubeButton_->setup(user.getUnlockedChallengeCubeNum());
        place(CUBE, cubeButton_, 8 + 4 * pitch, rowY - 18, r && cleared(r->challengeCubeEnabledZoneId),
              [this] { enterChallengeCube(); });
        // The button's accessibility is read after place(), which has just enabled or disabled it.
        addMark("ico_new", cubeButton_, cubeButton_->mouseAccessible() && user.getNoticeFlag(12) == 1);
    } else {
        // The button was made in the constructor and is not in the scene on this path, so it is
        // disposed of here; the same goes for the raid button below.
        cubeButton_->dispose();
    }
    if (ruleFlag(RuleDef::RULEFLAG_RAID_BATTLE))
        place(RAID, raidButton_, 8, rowY - 115, r && cleared(r->raidBattleEnabledZoneId), [this] { enterRaid(); });
    else
        raidButton_->dispose();
    makeButton(PRESENTS, "btn_present", 90, 90, 8, 96, r && cleared(r->presentMailEnabledZoneId), [this] { openPresents(); });
    // setBadge() needs the button's position to hang its sprite on, so it follows the makeButton()
    // call for the same name.
    setBadge(PRESENTS, user.getNumPresents());
    makeButton(FRIENDS, "btn_friend", 90, 90, 104, 96, true, [this] { openFriends(); });
    setBadge(FRIENDS, user.getNumMails());
    if (ruleFlag(RuleDef::RULEFLAG_GUILD))
        place(GUILD, std::make_shared<GuildButton>(0), 200, 96, r && cleared(r->guildZoneId), [this] { openGuild(); });
    // The badge stands out above the picture's right edge, the picture keeps the row's 192 px top.
    place(MISSIONS, missionButton_, 8, 192 - (MissionButton::HEIGHT - 90), true, [this] { openMissions(); });
    setBadge(MISSIONS, user.getNumClearMission());
    // Just under the resource row, whose metal counter and menu button reach down to y 73.
    makeButton(BOOST_SHOP, "btn_rewardboost", 120, 74, Zo::width - 124, 74, true, [this] {
        ZoUtil::pushDialog(BOOST_SHOP_DIALOG, std::function<void()>(guard([this] { consumption_->refresh(); })));
    });
    const PlanetDefWrapper planet(currentPlanet());
    const bool universeAllowed = !planet.def || !planet.toUniverseDisabled();
    const auto toUniverse = makeButton(TO_UNIVERSE, "btn_zoneselect", 120, 162, Zo::width - 120,
                                       Zo::height - 162, universeAllowed && cleared(UNIVERSE_ZONE),
                                       [this] { riseToUniverse(); });
    // In the universe view the button waits out of sight below its place.
    toUniverse->y += movingY_ > 0 ? 200 : 0;
    // Hidden outright when locked, where the other buttons of this method stay visible and are
    // only disabled.
    toUniverse->visible = universeAllowed && cleared(UNIVERSE_ZONE);

    addMark("new_2", missionButton_, user.isNewMission(), true);
    // A limit of -1 means there is no new-gacha tag at all. Otherwise the tag shows while the
    // player's time is before the limit and vanishes at the limit itself.
    const bool newGacha = r && r->tagNewGachaLimitEpocDate != -1 && user.getTimeZoneTimeInMillis() < r->tagNewGachaLimitEpocDate;
    addMark("txt_update2", gacha, newGacha && cleared(r->gachaTicketZoneId));
    addMark("ico_new", upgrade, local_ && local_->existsNewUpgrade);
}

// Puts a swinging tag on a corner of the button's picture. The button must already be placed,
// because the corner is worked out from its current x and y.
void WorldGameState::addMark(const std::string& image, const std::shared_ptr<ButtonBase>& on, bool shown,
                             bool atTopLeft)
{
    if (!shown)
        return;
    // On the picture's corner, not over room its face keeps for a badge (the cube button's).
    const zokr::ZoRect picture = on->pictureBounds();
    // The picture's bounds are relative to the button, so the button's position is added to get
    // scene coordinates.
    const zokr::ZoRect area(on->x + picture.x, on->y + picture.y, picture.width, picture.height);
    auto mark = atTopLeft ? std::make_shared<zokr::ZoSprite>(area.x - 4, area.y)
                          : std::make_shared<zokr::ZoSprite>(area.x + area.width - 30, area.y - 10);
    if (const auto picture = loads_->get(image); picture && !picture->empty()) {
        // A tag wider than the room the button's badge leaves it shrinks to that room.
        const double reach = on->x + on->markReach() - mark->x;
        // For a button at x 100 with a mark reach of 112 and a mark at x 182, the reach is 30, so
        // a 60 by 40 tag is scaled to 30 by 20. The height is kept at 1 or more because the
        // integer division can give 0. With less than 1 px of room the tag is drawn at full size.
        if (reach < picture->width() && reach >= 1) {
            const int room = int(reach);
            mark->overwrite(picture->scaled(room, std::max(1, picture->height() * room / picture->width())));
        } else {
            mark->overwrite(*picture);
        }
    }
    mark->affect(zokr::ZoModel::AFFECTION_SWING);
    add(mark);
    // The upgrade and cube buttons share the image ico_new, so a suffix keeps their entries apart
    // as ico_new:upgrade and ico_new:cube. markShown() has to be asked with the suffixed key; the
    // other marks go by the bare image name.
    marks_[image + (on == featureButton(UPGRADE) ? ":upgrade" : on == featureButton(CUBE) ? ":cube" : "")] = mark;
}

bool WorldGameState::markShown(const std::string& name) const { return marks_.count(name) > 0; }

// Gives null for a button that was not placed, such as the cube button while its rule flag is off,
// so callers have to test the result.
std::shared_ptr<ButtonBase> WorldGameState::featureButton(const std::string& name) const
{
    for (const auto& [key, button] : buttons_)
        if (key == name)
            return button;
    return nullptr;
}

void WorldGameState::setBadge(const std::string& name, int32_t n)
{
    // The count is remembered before any button is looked up, so badge() reports it even when
    // there is nothing to draw it on.
    badges_[name] = n;
    // The mission button draws its own badge and gets no sprite from here.
    if (name == MISSIONS) {
        missionButton_->refresh(n);
        return;
    }
    const auto button = featureButton(name);
    if (!button)
        return;
    // Held by reference, so that the sprite made on first use is stored in the map and reused by
    // later calls. A count of 0 or less only hides it.
    auto& sprite = badgeSprites_[name];
    if (!sprite) {
        sprite = std::make_shared<zokr::ZoSprite>(button->x + button->width - 28, button->y - 6);
        add(sprite);
    }
    sprite->visible = n > 0;
    if (n <= 0)
        return;
    // The drawn number stops at 99: a count of 150 shows as 99, while badge() still returns 150.
    sprite->overwrite(NoticeBadge::picture(std::min(99, n)));
}

int32_t WorldGameState::badge(const std::string& name) const
{
    const auto found = badges_.find(name);
    return found == badges_.end() ? 0 : found->second;
}

void WorldGameState::callPresentNum(int32_t n) { setBadge(PRESENTS, n); }

// Shows at most one hint: first the one for a player who has not cleared zone 1, otherwise the one
// for the gacha ticket zone while that is uncleared and its text is not empty. If the first hint
// finds no target zone, the balloon falls back to the fixed point 128, 204.
void WorldGameState::placeTutorialBalloon(int32_t clearedZones)
{
    const RuleDef* r = rule();
    const auto& texts = UiPorts::textSource();
    const PlanetDefWrapper planet(currentPlanet());
    const auto& zoneIds = planet.getZones();
    auto& user = UserDataWrapper::wrapper;
    std::shared_ptr<ZoneSprite> target;
    int shape = MessageBalloon::TYPE_BALOON_SUB;
    double lift = 0;
    double px = 128;
    double py = 204;
    if (user.getZoneClearedNum(1, 0) == 0) {
        tutorialText_ = texts.getUIText("tutorial.world.starthere");
        if (zoneIds && size_t(clearedZones) < zoneIds->size())
            target = zoneSprite((*zoneIds)[size_t(clearedZones)]);
        if (Zo::isLocaleTovanel()) {
            shape = MessageBalloon::TYPE_BALOON_SUB_TOP_RIGHT;
            lift = 120;
        }
    } else if (r && user.getZoneClearedNum(r->gachaTicketZoneId, 0) == 0
               && !texts.getUIText("tutorial.world.gachaticket").empty()) {
        // The zone's id is used as a 1-based position in this planet's list, so id 3 reads index
        // 2. An id below 1 or beyond the list's length gives no balloon.
        if (!zoneIds || r->gachaTicketZoneId < 1 || size_t(r->gachaTicketZoneId) > zoneIds->size())
            return;
        tutorialText_ = texts.getUIText("tutorial.world.gachaticket");
        target = zoneSprite((*zoneIds)[size_t(r->gachaTicketZoneId - 1)]);
        if (!target)
            return;
    } else {
        return;
    }
    if (target) {
        px = target->baseX + target->width / 2;
        py = target->baseY + target->height;
    }
    tutorialBalloon_ = std::make_shared<MessageBalloon>(int(px), int(py - lift), shape, 0x3F3F3F, tutorialText_, 0);
    // Where the zones lie close together the balloon under (or over) its zone would hide the
    // number of the next one; it keeps pointing at its zone from a little further away instead.
    std::vector<zokr::ZoRect> labels;
    for (const auto& zone : zones_) {
        zokr::ZoRect label = zone->labelBounds();
        // Label bounds include the current view shift, while the balloon was built from base
        // positions. Taking movingY_ off puts both in planet-view coordinates, so the result is
        // the same whichever view the screen opens in.
        label.y -= movingY_;
        labels.push_back(label);
    }
    // The balloon's offset is subtracted to get the box as drawn. An offset of 0 or less puts that
    // box at or below the anchor point, which is why the next call reads it as hanging below.
    const zokr::ZoRect box(tutorialBalloon_->x - tutorialBalloon_->offset.x, tutorialBalloon_->y - tutorialBalloon_->offset.y,
                           tutorialBalloon_->width, tutorialBalloon_->height);
    tutorialBalloon_->y += clearOfLabels(box, tutorialBalloon_->offset.y <= 0, labels, Zo::height);
    // The base is saved after the labels are avoided but before movingY_ is added, so it holds the
    // planet-view position.
    tutorialBaseX_ = tutorialBalloon_->x;
    tutorialBaseY_ = tutorialBalloon_->y;
    tutorialBalloon_->y += movingY_;
    tutorialBalloon_->affect(zokr::ZoModel::AFFECTION_SWING);
    add(tutorialBalloon_);
}

// Returns how far to move the box vertically so that it covers no label even while swinging. It
// moves only away from its zone: down if it hangs below, up otherwise.
double WorldGameState::clearOfLabels(const zokr::ZoRect& box, bool hangsBelow, const std::vector<zokr::ZoRect>& labels,
                                     double canvasHeight)
{
    // The swing bobs a balloon 3 px either way.
    constexpr double SWING = 4;
    double dy = 0;
    // Each pass gets past one covered label, always in the same direction, so one pass per label
    // and a last check are enough, and the loop is sure to end.
    for (size_t moves = 0; moves <= labels.size(); ++moves) {
        const zokr::ZoRect swept(box.x, box.y + dy - SWING, box.width, box.height + 2 * SWING);
        const auto covered = std::find_if(labels.begin(), labels.end(),
                                          [&](const zokr::ZoRect& label) { return label.overlaps(swept); });
        // A clear place that would leave the canvas is refused with 0, so the balloon stays where
        // it was and covers a label rather than being cut off.
        if (covered == labels.end())
            return box.y + dy >= 0 && box.y + dy + box.height <= canvasHeight ? dy : 0;
        // With a box from 200 to 260 and a label from 230 to 250, hanging below gives 250 + 4 -
        // 200 = 54 and a box from 254 to 314; sitting above gives 230 - 4 - 260 = -34 and a box
        // from 166 to 226.
        dy = hangsBelow ? covered->bottom() + SWING - box.y : covered->top() - SWING - box.bottom();
    }
    return 0;
}

// Gacha and garage notices exclude each other, gacha first, while the universe notice is tested on
// its own, so at most two balloons appear.
void WorldGameState::placeNoticeBalloons()
{
    auto& user = UserDataWrapper::wrapper;
    const auto& texts = UiPorts::textSource();
    const auto balloon = [&](const std::string& key, int shape, const std::shared_ptr<ButtonBase>& at,
                             double below) -> std::shared_ptr<MessageBalloon> {
        if (!at)
            return nullptr;
        const std::string text = texts.getUIText(key);
        // The anchor is the button's current position. When the screen opens in the universe view,
        // the balloon of the universe button therefore starts 200 px lower along with it.
        auto made = std::make_shared<MessageBalloon>(int(at->x + at->width / 2), int(at->y + below), shape, 0x3F3F3F, text, 0);
        made->affect(zokr::ZoModel::AFFECTION_SWING);
        add(made);
        noticeBalloons_.emplace_back(text, made);
        return made;
    };
    // The gacha and garage screens consume these notices, the rise to the universe the last one.
    if (user.checkNotice(NoticeFlagData::TYPE_GACHA) >= 0)
        balloon("tutorial.world.checkgacha", MessageBalloon::TYPE_BALOON_TOP_RIGHT, featureButton(GACHA), 0);
    else if (user.checkNotice(NoticeFlagData::TYPE_GARAGE) >= 0)
        balloon("tutorial.world.checkgarage", MessageBalloon::TYPE_BALOON_TOP_RIGHT, featureButton(GARAGE), 0);
    if (user.checkNotice(NoticeFlagData::TYPE_WORLD) >= 0)
        toUniverseBalloon_
            = balloon("tutorial.world.toUniverse", MessageBalloon::TYPE_BALOON_TOP_LEFT, featureButton(TO_UNIVERSE), 40);
}

std::vector<std::string> WorldGameState::noticeBalloons() const
{
    std::vector<std::string> shown;
    for (const auto& [text, balloon] : noticeBalloons_)
        shown.push_back(text);
    return shown;
}

void WorldGameState::update()
{
    ZoState::update();
    // The rule panel slides up into place in the planet view, until travel takes it over.
    if (movingY_ == 0 && rulePanel_ && rulePanel_->y > rulePanel_->baseY && !rulePanel_->existsPathMotion() && !travelled_)
        rulePanel_->y = std::max<double>(rulePanel_->baseY, rulePanel_->y - RULE_PANEL_SPEED * Zo::dt);
    // Called on every frame, whether or not the rule panel is moving.
    updateStage();
    if (UserDataWrapper::data)
        UserDataWrapper::wrapper.updateRaidBattleInfo();
}

// In the universe view the key goes back to the current planet by the same callback as a choice in
// the planet list. On a planet it asks first, and only answer 0 leads to the title screen.
void WorldGameState::onBackKey()
{
    if (local_ && local_->isInUniverse()) {
        planetCallback(currentPlanet());
        return;
    }
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, UiPorts::textSource().getUIText("general.totitle.confirm"),
                        guard([](int answer) {
                            if (answer == 0)
                                ZoUtil::switchScreen(TITLE_STATE);
                        }));
}

// Tells whether the resource row is among this state's members right now, since a non-null pointer
// alone does not show that.
bool WorldGameState::consumptionOnScreen() const
{
    const auto& all = members();
    return std::find(all.begin(), all.end(), consumption_) != all.end();
}

// Releases by hand what may stand outside the scene before the base class disposes of the rest.
// The disposed checks keep an object that is already gone from being disposed of twice.
void WorldGameState::dispose()
{
    loads_->dispose();
    // Taken out of the scene tree while the stage-start dialog is open.
    if (consumption_ && !consumption_->disposed && !consumptionOnScreen())
        consumption_->dispose();
    if (backKeyButton_ && !backKeyButton_->disposed)
        backKeyButton_->dispose();
    if (banner_ && !banner_->disposed)
        banner_->dispose();
    ZoState::dispose();
}

} // namespace tav
