/*
 * Lets the player pick a mode of a stage and start it, with the boost, the deck and battle items
 * as side choices. create() draws the fixed parts into one picture and puts the live controls over
 * it, in a group that begins above the screen; update() slides the group down, then the item panel
 * in from the right. The mode list holds the chosen mode, and a change goes through modeChanged()
 * to the cost, the rewards, the clear rank and the boost offer. staminaBoost_ is shared by the
 * start button's cost, the reward rates and the state handed to the start callback.
 */
#include "tav/world/StartZoneDialog.h"

#include "platform/app/CanvasSize.h"
#include "tav/common/CountryDesc.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/EventDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/ZoneDefWrapper.h"
#include "tav/data/compati/BattleItemShopDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/BattleItemPurchase.h"
#include "tav/ui/BattleItemPurchaseContainer.h"
#include "tav/ui/CheckBox.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/DeckSelectButton.h"
#include "tav/ui/DeckSelectDialog.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/ModeListGroup.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/RewardListGroup.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/world/ClearRankContainer.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <vector>

namespace tav {

using zokr::Zo;

namespace {

// The panel's size and corner. The other still parts and the lists are placed from these four
// values, so they move with the panel.
constexpr int PANEL_WIDTH = 620;
constexpr int PANEL_HEIGHT = 422;
constexpr double PANEL_X = (plat::CanvasSize::width - PANEL_WIDTH) / 2.0;
constexpr double PANEL_Y = 100;
// The stage label's start, after the stage symbol; what it keeps clear on either side.
constexpr double LABEL_LEFT = 90;
constexpr double LABEL_CLEARANCE = 12;
// The gaps before the stage label's dash and before its number.
constexpr double LABEL_DASH_GAP = 11;
constexpr double LABEL_NUMBER_GAP = 7;
// The back button covers x 8 to 168. create() uses the same two values to limit how far the stage
// label may move left.
constexpr double BACK_X = 8;
constexpr int BACK_WIDTH = 160;
constexpr int BOOST_WIDTH = 398;
constexpr int BOOST_HEIGHT = 122;

// Replaces every occurrence of the mark. The search goes on behind the inserted value, so a value
// that contains the mark is not replaced again. The mark must not be empty, or the loop would not
// end.
std::string replaced(std::string text, const std::string& mark, const std::string& value)
{
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// Makes an empty field in the dialog's outlined style; the caller sets the text and position and
// draws it onto a bitmap.
std::shared_ptr<plat::TextField> field(const std::string& font, double size, double width, uint32_t color = 0xFFFFFF,
                                       plat::TextAlign align = plat::TextAlign::LEFT)
{
    UiTextStyle style;
    style.width = width;
    style.font = font;
    style.size = size;
    style.color = color;
    style.align = align;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    return UiTextFields::make(style);
}

// Entries without an item are passed over, and a missing or empty list gives false.
bool hasRoboDrop(const std::optional<std::vector<std::shared_ptr<ProbableItemDef>>>& drops)
{
    if (!drops)
        return false;
    return std::any_of(drops->begin(), drops->end(), [](const std::shared_ptr<ProbableItemDef>& drop) {
        return drop && drop->item && drop->item->kind == ItemParam::KIND_ROBO;
    });
}

} // namespace

StartZoneDialog::StartZoneDialog(Arguments arguments)
    : zone_(std::move(arguments.zone))
    , startCallback_(std::move(arguments.start))
    , cancelCallback_(std::move(arguments.cancel))
    , loads_(std::make_shared<UiLoads>())
{
    persistentUpdate = true;
    auto& assets = UiPorts::assetSource();
    for (const char* name : {"dotline", "mat_stagestart", "robodropup"})
        assets.loadUI(name, loads_->into(name));
    for (const char* name : {"stagestart_simble", "btn_back"})
        assets.loadLocaleUI(name, loads_->into(name));
    // The parts with loads of their own are made here and not in create(), so that isLoaded() can
    // ask them. The zone may be null, in which case the mode list gets no definition.
    startButton_ = std::make_shared<StartZoneButton>();
    modeList_ = std::make_shared<ModeListGroup>(612, 235, zone_ ? zone_->def : nullptr, guard([this] { modeChanged(); }));
    rewardList_ = std::make_shared<RewardListGroup>(540, 69);
    consumption_ = std::make_shared<ConsumptionGroup>(ConsumptionGroup::FLAG_METAL | ConsumptionGroup::FLAG_CASH
                                                      | ConsumptionGroup::FLAG_STAMINA | ConsumptionGroup::FLAG_MENU);
    clearRank_ = std::make_shared<ClearRankContainer>();
    itemPanel_ = std::make_shared<BattleItemPurchaseContainer>(guard([this](int32_t id) { buyBattleItemCallback(id); }));
}

bool StartZoneDialog::show(std::shared_ptr<ZoneDefWrapper> zone, StartCallback start, std::function<void()> cancel)
{
    return ZoUtil::pushDialog(CLASS_NAME, Arguments{std::move(zone), std::move(start), std::move(cancel)});
}

bool StartZoneDialog::isLoaded() const
{
    return loads_->done() && startButton_->isLoaded() && modeList_->isLoaded() && itemPanel_->isLoaded()
        && consumption_->isLoaded() && rewardList_->isLoaded() && clearRank_->isLoaded() && ZoState::isLoaded();
}

std::string StartZoneDialog::stageNumberText(int32_t zoneId) { return std::to_string(ZoneDef::stageNumber(zoneId)); }

// The mode list is the one place that holds the choice. The dialog keeps no copy, so every reader
// here gets the current mode.
int32_t StartZoneDialog::selectedCampaign() const { return modeList_->getSelectIndex(); }

void StartZoneDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // Starts one screen height above its place. Everything is added to this group and not to the
    // state, so it all slides in together.
    content_ = std::make_shared<zokr::ZoGroup>(0, -double(Zo::height));
    add(content_);

    // The still parts drawn once into one picture.
    plat::Bitmap still(int(Zo::width), int(Zo::height), DIM_COLOR);
    // A missing picture is replaced by a small plain one before scaling, and a result of the wrong
    // width by a plain panel, so a panel of full size is drawn in any case.
    plat::Bitmap panel = ScaledBitmap::createScale9GridBitmapData(loads_->get("mat_stagestart") ? *loads_->get("mat_stagestart")
                                                                                                : plat::Bitmap(30, 30, 0xFF1E3C5A),
                                                                  12, 12, 2, 2, PANEL_WIDTH, PANEL_HEIGHT);
    if (panel.width() != PANEL_WIDTH)
        panel = plat::Bitmap(PANEL_WIDTH, PANEL_HEIGHT, 0xFF1E3C5A);
    still.copyPixels(panel, panel.rect(), int(PANEL_X), int(PANEL_Y), true);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(PANEL_WIDTH - 20, 2);
        still.copyPixels(line, line.rect(), int(PANEL_X + 10), int(PANEL_Y + 44), true);
    }
    const auto& texts = UiPorts::textSource();
    auto modeLabel = field(CommonUIDesc::gothicFontName, 20, 300);
    UiTextFields::setText(*modeLabel, texts.getUIText("start.zone.mode.select"));
    modeLabel->setPosition(PANEL_X + 20, PANEL_Y + 14);
    modeLabel->drawOnto(still);
    auto prizeLabel = field(CommonUIDesc::gothicFontName, 20, 200, 0xFFFFFF, plat::TextAlign::RIGHT);
    UiTextFields::setText(*prizeLabel, texts.getUIText("start.zone.prize.clear"));
    prizeLabel->setPosition(PANEL_X + PANEL_WIDTH - 220, PANEL_Y + 14);
    prizeLabel->drawOnto(still);
    const plat::Bitmap band(PANEL_WIDTH - 20, 96, 0x4D000000);
    still.copyPixels(band, band.rect(), int(PANEL_X + 10), int(PANEL_Y + PANEL_HEIGHT - 106), true);

    // setup() has to run before the index is read. The mode chosen at opening then decides the
    // label for random prizes and the first clear rank.
    const int32_t opening = [&] {
        modeList_->setup();
        return modeList_->getSelectIndex();
    }();
    const auto ownDrops = zone_ ? GameSetting::getRewardList(*zone_->def, opening) : std::nullopt;
    const auto eventDrops = zone_ ? EventDataWrapper::getEventRewardItem(*zone_->def, opening) : std::nullopt;
    // The label belongs to the still picture, so this is decided once, for the opening mode. Drops
    // of the stage and drops of an event each suffice.
    randomPrizeLabel_ = (ownDrops && !ownDrops->empty()) || (eventDrops && !eventDrops->empty());
    if (randomPrizeLabel_) {
        auto label = field(CommonUIDesc::gothicFontName, 18, 300);
        UiTextFields::setText(*label, texts.getUIText("start.zone.prize.random"));
        label->setPosition(PANEL_X + 20, PANEL_Y + PANEL_HEIGHT - 104);
        label->drawOnto(still);
    }
    // The stage label and its symbol move left, as far as the back button lets them, when a long
    // label ("1-10", an extra planet's "1EX-2") would run into the resource row.
    std::vector<std::shared_ptr<plat::TextField>> label;
    // Left offsets of prefix, dash and number, counted from the label's start. With widths 30, 20
    // and 40 they are 0, 30 + 11 = 41 and 61 + 7 = 68, and the whole label is 108 wide.
    std::vector<double> labelLefts;
    double labelWidth = 0;
    if (zone_) {
        stagePrefix_ = PlanetDefWrapper::getPrefix(zone_->planetId());
        for (const std::string& part : {stagePrefix_, std::string("-"), stageNumberText(zone_->id())}) {
            auto text = field(CommonUIDesc::titleFontName, 60, 200);
            UiTextFields::setText(*text, part);
            labelLefts.push_back(label.empty() ? 0 : labelWidth + (label.size() == 1 ? LABEL_DASH_GAP : LABEL_NUMBER_GAP));
            labelWidth = labelLefts.back() + text->textWidth();
            label.push_back(std::move(text));
        }
    }
    // Set up before the next lines, which measure the label against the row's left edge.
    consumption_->setup(guard([this] { refresh(); }));
    // How far the label with its clearance would reach into the resource row. A negative value
    // means it fits and is clamped to no shift; 30 too many moves label and symbol 30 to the left.
    const double overrun = PANEL_X + LABEL_LEFT + labelWidth + LABEL_CLEARANCE - consumption_->left();
    // The upper limit keeps the symbol 12 clear of the back button and equals PANEL_X - 180. It
    // must not fall below 0, as std::clamp needs ordered bounds, so the canvas has to be at least
    // 980 wide.
    const double shift = std::clamp(overrun, 0.0, PANEL_X - BACK_X - BACK_WIDTH - LABEL_CLEARANCE);
    if (const auto symbol = loads_->get("stagestart_simble"))
        still.copyPixels(*symbol, symbol->rect(), int(PANEL_X - shift), int(PANEL_Y - symbol->height() - 4), true);
    for (size_t i = 0; i < label.size(); ++i) {
        label[i]->setPosition(PANEL_X + LABEL_LEFT - shift + labelLefts[i], PANEL_Y - 80);
        label[i]->drawOnto(still);
    }
    // This asks about the zone as a whole, not the chosen mode, so the balloon can stay in the
    // still picture.
    eventBalloon_ = zone_ && EventDataWrapper::hasEventEventRewardItem(*zone_->def);
    if (eventBalloon_) {
        plat::Bitmap balloon = ScaledBitmap::createScale9GridBitmapData("mat_balloon2", 20, 20, 2, 2, 300, 100);
        if (balloon.width() != 300)
            balloon = plat::Bitmap(300, 100, 0xFFFFFFFF);
        auto text = field(CommonUIDesc::gothicFontName, 20, 260, EVENT_BALLOON_COLOR, plat::TextAlign::CENTER);
        UiTextFields::setText(*text, texts.getUIText("start.zone.event.random.label"));
        text->setPosition(20, 36);
        text->drawOnto(balloon);
        still.copyPixels(balloon, balloon.rect(), int(PANEL_X + PANEL_WIDTH - 200), int(PANEL_Y + PANEL_HEIGHT - 40), true);
    }
    // Added before the other parts, so they lie over the dimmed picture and not under it.
    auto stillSprite = std::make_shared<zokr::ZoSprite>();
    stillSprite->overwrite(still);
    content_->add(stillSprite);

    modeList_->x = PANEL_X - 20;
    modeList_->y = PANEL_Y + 54;
    content_->add(modeList_);
    modeList_->initScrollBar(content_);
    modeList_->setupScrollBar();
    rewardList_->x = PANEL_X + 40;
    rewardList_->y = PANEL_Y + PANEL_HEIGHT - 80;
    content_->add(rewardList_);
    setupRewards();
    clearRank_->x = 4;
    clearRank_->y = 60;
    content_->add(clearRank_);
    // A mode without campaign data leaves the clear rank as it is. modeChanged() keeps the same
    // rule.
    if (zone_ && zone_->getCampaign(opening))
        clearRank_->setup(*zone_->getCampaign(opening), UserDataWrapper::wrapper.getZoneClearedRank(zone_->id(), opening),
                          EventDataWrapper::getEventRewardBonus(*zone_->def, opening));

    refreshStartButton();
    content_->add(startButton_);
    startButton_->setButtonCallback(guard([this] { start(); }));

    backButton_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("btn_back")), BACK_WIDTH, 50);
    backButton_->x = BACK_X;
    backButton_->y = 8;
    backButton_->setType(ButtonBase::TYPE_CANCEL);
    backButton_->setButtonCallback(guard([this] { back(); }));
    content_->add(backButton_);
    // The hardware back key is tied to this button, so both ways out end in back().
    setHardwareBackKeyButton(backButton_);

    deckButton_ = std::make_shared<DeckSelectButton>(DECK_TYPE);
    deckButton_->x = Zo::width - DeckSelectButton::WIDTH - 20;
    deckButton_->y = Zo::height - DeckSelectButton::HEIGHT - 20;
    deckButton_->setButtonCallback(guard([this] { openDeckChoice(); }));
    content_->add(deckButton_);

    content_->add(consumption_);

    itemPanel_->setup();
    // The resting place of the item panel. The panel itself starts at the right screen edge, just
    // out of sight, and update() moves it here.
    itemPanelX_ = Zo::width - BattleItemPurchaseContainer::WIDTH - 8;
    itemPanel_->x = Zo::width;
    itemPanel_->y = 60;
    content_->add(itemPanel_);

    // The boost parts are built hidden, and showBoostPanel() is what reveals them. They are
    // separate sprites because the picture stays the same while the lines are redrawn for each
    // mode.
    boostPanel_ = std::make_shared<zokr::ZoSprite>(8, Zo::height - BOOST_HEIGHT - 8);
    plat::Bitmap boostFace(BOOST_WIDTH, BOOST_HEIGHT, 0);
    if (const auto picture = loads_->get("robodropup"))
        boostFace.copyPixels(*picture, picture->rect(), 0, 0, true);
    boostPanel_->overwrite(boostFace);
    boostPanel_->visible = false;
    content_->add(boostPanel_);
    boostLines_ = std::make_shared<zokr::ZoSprite>(boostPanel_->x + 76, boostPanel_->y + 24);
    boostLines_->visible = false;
    content_->add(boostLines_);
    boostCheck_ = std::make_shared<CheckBox>(false, guard([this](bool checked) { toggleBoost(checked); }));
    boostCheck_->x = boostPanel_->x + 12;
    // Centres a box 56 high on the panel: (122 - 56) / 2 = 33 below its top.
    boostCheck_->y = boostPanel_->y + (BOOST_HEIGHT - 56) / 2.0;
    boostCheck_->visible = false;
    content_->add(boostCheck_);
}

// Runs two motions one after the other: the item panel does not move until the content has
// arrived.
void StartZoneDialog::update()
{
    ZoState::update();
    if (!content_)
        return;
    if (content_->y < 0) {
        // The step is cut at 0, so a long frame cannot carry the content past its place. The
        // branch is not entered again after that, so the first look at the boost is scheduled
        // once.
        content_->y = std::min(0.0, content_->y + SLIDE_SPEED * Zo::dt);
        if (content_->y >= 0)
            Zo::scheduleCallback(BOOST_EVALUATION_DELAY_MS, guard([this] { evaluateBoost(); }));
        return;
    }
    if (itemPanel_->x > itemPanelX_)
        itemPanel_->x = std::max(itemPanelX_, itemPanel_->x - ITEM_SLIDE_SPEED * Zo::dt);
}

// A zone or mode without campaign data costs 0. When the button's own refresh returns false it is
// left alone; otherwise it is put back at the bottom centre and brought on again.
void StartZoneDialog::refreshStartButton()
{
    const int32_t index = selectedCampaign();
    const int32_t cost = zone_ && zone_->getCampaign(index) ? zone_->getStaminaConsumption(index, staminaBoost_) : 0;
    if (!startButton_->refresh(cost))
        return;
    startButton_->x = (Zo::width - StartZoneButton::WIDTH) / 2;
    startButton_->y = Zo::height - StartZoneButton::HEIGHT - 8;
    CommonUIDesc::moveonSprite(startButton_, 1);
}

// Joins the stage's own drops and the event's drops for the chosen mode, own drops first. If
// neither exists the list is handed no value, which is not the same as an empty list.
void StartZoneDialog::setupRewards()
{
    const int32_t index = selectedCampaign();
    std::optional<std::vector<std::shared_ptr<ProbableItemDef>>> drops;
    if (zone_) {
        drops = GameSetting::getRewardList(*zone_->def, index);
        if (const auto events = EventDataWrapper::getEventRewardItem(*zone_->def, index)) {
            if (!drops)
                drops.emplace();
            drops->insert(drops->end(), events->begin(), events->end());
        }
    }
    rewardList_->setup(drops);
}

// The boost is cleared before the button is refreshed, so the new mode's plain cost is shown. The
// check box is tested for null because it is made at the end of create(), after the mode list has
// been set up.
void StartZoneDialog::modeChanged()
{
    // Another mode always starts without the boost.
    staminaBoost_ = false;
    if (boostCheck_)
        boostCheck_->check(false);
    refreshStartButton();
    setupRewards();
    const int32_t index = selectedCampaign();
    if (zone_ && zone_->getCampaign(index))
        clearRank_->setup(*zone_->getCampaign(index), UserDataWrapper::wrapper.getZoneClearedRank(zone_->id(), index),
                          EventDataWrapper::getEventRewardBonus(*zone_->def, index));
    // Comes last and decides whether the new mode gets the offer, after the mode's plain cost and
    // rewards are in place.
    evaluateBoost();
}

// Withdraws a boost that is switched on, then decides anew whether to offer one. The number counts
// evaluations and lets a delayed hide notice that it is out of date.
void StartZoneDialog::evaluateBoost()
{
    ++boostEvaluation_;
    if (boostCheck_)
        boostCheck_->check(false);
    if (staminaBoost_) {
        staminaBoost_ = false;
        refreshStartButton();
        // Takes the raised rates off the reward list again; toggleBoost() had put them there.
        rewardList_->refresh(false, 0);
    }
    const int32_t index = selectedCampaign();
    // The offer needs a robo among the stage's own drops, at least one earlier clear of this mode
    // and no ban on the boost. Event drops do not count here. The tests for zone and campaign come
    // first because the later ones depend on them.
    const bool offered = zone_ && zone_->getCampaign(index) && hasRoboDrop(GameSetting::getRewardList(*zone_->def, index))
        && UserDataWrapper::wrapper.getZoneClearedNum(zone_->id(), index) > 0 && !zone_->disableRoboDropBoost(index);
    showBoostPanel(offered);
}

// Fades the boost parts in or out. With an offer zone_ must not be null; evaluateBoost() makes
// sure of that. Without a panel, as before create() has built it, the call does nothing.
void StartZoneDialog::showBoostPanel(bool offered)
{
    if (!boostPanel_)
        return;
    if (!offered) {
        if (!boostShown_)
            return;
        boostShown_ = false;
        for (const auto& part : std::initializer_list<std::shared_ptr<zokr::ZoSprite>>{boostPanel_, boostLines_, boostCheck_})
            CommonUIDesc::moveoutSprite(part, 0);
        // The parts stay visible while they fade and are switched off afterwards. The number taken
        // now lets the timer act only if no other evaluation has come in between.
        const int32_t evaluation = boostEvaluation_;
        Zo::scheduleCallback(BOOST_FADE_OUT_MS, guard([this, evaluation] {
            // A newer offer has shown the panel again meanwhile.
            if (evaluation != boostEvaluation_ || boostShown_)
                return;
            boostPanel_->visible = boostLines_->visible = boostCheck_->visible = false;
        }));
        return;
    }
    const int32_t index = selectedCampaign();
    const int32_t boostedCost = zone_->getStaminaConsumption(index, true);
    // Turns an added percentage into a factor: an extra 100 gives (100 + 100) / 100 = 2, an extra
    // 200 gives 3, and fractions are rounded.
    const int32_t multiplier = zokr::ZoNumber::roundedInt((100.0 + zone_->getAdditionalRoboDropRate(index, true)) / 100.0);
    const auto& texts = UiPorts::textSource();
    boostStaminaLine_ = replaced(texts.getUIText("zone.boost.stamina"), "%1", std::to_string(boostedCost));
    boostDropLine_ = replaced(texts.getUIText("zone.boost.drop"), "%1", std::to_string(multiplier));
    const std::string& locale = Zo::getLocale();
    // The type size also sets the distance to the second line, which starts at size + 12: at 33
    // for size 21 and at 23 for size 11.
    const double size = !Zo::isLocaleTovanel() ? 21 : locale == CountryDesc::PT ? 11 : locale == CountryDesc::ID ? 14 : 15;
    plat::Bitmap lines(BOOST_WIDTH - 80, BOOST_HEIGHT - 30, 0);
    auto first = field(CommonUIDesc::gothicFontName, size, BOOST_WIDTH - 80);
    UiTextFields::setText(*first, boostStaminaLine_);
    first->drawOnto(lines);
    auto second = field(CommonUIDesc::gothicFontName, size, BOOST_WIDTH - 80);
    UiTextFields::setText(*second, boostDropLine_);
    second->setPosition(0, size + 12);
    second->drawOnto(lines);
    boostLines_->overwrite(lines);
    // If the panel is already up, only the lines have changed for the new mode, and the parts are
    // not brought on a second time.
    const bool wasShown = boostShown_;
    boostShown_ = true;
    if (wasShown)
        return;
    for (const auto& part : std::initializer_list<std::shared_ptr<zokr::ZoSprite>>{boostPanel_, boostLines_, boostCheck_}) {
        part->revive();
        part->visible = true;
        CommonUIDesc::moveonSprite(part, 1);
    }
}

// Answers the check box. The flag is set first, because cost and drop rate are both asked for with
// it. The button is placed and brought on again whatever its refresh returns, unlike in
// refreshStartButton().
void StartZoneDialog::toggleBoost(bool checked)
{
    staminaBoost_ = checked;
    const int32_t index = selectedCampaign();
    const int32_t cost = zone_ ? zone_->getStaminaConsumption(index, staminaBoost_) : 0;
    startButton_->refresh(cost);
    startButton_->x = (Zo::width - StartZoneButton::WIDTH) / 2;
    startButton_->y = Zo::height - StartZoneButton::HEIGHT - 8;
    CommonUIDesc::moveonSprite(startButton_, 1);
    rewardList_->refresh(staminaBoost_, zone_ ? zone_->getAdditionalRoboDropRate(index, staminaBoost_) : 0);
}

// Reports the first obstacle in a fixed order: no leader, too little stamina, no room for robos.
// With several at once the caller learns only of the first.
int StartZoneDialog::getState() const
{
    auto& user = UserDataWrapper::wrapper;
    const auto deck = user.getDeckWrapper(DECK_TYPE);
    if (!deck || !deck->getRobo(0))
        return STATE_NOTEXIST_LEADER;
    const int32_t index = selectedCampaign();
    // The same cost as on the start button, boost included. Stamina equal to the cost is enough:
    // 10 against 10 passes and 9 does not. Missing stamina data counts as too little.
    const int32_t cost = zone_ && zone_->getCampaign(index) ? zone_->getStaminaConsumption(index, staminaBoost_) : 0;
    const auto stamina = user.getStaminaData();
    if (!stamina || stamina->currentValue < cost)
        return STATE_SHORTAGE_STAMINA;
    if (user.isMaxRobos())
        return STATE_OVER_ROBO;
    return STATE_OK;
}

// The dialog neither closes nor starts the battle itself. The callback is called for every state,
// not only STATE_OK, and gets the dialog to act on.
void StartZoneDialog::start()
{
    if (startCallback_)
        startCallback_(getState(), selectedCampaign(), *this, staminaBoost_);
}

// Redraws what depends on the player's resources; it runs after a purchase, after a deck change
// and when the resource row asks for it. The start button is not part of it, since getState()
// reads the stamina afresh on each press.
void StartZoneDialog::refresh()
{
    consumption_->refresh();
    itemPanel_->refresh();
}

void StartZoneDialog::openDeckChoice()
{
    DeckSelectDialog::show(DECK_TYPE, guard([this](int32_t index) {
        // The choice is stored before the two refreshes, so that they read the new deck.
        UserDataWrapper::wrapper.setCurrentDeckIndex(DECK_TYPE, index);
        deckButton_->refresh();
        refresh();
    }));
}

// The purchase itself runs outside the dialog, which only redraws its resources and items when it
// is told to.
void StartZoneDialog::buyBattleItemCallback(int32_t itemId)
{
    BattleItemPurchase::buy(itemId, guard([this] { refresh(); }));
}

void StartZoneDialog::back()
{
    // Copied before popState(), which may release the dialog and its members with it. The callback
    // then runs with the dialog already off the stack.
    auto cancel = cancelCallback_;
    Zo::popState();
    if (cancel)
        cancel();
}

void StartZoneDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
