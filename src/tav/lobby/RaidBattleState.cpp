/*
 * Runs the raid lobby screen: it turns the server's raid data into wrappers, shows the chosen raid
 * and starts battles, purchases and side dialogs. The constructor parses the arguments and starts
 * the loads, and create lays out the parts. The list's callback sends each choice through
 * refreshRaidInfoView into activeInfo_, which update and the button handlers read. Raid requests
 * answer with data or an error text, and such errors go through showErrorAndReload, which fetches
 * the list again and replaces the screen.
 */
#include "tav/lobby/RaidBattleState.h"

#include "tav/common/EnemyTint.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/RaidAppearNumData.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/RaidGroupDefWrapper.h"
#include "tav/data/RaidRankingDataWrapper.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/BattleArguments.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/arguments/PlayerRankUpArguments.h"
#include "tav/data/compati/BattleItemShopDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/Value.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/lobby/RaidAppearanceDialog.h"
#include "tav/lobby/RaidDefeatRewardDialog.h"
#include "tav/lobby/RaidRandomRewardDialog.h"
#include "tav/lobby/RaidRankingDialog.h"
#include "tav/lobby/RaidTimeCrunchDialog.h"
#include "tav/lobby/RaidUserDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/BattleItemPurchaseContainer.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/DeckSelectButton.h"
#include "tav/ui/DeckSelectDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ReinforceInfoDialog.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/VisiblePart.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int INFO_WIDTH = 440;
constexpr int INFO_HEIGHT = 128;
constexpr int INFO_TOP = 372;
constexpr int GAUGE_HEIGHT = 12;
constexpr int CUTIN_TOP = 150;

// Gives the empty Value none for a reply that is no list or is too short, so nested reads such as
// at(at(reply, 5), 0) need no checks of their own. The result is otherwise a reference into reply,
// so it must not outlive it.
const Value& at(const Value& reply, size_t index)
{
    static const Value none;
    return reply.isList() && reply.asList().size() > index ? reply.asList()[index] : none;
}

std::string replaced(std::string text, const std::string& mark, const std::string& value)
{
    return GameSetting::replaceFirst(std::move(text), mark, value);
}

std::shared_ptr<RoboDef> bossDefOf(const RaidBattleInfoWrapper& info) { return GameSetting::getRoboDef(info.indicateBossId()); }

// A labelled button on a plate: the caption centred in the given size.
std::shared_ptr<PictureButton> labelButton(const std::string& label, int w, int h, double size,
                                           const char* plate = PlateButton::ORANGE)
{
    plat::Bitmap face = ScaledBitmap::createScale9GridBitmapData(plate, 15, 15, 2, 2, w, h);
    // A plate that could not be made leaves a plain box of the asked size, so the button still has
    // a visible face.
    if (face.empty())
        face = plat::Bitmap(w, h, 0xFFE07020);
    auto field = gc::text(size, w - 8, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(face, *field, label, 4, (h - field->height()) / 2);
    return std::make_shared<PictureButton>(ButtonPicture(face), w, h);
}

// The appearance list's button: its title over the prompt to look, or the notice that none appear.
std::shared_ptr<PictureButton> appearanceFace(bool available)
{
    const int w = RaidBattleState::SIDE_WIDTH;
    const int h = RaidBattleState::SIDE_HEIGHT;
    plat::Bitmap face = ScaledBitmap::createScale9GridBitmapData("btn_matyellow", 15, 15, 2, 2, w, h);
    if (face.empty() || face.width() != w)
        face = plat::Bitmap(w, h, 0xFFD8A820);
    if (available) {
        auto title = gc::text(17, 230, 0xFFFFFFFF, plat::TextAlign::CENTER);
        gc::place(face, *title, GameSetting::getUIText("raid.button.label.appearance"), (w - 230) / 2.0, 6);
        auto check = gc::text(24, 230, 0xFFFFFFFF, plat::TextAlign::CENTER);
        gc::place(face, *check, GameSetting::getUIText("raid.button.label.appearance.check"), (w - 230) / 2.0, h - 36);
    } else {
        auto none = gc::text(19, 230, 0xFFFFFFFF, plat::TextAlign::CENTER);
        gc::place(face, *none, GameSetting::getUIText("raid.button.label.appearance.none"), (w - 230) / 2.0, (h - none->height()) / 2);
    }
    return std::make_shared<PictureButton>(ButtonPicture(face), w, h);
}

// The state number is part of the text key, so each value that startBattleCallback passes on needs
// its own zone.start.error text. STATE_SHORTAGE_STAMINA has a dialog of its own and does not come
// this way.
void startError(int state)
{
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, GameSetting::getUIText("zone.start.error." + std::to_string(state)),
                        {}, std::nullopt, 0, std::nullopt, false, Zo::isLocaleTovanel() ? 22 : -1);
}

// Entries 0 to 3 pass through as they are; entry 4 updates the player's stamina at once, and entry
// 5 tells by a first element of 1 that a ranking runs. Fewer than six entries throw, but a sixth
// that is no list just means no ranking.
RaidBattleArguments lobbyOf(const Value& reply)
{
    if (!reply.isList() || reply.asList().size() < 6)
        throw ResponseMismatchError("raid list " + ResponseMismatchError::describe(reply));
    if (const auto stamina = at(reply, 4).recordAs<StaminaData>())
        UserDataWrapper::wrapper.setStaminaData(stamina);
    const Value& ranking = at(reply, 5);
    const bool running = at(ranking, 0).isNumber() && at(ranking, 0).asNumber() == 1;
    return RaidBattleArguments{at(reply, 0), at(reply, 1), at(reply, 2), at(reply, 3), running};
}

} // namespace

RaidBattleState::RaidBattleState(const RaidBattleArguments& arguments)
    : rankingRunning_(arguments.rankingRunning)
    , lastRank_(arguments.lastRank)
    , rewardMetal_(arguments.rewardMetal)
    , loads_(std::make_shared<UiLoads>())
    , viewLoads_(std::make_shared<UiLoads>())
{
    RsrcManager::getInstance().finishLoading();
    if (arguments.raidInfos.isList()) {
        // raids_ stays null when the arguments hold no list, and that null is passed on below; an
        // empty list gives an empty vector instead. Entries that are not raid records are dropped.
        raids_ = std::make_shared<RaidList::Raids>();
        for (const Value& raid : arguments.raidInfos.asList())
            if (auto record = raid.recordAs<RaidBattleInfo>())
                raids_->push_back(RaidBattleInfoWrapper::getRaidInfoWrapper(std::move(record)));
    }
    UserDataWrapper::wrapper.setRaidBattleInfo(raids_.get());
    if (arguments.raidGroups.isList()) {
        appearancePresent_ = true;
        const auto& groups = arguments.raidGroups.asList();
        for (size_t i = 0; i < groups.size(); ++i) {
            auto group = groups[i].recordAs<RaidGroupDef>();
            if (!group)
                continue;
            // The time is looked up by the group's place in the reply, not in appearance_, so a
            // skipped group does not shift the times of those after it. A missing or non-text time
            // counts as 0.
            const Value& rest = at(arguments.restTimeTexts, i);
            appearance_.push_back(
                RaidGroupDefWrapper::getRaidGroupDefWrapper(std::move(group), rest.isText() ? parseRestTime(rest.asText()) : 0));
        }
        // The counts are read only beside a group list; their keys mean nothing here.
        if (arguments.appearCountMap.isIntMap())
            for (const auto& [key, text] : arguments.appearCountMap.asIntMap())
                if (text.isText())
                    appearNum_.push_back(std::make_shared<RaidAppearNumData>(text.asText()));
    }

    const auto& def = GameSetting::def;
    const int32_t field = def && def->raidZone ? def->raidZone->fieldId : 0;
    RsrcManager::loadBg(field, guard([this](const RsrcManager::Picture& picture) {
        // Set before the picture is looked at, so a failed load does not hold isLoaded back and
        // the screen opens without a background.
        backgroundArrived_ = true;
        if (!picture || picture->empty())
            return;
        background_ = std::make_shared<zokr::ZoSprite>(0, 0);
        background_->load(*picture);
        background_->x = (Zo::width - background_->width) / 2;
        background_->y = (Zo::height - background_->height) / 2;
    }));
    // Each raid's cut-in is fetched under its unique key, so switching between raids can find the
    // picture here; refreshRaidInfoView builds the same name to look it up.
    if (raids_)
        for (const auto& raid : *raids_)
            loadCutin(raid, loads_->into("cutin" + std::to_string(raid->uniqueKey())));
    UiPorts::assetSource().loadLocaleUI("btn_back", loads_->into("btn_back"));

    // These four parts are made here and not in create, because isLoaded asks each of them whether
    // it is ready.
    startButton_ = std::make_shared<StartZoneButton>();
    itemPanel_ = std::make_shared<BattleItemPurchaseContainer>(guard([this](int32_t id) { buyBattleItemCallback(id); }),
                                                               BattleItemPurchaseContainer::TYPE_RAID);
    consumption_ = std::make_shared<ConsumptionGroup>(ConsumptionGroup::FLAG_METAL | ConsumptionGroup::FLAG_CASH
                                                      | ConsumptionGroup::FLAG_STAMINA | ConsumptionGroup::FLAG_MENU);
    raidList_ = std::make_shared<RaidList>(
        raids_, guard([this](const std::shared_ptr<RaidBattleInfoWrapper>& info) { refreshRaidInfoView(info); }));
}

// Strips the commas and reads the leading number: "90,061,500" gives 90061500 and "12x" gives 12.
// Text with no number, a negative value, an infinity or a NaN gives 0, so callers get a finite
// time of at least 0.
double RaidBattleState::parseRestTime(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    return end != digits.c_str() && std::isfinite(value) ? std::max(0.0, value) : 0;
}

void RaidBattleState::loadCutin(const std::shared_ptr<RaidBattleInfoWrapper>& info,
                                std::function<void(const std::shared_ptr<plat::Bitmap>&)> then)
{
    // A boss the settings do not know has no picture; the view shows its texts alone.
    const auto boss = info ? bossDefOf(*info) : nullptr;
    // The caller still waits for an answer, so then runs at once with null.
    if (!boss) {
        then(nullptr);
        return;
    }
    // A negative rsrc means that the boss's own id names the picture: rsrc 12 gives cutin12.png,
    // while rsrc -1 with id 305 gives cutin305.png. The tint is applied on loading, so bosses that
    // share a picture can differ in colour.
    const std::string path = "rsrc/robo/cutin" + std::to_string(boss->rsrc >= 0 ? boss->rsrc : boss->id) + ".png";
    RsrcManager::loadFilteredBitmap(path, std::move(then), plat::BitmapFilter(EnemyTint::createColorMatrixFilter(boss->enemyHSB)));
}

bool RaidBattleState::isLoaded() const
{
    return loads_->done() && backgroundArrived_ && startButton_->isLoaded() && itemPanel_->isLoaded()
        && consumption_->isLoaded() && raidList_->isLoaded() && ZoState::isLoaded();
}

void RaidBattleState::create()
{
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    CommonUIDesc::playMenuMusic();
    if (background_)
        add(background_);
    bossView_ = std::make_shared<zokr::ZoSprite>(0, 0);
    loadVisiblePart(*bossView_, plat::Bitmap(int(Zo::width), int(Zo::height)));
    add(bossView_);

    startButton_->x = (Zo::width - StartZoneButton::WIDTH) / 2.0;
    startButton_->y = Zo::height - StartZoneButton::HEIGHT - 8;
    add(startButton_);

    back_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("btn_back")), 160, 50);
    back_->setType(ButtonBase::TYPE_CANCEL);
    back_->x = 6;
    back_->y = 6;
    back_->setButtonCallback(guard([this] { leave(); }));
    add(back_);
    setHardwareBackKeyButton(back_);


    // The right side is laid out from the bottom up: the ranking button, the appearance button
    // above it, the deck button above that. The prize column stands to the left of the first two;
    // its lower slot is centred on the ranking row and the upper one lies PRIZE_PITCH higher.
    const double outerX = Zo::width - SIDE_WIDTH - 10;
    const double rankingY = Zo::height - SIDE_HEIGHT - 8;
    const double appearanceY = rankingY - SIDE_HEIGHT - 8;
    const double innerX = outerX - PRIZE_WIDTH - 10;
    const double lowerY = rankingY + (SIDE_HEIGHT - PRIZE_HEIGHT) / 2.0;
    const double upperY = lowerY - PRIZE_PITCH;

    deckButton_ = std::make_shared<DeckSelectButton>(DECK_TYPE);
    deckButton_->x = Zo::width - DeckSelectButton::WIDTH - 10;
    deckButton_->y = appearanceY - DeckSelectButton::HEIGHT - 8;
    deckButton_->setButtonCallback(guard([this] { openDeckChoice(); }));
    add(deckButton_);

    itemPanel_->setup();
    itemPanel_->x = Zo::width - BattleItemPurchaseContainer::WIDTH - 10;
    itemPanel_->y = 60;
    add(itemPanel_);
    consumption_->setup();
    add(consumption_);

    defeatPrize_ = labelButton(GameSetting::getUIText("raid.label.prize.defeat.1"), PRIZE_WIDTH, PRIZE_HEIGHT, 20);
    rescuer_ = labelButton(GameSetting::getUIText("raid.button.label.rescue"), PRIZE_WIDTH, PRIZE_HEIGHT, 20);
    rescueDefeatPrize_ = labelButton(GameSetting::getUIText("raid.label.prize.defeat.1"), PRIZE_WIDTH, PRIZE_HEIGHT, 20);
    rescuePrize_ = labelButton(GameSetting::getUIText("raid.label.prize.rescue"), PRIZE_WIDTH, PRIZE_HEIGHT, 20);
    // All four start hidden in the upper slot. A raid uses one pair at most: defeatPrize_ and
    // rescuer_ for its master, rescueDefeatPrize_ and rescuePrize_ for anyone else.
    // refreshRaidInfoView picks the pair.
    for (const auto& button : {defeatPrize_, rescuer_, rescueDefeatPrize_, rescuePrize_}) {
        button->x = innerX;
        button->y = upperY;
        add(button);
        show(button, false);
    }
    rescuer_->y = lowerY;
    rescuer_->setButtonCallback(guard([this] { openRescuers(); }));
    defeatPrize_->setButtonCallback(guard([this] { openPrizes(false, true); }));
    rescueDefeatPrize_->setButtonCallback(guard([this] { openPrizes(true, true); }));
    rescuePrize_->setButtonCallback(guard([this] { openPrizes(true, false); }));

    const bool appearance = appearancePresent_ && !appearance_.empty();
    appearanceButton_ = appearanceFace(appearance);
    appearanceButton_->x = outerX;
    appearanceButton_->y = appearanceY;
    add(appearanceButton_);
    if (appearance)
        appearanceButton_->setButtonCallback(guard([this] { RaidAppearanceDialog::show(appearance_, appearNum_); }));
    else
        appearanceButton_->disable();
    rankingButton_ = labelButton(GameSetting::getUIText(rankingRunning_ ? "raid.ranking.title" : "raid.ranking.none"), SIDE_WIDTH,
                                 SIDE_HEIGHT, rankingRunning_ ? 25 : 19, PlateButton::GREEN);
    rankingButton_->x = outerX;
    rankingButton_->y = rankingY;
    add(rankingButton_);
    if (rankingRunning_)
        rankingButton_->setButtonCallback(guard([this] { openRanking(); }));
    else
        rankingButton_->disable();

    raidList_->x = 30;
    raidList_->y = LIST_TOP;
    add(raidList_);
    // Set up after the prize buttons exist, since the list's callback ends in refreshRaidInfoView,
    // and show works on those buttons without a null test.
    raidList_->setup();
    refresh();
    arrivalNotice();
}

bool RaidBattleState::shown(const std::shared_ptr<PictureButton>& button) { return button && button->exists; }

// A hidden button is destroyed but stays referenced by its member, so revive brings the same
// object back. create sets the callbacks once and counts on them still being there then. The
// button must not be null.
void RaidBattleState::show(const std::shared_ptr<PictureButton>& button, bool on)
{
    on ? button->revive() : button->destroy();
}

bool RaidBattleState::startShown() const { return startButton_ && startButton_->exists; }

void RaidBattleState::refreshRaidInfoView(const std::shared_ptr<RaidBattleInfoWrapper>& info)
{
    activeInfo_ = info;
    // A cut-in still on its way for the raid shown before is dropped with its loads.
    viewLoads_->dispose();
    viewLoads_ = std::make_shared<UiLoads>();
    // A choice that comes before create has made the view just records the raid; the buttons used
    // below do not exist yet either.
    if (!bossView_)
        return;
    if (!info) {
        bossTexts_.clear();
        loadVisiblePart(*bossView_, plat::Bitmap(int(Zo::width), int(Zo::height)));
        for (const auto& button : {defeatPrize_, rescuer_, rescueDefeatPrize_, rescuePrize_})
            show(button, false);
        return;
    }
    // Drawn at once with the texts, and again with the picture once it is in.
    drawBossView(info, loads_->get("cutin" + std::to_string(info->uniqueKey())));
    // With no picture for this raid in loads_, another try goes through viewLoads_, and the result
    // is used if the raid is still the chosen one. For an unknown boss the callback gets null and
    // the texts stay alone.
    if (!loads_->get("cutin" + std::to_string(info->uniqueKey())))
        loadCutin(info, viewLoads_->into("cutin", [this, info](const UiLoads::Picture& picture) {
                      if (picture && activeInfo_ == info)
                          drawBossView(info, picture);
                  }));
    if (info->isMaster()) {
        show(defeatPrize_, info->defeatRewards().has_value() || info->randomDefeatRewards().has_value());
        show(rescuer_, true);
        show(rescueDefeatPrize_, false);
        show(rescuePrize_, false);
    } else {
        const bool defeat = info->rescueDefeatRewards().has_value();
        show(rescueDefeatPrize_, defeat);
        show(rescuePrize_, info->randomRewards().has_value());
        // With a defeat prize shown, the rescue prize moves one pitch below it; without one it
        // takes the upper slot, so no gap is left. The place is worked out from the other button's
        // y, so repeated calls do not push it further down.
        rescuePrize_->y = rescueDefeatPrize_->y + (defeat ? PRIZE_PITCH : 0);
        show(defeatPrize_, false);
        show(rescuer_, false);
    }
}

void RaidBattleState::drawBossView(const std::shared_ptr<RaidBattleInfoWrapper>& info,
                                   const std::shared_ptr<const plat::Bitmap>& cutin)
{
    // Each call paints a new screen-sized bitmap from back to front. A raid whose picture comes
    // late is drawn twice, so nothing here may build on the earlier drawing.
    plat::Bitmap view(int(Zo::width), int(Zo::height));
    if (cutin && !cutin->empty())
        gc::drawAt(view, *cutin, (Zo::width - cutin->width()) / 2.0, CUTIN_TOP);
    const double panelX = (Zo::width - INFO_WIDTH) / 2.0;
    gc::drawAt(view, gc::box(INFO_WIDTH, INFO_HEIGHT, 0xA0000000), panelX, INFO_TOP);
    const auto boss = bossDefOf(*info);

    // Emptied first, because the texts are placed by index below; a second drawing would otherwise
    // append and show the old three.
    bossTexts_.clear();
    bossTexts_.push_back(replaced(replaced(GameSetting::getUIText("raid.info.name"), "%1", boss ? boss->name : std::string()), "%2",
                                  std::to_string(info->level())));
    bossTexts_.push_back(GameSetting::getUIText("raid.label.hp") + " " + CommonUIDesc::getNumStringCommas(info->totalHp()) + "/"
                         + CommonUIDesc::getNumStringCommas(info->totalMaxHp()));
    bossTexts_.push_back(replaced(GameSetting::getUIText("raid.info.master"), "%1", info->masterName()));
    auto name = gc::text(24, INFO_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(view, *name, bossTexts_[0], panelX + 10, INFO_TOP + 6);
    auto hp = gc::text(20, INFO_WIDTH - 20, GOLD, plat::TextAlign::CENTER);
    gc::place(view, *hp, bossTexts_[1], panelX + 10, INFO_TOP + 40);
    const int gaugeWidth = INFO_WIDTH - 40;
    gc::drawAt(view, gc::box(gaugeWidth, GAUGE_HEIGHT, 0xFF402020), panelX + 20, INFO_TOP + 70);
    // A maximum of 0 gives an empty gauge without asking for the rate, and the clamp keeps the
    // fill inside the frame. The gauge is 440 - 40 = 400 wide: a rate of 0.374 fills 150, and
    // 0.001 rounds to 0 and draws no fill.
    const double rate = std::clamp(info->totalMaxHp() > 0 ? info->totalHpRate() : 0.0, 0.0, 1.0);
    if (const int filled = int(std::round(gaugeWidth * rate)); filled > 0)
        gc::drawAt(view, gc::box(filled, GAUGE_HEIGHT, 0xFFE04040), panelX + 20, INFO_TOP + 70);
    auto master = gc::text(20, INFO_WIDTH - 20, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(view, *master, bossTexts_[2], panelX + 10, INFO_TOP + 90);
    loadVisiblePart(*bossView_, view);
}

void RaidBattleState::update()
{
    ZoState::update();
    if (disposed)
        return;
    UserDataWrapper::wrapper.updateRaidBattleInfo();
    // The start button exists just while a raid is chosen. The exists tests keep destroy and
    // revive from running on each update.
    if (!activeInfo_) {
        if (startButton_->exists)
            startButton_->destroy();
        return;
    }
    if (!startButton_->exists)
        startButton_->revive();
    // During the wait between battles the button gets the rematch type and the seconds left,
    // rounded up: 4200 ms gives 5, and the last millisecond still gives 1, so 0 does not come
    // before the time has run out.
    const bool interval = activeInfo_->isInterval();
    const bool changed = interval ? startButton_->refresh(activeInfo_->staminaConsumption(), StartZoneButton::TYPE_REMATCH,
                                                          int32_t(std::ceil(activeInfo_->nextBattleRestTime() / 1000.0)))
                                  : startButton_->refresh(activeInfo_->staminaConsumption());
    // The callback follows the face: during the wait a press leads to the offer to skip it,
    // otherwise to the battle. It is set again when refresh reports a change or the mode has
    // flipped, not on each update.
    if (changed || interval != skipFace_) {
        skipFace_ = interval;
        if (interval)
            startButton_->setButtonCallback(guard([this] { timeCrunchCallback(); }));
        else
            startButton_->setButtonCallback(guard([this] { startBattleCallback(); }));
    }
}

// The first failing test decides the outcome, in this order: no robo in the deck's first slot, too
// little stamina, too many robos. Having no raid chosen or no stamina data also comes out as a
// stamina shortage.
int RaidBattleState::getState() const
{
    auto& user = UserDataWrapper::wrapper;
    const auto deck = user.getDeckWrapper(DECK_TYPE);
    if (!deck || !deck->getRobo(0))
        return STATE_NOTEXIST_LEADER;
    const auto stamina = user.getStaminaData();
    if (!stamina || !activeInfo_ || stamina->currentValue < activeInfo_->staminaConsumption())
        return STATE_SHORTAGE_STAMINA;
    if (user.isMaxRobos())
        return STATE_OVER_ROBO;
    return STATE_OK;
}

void RaidBattleState::startBattleCallback()
{
    if (!activeInfo_)
        return;
    const int state = getState();
    if (state == STATE_OK) {
        enterRaid();
        return;
    }
    if (state == STATE_SHORTAGE_STAMINA) {
        ZoUtil::pushDialog(LESS_MONEY_DIALOG, LessMoneyArguments{LessMoneyArguments::TYPE_STAMINA, "less.stamina.desc",
                                                                 guard([this](int choice) {
                                                                     if (choice == 0)
                                                                         ZoUtil::pushDialog(METAL_SHOP_DIALOG,
                                                                                            MetalShopArguments{SHOP_STAMINA, guard([this] { refresh(); }), {}});
                                                                 })});
        return;
    }
    startError(state);
}

// Sends the raid's key with the current deck index and opens the battle from the reply. A null or
// text reply means that the raid cannot be entered and ends in a reload. A list holds zone, deck,
// raid, supporter and escape enemies in that order; the deck and the raid are required, and the
// others may be missing.
void RaidBattleState::enterRaid()
{
    // Held apart from activeInfo_ so that the stamina taken off in the reply is that of the raid
    // asked for, even if another has been chosen since.
    const auto info = activeInfo_;
    if (!info)
        return;
    const std::vector<int32_t> ints{info->uniqueKey(), UserDataWrapper::wrapper.getCurrentDeckIndex(DECK_TYPE)};
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_RAIDBATTLE_ENTER, ints), guard([info](const Value& reply) {
            if (reply.isNull()) {
                showErrorAndReload("raid.error.message.notFoundEnemy");
                return;
            }
            if (reply.isText()) {
                showErrorAndReload("raid.error.message." + reply.asText());
                return;
            }
            auto deck = at(reply, 1).recordAs<BattleDeckData>();
            auto raid = at(reply, 2).recordAs<RaidBattleInfo>();
            if (!deck || !raid)
                throw ResponseMismatchError("raid entry " + ResponseMismatchError::describe(reply));
            BattleArguments battle;
            battle.zonedef = at(reply, 0).recordAs<ZoneDef>();
            battle.index = 0;
            battle.deckData = std::move(deck);
            battle.supporter = at(reply, 3).recordAs<UserProfileData>();
            // escapeEnemys stays unset when the reply has no such list, which differs from an
            // empty one.
            if (at(reply, 4).isList()) {
                battle.escapeEnemys.emplace();
                for (const auto& enemy : at(reply, 4).asList())
                    if (auto param = enemy.recordAs<CampaignEscapeEnemyParam>())
                        battle.escapeEnemys->push_back(std::move(param));
            }
            battle.raidInfoWrapper = RaidBattleInfoWrapper::getRaidInfoWrapper(std::move(raid));
            UserDataWrapper::wrapper.consumeStamina(info->staminaConsumption());
            ZoUtil::switchScreen(BATTLE_STATE, battle);
        }));
}

// Skips the wait in three steps: a quote from the server, the player's consent, then the payment
// request. Once paid, the battle is entered straight away. An error text in either reply reloads
// the lobby, and a reply without a leading number throws.
void RaidBattleState::timeCrunchCallback()
{
    const auto info = activeInfo_;
    if (!info)
        return;
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_RAIDBATTLE_REQUEST_TIMECRUNCH, std::vector<int32_t>{info->uniqueKey()}),
        guard([this, info](const Value& quote) {
            if (quote.isText()) {
                showErrorAndReload("raid.error.message." + quote.asText());
                return;
            }
            if (!at(quote, 0).isNumber())
                throw ResponseMismatchError("time crunch quote " + ResponseMismatchError::describe(quote));
            const int32_t price = int32_t(at(quote, 0).asNumber());
            RaidTimeCrunchDialog::show(price, info->staminaConsumption(), guard([this] { refresh(); }), guard([this, info](int choice) {
                                           if (choice != 0)
                                               return;
                                           HttpConnector::main().sendRequest(
                                               StrellPacketUtil::create(ServletConstants::PACKET_RAIDBATTLE_EXECUTE_TIMECRUNCH),
                                               guard([this, info](const Value& paid) {
                                                   if (paid.isText()) {
                                                       showErrorAndReload("raid.error.message." + paid.asText());
                                                       return;
                                                   }
                                                   if (!at(paid, 0).isNumber())
                                                       throw ResponseMismatchError("time crunch " + ResponseMismatchError::describe(paid));
                                                   // The money taken is the amount in the payment
                                                   // reply, not the quoted price. The wait is cleared
                                                   // both in the raid and in the user data before
                                                   // enterRaid runs, so the local state matches what
                                                   // was paid for.
                                                   auto& user = UserDataWrapper::wrapper;
                                                   info->resetNextBattleTime();
                                                   user.addMoney(-int32_t(at(paid, 0).asNumber()));
                                                   user.resetRaidNextBattleRestTime();
                                                   SoundEffectDesc::play("buy");
                                                   refresh();
                                                   // The choice may have moved since the quote was
                                                   // asked for, and enterRaid reads activeInfo_, so the
                                                   // raid that was paid for is put back first.
                                                   activeInfo_ = info;
                                                   enterRaid();
                                               }));
                                       }));
        }));
}

void RaidBattleState::buyBattleItemCallback(int32_t id)
{
    const auto def = GameSetting::getBattleItemShopDef(id);
    if (!def || def->type != BattleItemShopDef::TYPE_GAMEMONEY)
        return;
    // Compared locally first, so a purchase the player cannot afford sends no request; a price
    // equal to the money held passes.
    if (def->price > UserDataWrapper::wrapper.getMoney()) {
        SoundEffectDesc::play("button");
        ZoUtil::pushDialog(LESS_MONEY_DIALOG,
                           LessMoneyArguments{LessMoneyArguments::TYPE_MONEY, "less.money.desc.battleitem", guard([this](int choice) {
                                                  if (choice == 0)
                                                      ZoUtil::pushDialog(METAL_SHOP_DIALOG,
                                                                         MetalShopArguments{SHOP_MONEY, guard([this] { refresh(); }), {}});
                                              })});
        return;
    }
    const int32_t price = def->price;
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_BUY_BATTLEITEM, std::vector<int32_t>{id}),
        guard([this, price](const Value& reply) {
            const auto& items = at(reply, 0);
            const auto& params = at(reply, 1);
            if (!items.isList() || !params.isList())
                throw ResponseMismatchError("battle item " + ResponseMismatchError::describe(reply));
            // Items and parameters pair up by index and the shorter list ends the loop, so three
            // items with two parameters add at most two. An unreadable item is skipped without
            // shifting the rest.
            for (size_t i = 0; i < items.asList().size() && i < params.asList().size(); ++i)
                if (const auto item = items.asList()[i].recordAs<ItemParam>())
                    UserDataWrapper::wrapper.addItem(*item, params.asList()[i]);
            UserDataWrapper::wrapper.addMoney(-price);
            SoundEffectDesc::play("buy");
            refresh();
        }));
}

void RaidBattleState::refresh()
{
    consumption_->refresh();
    itemPanel_->refresh();
}

// Opens this same screen anew with fresh data instead of patching the current one. The reply
// handler captures nothing, so it does not depend on this instance still being there.
void RaidBattleState::reload()
{
    HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST),
                                      [](const Value& reply) { ZoUtil::switchScreen(CLASS_NAME, lobbyOf(reply)); });
}

void RaidBattleState::showErrorAndReload(const std::string& key)
{
    MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText(key), [](int) { reload(); });
}

// With lastRank_ 11 and a player rank of 12 the rank-up dialog comes first, and the reinforcement
// notice follows from its callback, so the two do not overlap. A lastRank_ of 0, or a rank that
// has not risen, goes straight to the second notice.
void RaidBattleState::arrivalNotice()
{
    if (lastRank_ > 0 && UserDataWrapper::wrapper.getPlayerRank() > lastRank_) {
        // Presses are off during the delay, so the player cannot open something else before the
        // dialog comes. They are turned on again before it is pushed, since it needs them.
        Zo::setMouseDownDisabled(true);
        addTimer(RANK_UP_DELAY_MS / 1000.0, guard([this] {
                     Zo::setMouseDownDisabled(false);
                     ZoUtil::pushDialog(RANK_UP_DIALOG, PlayerRankUpArguments{lastRank_, rewardMetal_, guard([this] { reinforceNotice(); })});
                 }));
        return;
    }
    reinforceNotice();
}

void RaidBattleState::reinforceNotice()
{
    const auto robos = ReinforceInfoDialog::untoldInLobby(&LocalData::seenRaidReinforceInfo, false, true);
    // The return stands before presses are turned off: without the timer below, nothing here would
    // turn them on again.
    if (robos.empty())
        return;
    Zo::setMouseDownDisabled(true);
    addTimer(NOTICE_DELAY_MS / 1000.0, guard([robos] {
                 Zo::setMouseDownDisabled(false);
                 ReinforceInfoDialog::tellInLobby(&LocalData::seenRaidReinforceInfo, robos);
             }));
}

void RaidBattleState::openDeckChoice()
{
    DeckSelectDialog::show(DECK_TYPE, guard([this](int32_t index) {
        // The index is stored before the button is refreshed, so that the refresh can show the new
        // choice; enterRaid later sends the same stored index.
        UserDataWrapper::wrapper.setCurrentDeckIndex(DECK_TYPE, index);
        deckButton_->refresh();
        refresh();
    }));
}

// rescue picks the helper's prizes instead of the master's, and defeat then picks the helper's
// defeat prize over the random one. So (false, true) opens the master's fixed prizes, or the
// random ones if there are none, and (true, false) opens the helper's random prizes. A prize the
// raid lacks opens nothing.
void RaidBattleState::openPrizes(bool rescue, bool defeat)
{
    const auto info = activeInfo_;
    if (!info)
        return;
    const std::string random = GameSetting::getUIText("raid.label.prize.rescue");
    const auto& group = info->raidGroup();
    const int32_t maxLevel = group ? group->maxLevel : 0;
    if (!rescue) {
        if (info->defeatRewards())
            RaidDefeatRewardDialog::show(*info->defeatRewards(), info->level(), maxLevel, info->acquired(), info->disableAcquireCheck());
        else if (info->randomDefeatRewards())
            RaidRandomRewardDialog::show(random, *info->randomDefeatRewards());
        return;
    }
    if (defeat && info->rescueDefeatRewards())
        RaidDefeatRewardDialog::show(*info->rescueDefeatRewards(), info->level(), maxLevel, false, true, true);
    else if (!defeat && info->randomRewards())
        RaidRandomRewardDialog::show(random, *info->randomRewards());
}

void RaidBattleState::openRanking()
{
    // Entry 0 must be a list of events. Entry 1 may be absent, and then rankings stays unset,
    // which differs from an empty list. Unreadable records are dropped from both.
    HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_RAIDBATTLE_RANKING_GET), guard([](const Value& reply) {
        if (!at(reply, 0).isList())
            throw ResponseMismatchError("raid ranking " + ResponseMismatchError::describe(reply));
        std::vector<std::shared_ptr<RaidBattleData>> events;
        if (at(reply, 0).isList())
            for (const Value& event : at(reply, 0).asList())
                if (auto record = event.recordAs<RaidBattleData>())
                    events.push_back(std::move(record));
        std::optional<std::vector<std::shared_ptr<RaidRankingData>>> rankings;
        if (at(reply, 1).isList()) {
            rankings.emplace();
            for (const Value& ranking : at(reply, 1).asList())
                if (auto record = ranking.recordAs<RaidRankingData>())
                    rankings->push_back(std::move(record));
        }
        RaidRankingDialog::show(RaidRankingDataWrapper::getRaidRankingDataWrapperList(events, rankings));
    }));
}

void RaidBattleState::openRescuers()
{
    if (activeInfo_)
        RaidUserDialog::show(activeInfo_->getAttackedUserList());
}

void RaidBattleState::leave()
{
    // Once leaving_ is set, a second press does nothing, so the screen is switched once.
    if (leaving_)
        return;
    leaving_ = true;
    ZoUtil::switchScreen(WORLD_STATE);
}

void RaidBattleState::dispose()
{
    // Both holders are disposed before the base, so that a picture still on its way does not call
    // back into a closed screen.
    loads_->dispose();
    viewLoads_->dispose();
    ZoState::dispose();
}

} // namespace tav
