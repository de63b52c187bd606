/*
 * Runs the ranked match lobby from the match info it is given to the entry into battle. The
 * constructor sets the player into the ranking and starts the loads; create() reads the pictures
 * back from loads_, so it belongs after isLoaded(). Still parts are painted once and merged with
 * the background, while the revenge panel, the start button and the stocks are refreshed on their
 * own. start() checks getState() and may ask about the revenge, enter() sends the request, and
 * entered() turns the reply into a battle. The flag leaving_ is shared by start(), enter() and
 * leave(), so one departure shuts out the others.
 */
#include "tav/lobby/MatchBattleState.h"

#include "tav/common/CountryDesc.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/RankingRows.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/ZoneDefWrapper.h"
#include "tav/data/arguments/BattleArguments.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/GhostBattleInfo.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/LeagueDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/Value.h"
#include "tav/lobby/ChainVictoryRewardDialog.h"
#include "tav/lobby/RankingListGroup.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/BattleItemPurchase.h"
#include "tav/ui/BattleItemPurchaseContainer.h"
#include "tav/ui/CheckBox.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/DeckSelectButton.h"
#include "tav/ui/DeckSelectDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ReinforceInfoDialog.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/StillLayers.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/VisiblePart.h"
#include "tav/ui/WebViewDialog.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoEmbeddedImage.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
namespace dc = panelcanvas;

namespace {

constexpr double LEFT_X = 4;
constexpr double LEFT_Y = 120;
constexpr double PANEL_X = 252;
constexpr double PANEL_Y = 64;
constexpr double LIST_TOP = 94;
constexpr int REVENGE_WIDTH = 596;
constexpr int REVENGE_PANEL_HEIGHT = 100;
constexpr double STREAK_X = 712;
constexpr int STREAK_WIDTH = 416;
constexpr int PLATE_HEIGHT = 40;
// Plates of 40 px with 4 px between them. The panel's height, its place on the screen and the
// places of the reward buttons are all counted in this pitch.
constexpr int PLATE_PITCH = 44;
constexpr int REWARD_BUTTON_WIDTH = 144;
constexpr int REWARD_BUTTON_HEIGHT = 46;
// Without point rewards the streak panel has two plates and sits this much lower.
constexpr int NO_POINT_DROP = 24;
constexpr int STREAK_LINE_RIGHT = STREAK_WIDTH - 8;

const std::vector<std::string>& uiPictures()
{
    static const std::vector<std::string> names{"dotline", "mat_winchain"};
    return names;
}

// The league's type picks its title, so type 2 loads txt_league2. drawCentrePanel() builds the
// same name to fetch it, and the two have to stay alike or the title is left out.
std::vector<std::string> localePictures(int32_t leagueType)
{
    return {"title_matchbattle",   "txt_league" + std::to_string(leagueType), "txt_revengechallenge", "btn_back",
            "txt_winchain2",       "txt_winchain3",                         "txt_checkbonus",       "txt_matchbattleinfo"};
}

std::shared_ptr<plat::TextField> gothic(double size, double width, uint32_t color, plat::TextAlign align = plat::TextAlign::LEFT)
{
    return dc::text(size, width, color, align, true, CommonUIDesc::gothicFontName);
}

std::shared_ptr<plat::TextField> number(double size, double width, uint32_t color, plat::TextAlign align = plat::TextAlign::LEFT)
{
    return dc::text(size, width, color, align, true, CommonUIDesc::numberFontName);
}

// Missing and empty pictures both come back as null, so callers have one test and simply leave the
// picture out.
const plat::Bitmap* builtIn(const char* name)
{
    const auto picture = CommonUIDesc::builtIn(name);
    return picture && !picture->bitmap.empty() ? &picture->bitmap : nullptr;
}

// One piece of a streak or point line, written leftwards from `right`; the new right edge.
double pieceLeftOf(plat::Bitmap& canvas, double right, double y, const std::string& text, double size, uint32_t color,
                   std::optional<int> box = std::nullopt)
{
    // A piece with a box takes the box's full width whatever its text, so the pieces left of it
    // stay put when the number gains a digit. From 300 with a box of 54, the piece starts at 246
    // and the next one ends at 244.
    auto field = box ? number(size, *box, color, plat::TextAlign::RIGHT) : gothic(size, 400, color);
    // The text goes in before the measuring, because a piece without a box is as wide as its text.
    UiTextFields::setText(*field, text);
    const double width = box ? *box : field->textWidth();
    dc::place(canvas, *field, text, right - width, (PLATE_HEIGHT - field->textHeight()) / 2.0);
    return right - width - 2;
}

std::shared_ptr<PictureButton> plateButton(const std::shared_ptr<const plat::Bitmap>& caption, int w, int h, const char* plate)
{
    return PlateButton::make(caption, w, h, plate);
}

} // namespace

MatchBattleState::MatchBattleState(const MatchBattleArguments& arguments)
    : zone_(arguments.matchZone)
    , info_(arguments.ghostBattleInfo ? arguments.ghostBattleInfo : std::make_shared<GhostBattleInfo>())
    , loads_(std::make_shared<UiLoads>())
{
    // What the screen before left loading is dropped first, so that none of this screen's loads is.
    RsrcManager::getInstance().finishLoading();
    auto& user = UserDataWrapper::wrapper;
    leagueId_ = user.getLeagueId();
    rival_ = info_->rivalRecord;
    const bool played = user.isLeaguePlayed();
    std::shared_ptr<RankingRecord> own;
    // The player gets a row only after having played in this league. The info's point goes both
    // into the stored user data and into the row, so the left panel and the list start from the
    // same number.
    if (played && UserDataWrapper::data) {
        UserDataWrapper::data->leaguePoint = info_->myPoint;
        own = std::make_shared<RankingRecord>();
        own->uid = UserDataWrapper::data->uid;
        own->point = info_->myPoint;
        own->playerName = UserDataWrapper::data->playerName;
        own->param = user.getRankingRecordParam(DECK_TYPE);
    }
    myPoint_ = info_->myPoint;
    auto arranged = arrangeMyRecord(info_->topRecords, played, info_->myRoughPlace, own);
    rows_ = std::move(arranged.rows);
    myPlace_ = arranged.place;
    // heightOffset() shortens the list here and, in drawCentrePanel(), the panel and the black
    // frame behind the list; create() places the revenge panel by it. It has to give the same
    // value in all of these places or they drift apart.
    list_ = std::make_shared<RankingListGroup>(LIST_WIDTH, LIST_HEIGHT - heightOffset(), rows_);

    auto& assets = UiPorts::assetSource();
    for (const auto& name : uiPictures())
        assets.loadUI(name, loads_->into(name));
    const auto league = GameSetting::getLeague(leagueId_);
    // Decides whether there is a third plate and a second reward button; create() and
    // drawStreakPanel() both go by it.
    hasPointReward_ = league->pointReward.has_value();
    for (const auto& name : localePictures(league->type))
        assets.loadLocaleUI(name, loads_->into(name));
    if (const auto voices = GameSetting::getUIVoice("match"))
        for (int32_t voice : *voices) {
            auto done = loads_->counted();
            // The result is ignored: a voice that comes back empty still counts as done and does
            // not hold up isLoaded().
            assets.loadVoice(voice, [done](const std::optional<std::string>&) { done(); });
        }
    // This load is not counted in loads_, so the icon may come before or after create(). If it is
    // early, it waits in rivalIcon_ for the first painting of the panel; if it is late, the panel
    // is painted again.
    if (rival_)
        assets.loadRoboIcon(RankingRecord::leaderRoboIdOf(rival_->param), guard([this](const UiAssets::Picture& icon) {
                                if (!icon || icon->empty())
                                    return;
                                rivalIcon_ = *icon;
                                if (revengePanel_)
                                    refreshRevengePanel();
                            }));
    // The background does not hold the screen up: it is drawn when it arrives.
    backgroundLayer_ = std::make_shared<zokr::ZoGroup>(0, 0);
    RsrcManager::loadBg(zone_ ? zone_->fieldId : 0, guard([this](const RsrcManager::Picture& picture) {
        if (!picture || picture->empty())
            return;
        background_ = std::make_shared<zokr::ZoSprite>(0, 0);
        background_->load(*picture);
        // A background larger than the screen gets a negative position and loses the same amount
        // on both sides: at 100 px too wide it starts at -50.
        background_->x = (Zo::width - background_->width) / 2;
        background_->y = (Zo::height - background_->height) / 2;
        backgroundLayer_->add(background_);
        // create() makes this call as well. Whichever of the two comes second finds all the layers
        // there and does the merging.
        flattenBackdrop();
    }));

    startButton_ = std::make_shared<StartZoneButton>();
    itemPanel_ = std::make_shared<BattleItemPurchaseContainer>(guard([this](int32_t id) { buyBattleItemCallback(id); }),
                                                               BattleItemPurchaseContainer::TYPE_MATCH);
    consumption_ = std::make_shared<ConsumptionGroup>(ConsumptionGroup::FLAG_METAL | ConsumptionGroup::FLAG_CASH
                                                      | ConsumptionGroup::FLAG_STAMINA | ConsumptionGroup::FLAG_MENU);
}

void MatchBattleState::flattenBackdrop()
{
    // The layers are named from the bottom up. Until all three exist, or when the merging reports
    // false, nothing changes and they go on being drawn one over the other.
    if (!background_ || !veil_ || !panels_ || !flattenStillLayers(*background_, {background_, veil_, panels_}))
        return;
    remove(veil_);
    remove(panels_);
    // The merged background now holds the veil and the panels. Clearing the pointers makes a later
    // call return at the first test, so the veil cannot darken the picture a second time.
    veil_.reset();
    panels_.reset();
}

MatchBattleState::Arrangement MatchBattleState::arrangeMyRecord(
    const std::optional<std::vector<std::shared_ptr<RankingRecord>>>& topRecords, bool played, int32_t roughPlace,
    std::shared_ptr<RankingRecord> own)
{
    Arrangement arranged;
    // value_or() copies the vector, so the player's row goes into the copy and the info's list
    // keeps its length and order. The records themselves are shared by both.
    arranged.rows = topRecords.value_or(std::vector<std::shared_ptr<RankingRecord>>{});
    // Without a row of the player's own the list is shown as it came, and the place keeps its
    // starting value.
    if (!played || !own)
        return arranged;
    const int32_t position = RankingRows::placeOwn(arranged.rows, std::move(own), SHORT_LIST);
    // Below every row of a full list the own row is not shown: the place is the server's estimate.
    arranged.place = position > 0 ? position : roughPlace;
    return arranged;
}

// Turns the first ranks of the prize brackets into rows. Ranks 1, 2, 4 and 11 give the texts 1,
// 2~3, 4~10 and 11~, and a key of 4 lights the third of them.
std::vector<MatchBattleState::PrizeRow> MatchBattleState::prizeRows(int32_t leagueId, int32_t place)
{
    const auto ranks = GameSetting::getMatchPrizeRanks(leagueId);
    const int32_t key = GameSetting::getMatchRankKey(leagueId, place);
    std::vector<PrizeRow> rows;
    for (size_t i = 0; i < std::min<size_t>(MAX_PRIZE_ROWS, ranks.size()); ++i) {
        PrizeRow row;
        row.head = ranks[i];
        // The test looks at all ranks, not just those shown, so a last visible row that has a
        // bracket after it still gets its proper end instead of an open one.
        if (i + 1 < ranks.size()) {
            const int32_t tail = ranks[i + 1] - 1;
            row.text = row.head == tail ? std::to_string(row.head) : std::to_string(row.head) + "~" + std::to_string(tail);
        } else {
            row.text = std::to_string(row.head) + "~";
        }
        // Place 0 (not played) and places beyond the rows shown light nothing.
        row.lit = place > 0 && row.head == key;
        const auto prize = GameSetting::getMatchPrize(leagueId, row.head);
        row.stone = prize && prize->kind == ItemParam::KIND_FREE_METAL;
        // For free metal the item's id is read as the amount. Any other prize, and a bracket
        // without a prize, shows 0 and no stone.
        row.amount = row.stone ? prize->id : 0;
        rows.push_back(row);
    }
    return rows;
}

// The best streak picks the next reward, since those up to it are already acquired, but the rest
// is counted from the current streak. With a best of 7, a next reward at 10 and 3 wins running, 7
// are left. A negative streak counts as 0, and no value means that no reward is left.
std::optional<int32_t> MatchBattleState::streakRest(int32_t leagueId, int32_t best, int32_t current)
{
    const int32_t next = GameSetting::getNextMatchRewardWins(leagueId, best);
    if (next < 0)
        return std::nullopt;
    return next - std::max(0, current);
}

// Gives the threshold itself and not the distance to it, unlike streakRest(): with the next reward
// at 1000 the result is 1000, however many points the player has.
std::optional<int32_t> MatchBattleState::nextPointReward(int32_t leagueId, int32_t best)
{
    const int32_t next = GameSetting::getNextMatchRewardPoint(leagueId, best);
    if (next < 0)
        return std::nullopt;
    return next;
}

// The start button, the stamina test in getState() and the deduction in entered() all take the
// price from here, so what is shown, checked and taken agree. A missing zone or one without
// campaigns costs 0.
int32_t MatchBattleState::price() const
{
    return zone_ && zone_->campaigns && !zone_->campaigns->empty() ? ZoneDefWrapper(zone_).getStaminaConsumption(0) : 0;
}

bool MatchBattleState::isLoaded() const
{
    // The rival's icon is not waited for, just as the background is not; refreshRevengePanel() can
    // paint without it.
    return loads_->done() && startButton_->isLoaded() && itemPanel_->isLoaded() && consumption_->isLoaded()
        && list_->isLoaded() && ZoState::isLoaded();
}

std::shared_ptr<const plat::Bitmap> MatchBattleState::picture(const std::string& name) const
{
    const auto found = loads_->get(name);
    // An empty picture is treated like one that is missing, so the drawing methods leave out that
    // piece and go on.
    return found && !found->empty() ? found : nullptr;
}

void MatchBattleState::create()
{
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    CommonUIDesc::playUIVoice("match");
    // Goes in first even while it is still empty: a background that arrives later is added inside
    // this group and so lies under the veil and the panels.
    add(backgroundLayer_);
    veil_ = std::make_shared<zokr::ZoSprite>(0, 0);
    // The alpha 0x77 is 119 of 255, so the black veil darkens the background by a little under
    // half.
    veil_->load(plat::Bitmap(int(Zo::width), int(Zo::height), 0x77000000));
    add(veil_);

    panels_ = std::make_shared<zokr::ZoSprite>(0, 0);
    // The still pieces are painted at their screen positions onto one clear bitmap of the screen's
    // size. That makes them a single layer, which flattenBackdrop() can merge with the background.
    plat::Bitmap still(int(Zo::width), int(Zo::height), 0);
    dc::drawAt(still, drawLeftPanel(), LEFT_X, LEFT_Y);
    dc::drawAt(still, drawCentrePanel(), PANEL_X, PANEL_Y);
    if (const auto title = picture("title_matchbattle"))
        dc::drawAt(still, *title, 8, 62);
    loadVisiblePart(*panels_, still);
    add(panels_);
    flattenBackdrop();

    list_->setup();
    list_->x = PANEL_X + (PANEL_WIDTH - LIST_WIDTH) / 2.0;
    list_->y = PANEL_Y + LIST_TOP;
    add(list_);
    // The scroll bar gets a group of its own, added after the list so that it is drawn over the
    // rows.
    auto bars = std::make_shared<zokr::ZoGroup>(0, 0);
    add(bars);
    list_->initScrollBar(bars);
    list_->setupScrollBar();

    if (isRevengeMode()) {
        // The panel takes up the room that heightOffset() cut from the centre panel, with 4 px
        // between the two. It is made before the check box, which takes its position from it.
        revengePanel_ = std::make_shared<zokr::ZoSprite>(PANEL_X + (PANEL_WIDTH - REVENGE_WIDTH) / 2.0,
                                                         PANEL_Y + PANEL_HEIGHT - heightOffset() + 4);
        add(revengePanel_);
        revengeBox_ = std::make_shared<CheckBox>(false, guard([this](bool checked) { setRevengeChecked(checked); }));
        // The box is taken as 56 px wide and high: it starts 524 px into the panel, 16 px from the
        // right edge, and 22 px down.
        revengeBox_->x = revengePanel_->x + REVENGE_WIDTH - 56 - 16;
        revengeBox_->y = revengePanel_->y + (REVENGE_PANEL_HEIGHT - 56) / 2.0;
        add(revengeBox_);
        refreshRevengePanel();
    }

    // Three pitches make 132 px, so the full panel starts 140 px above the bottom edge. With two
    // plates it starts 24 px lower, at 116 px above it. The buttons are placed from the same value
    // and move along.
    const double streakY = Zo::height - 8 - 3 * PLATE_PITCH + (hasPointReward_ ? 0 : NO_POINT_DROP);
    auto streak = std::make_shared<zokr::ZoSprite>(STREAK_X, streakY);
    streak->load(drawStreakPanel());
    add(streak);
    winsButton_ = plateButton(picture("txt_checkbonus"), REWARD_BUTTON_WIDTH, REWARD_BUTTON_HEIGHT, PlateButton::ORANGE);
    winsButton_->x = STREAK_X;
    // The button is 46 px high and its plate 40, so 3 px less sets it level with the middle of the
    // second plate.
    winsButton_->y = streakY + PLATE_PITCH - 3;
    winsButton_->setButtonCallback(guard([] { ChainVictoryRewardDialog::show(ChainVictoryRewardDialog::TYPE_WINS); }));
    add(winsButton_);
    if (hasPointReward_) {
        pointButton_ = plateButton(picture("txt_checkbonus"), REWARD_BUTTON_WIDTH, REWARD_BUTTON_HEIGHT, "btn_matyellow2");
        pointButton_->x = STREAK_X;
        pointButton_->y = streakY + 2 * PLATE_PITCH - 3;
        pointButton_->setButtonCallback(guard([] { ChainVictoryRewardDialog::show(ChainVictoryRewardDialog::TYPE_POINT); }));
        add(pointButton_);
    }

    if (const auto url = GameSetting::getOtherTextWithOutKey("url.match.info"); url && !url->empty()) {
        infoButton_ = plateButton(picture("txt_matchbattleinfo"), 252, 72, "btn_matyellow2");
        infoButton_->x = 8;
        infoButton_->y = Zo::height - 72 - 8;
        // The address is copied for the callback, because url lives only as long as this block and
        // the button can be pressed long after it.
        const std::string address = *url;
        infoButton_->setButtonCallback(guard([address] { WebViewDialog::show(address); }));
        add(infoButton_);
    }

    refreshStartButton();
    startButton_->setButtonCallback(guard([this] { start(); }));
    add(startButton_);

    back_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("btn_back")), 160, 50);
    back_->setType(ButtonBase::TYPE_CANCEL);
    back_->x = 6;
    back_->y = 6;
    back_->setButtonCallback(guard([this] { leave(); }));
    add(back_);
    // The device's back key is tied to the same button, so both ways out go through leave().
    setHardwareBackKeyButton(back_);

    deckButton_ = std::make_shared<DeckSelectButton>(DECK_TYPE);
    deckButton_->x = Zo::width - DeckSelectButton::WIDTH - 4;
    // Starts 4 px under the item panel. The 60 is that panel's own y further down, so the two have
    // to be changed together.
    deckButton_->y = 60 + BattleItemPurchaseContainer::HEIGHT + 4;
    deckButton_->setButtonCallback(guard([this] { openDeckChoice(); }));
    add(deckButton_);

    itemPanel_->setup();
    itemPanel_->x = Zo::width - BattleItemPurchaseContainer::WIDTH;
    itemPanel_->y = 60;
    add(itemPanel_);

    consumption_->setup(guard([this] { refresh(); }));
    add(consumption_);
    // Comes after both setup() calls, as it refreshes the stocks and the item panel together.
    refresh();
    showReinforcement();
}

plat::Bitmap MatchBattleState::drawLeftPanel()
{
    plat::Bitmap panel = dc::frame("mat_matchbattle2", 12, LEFT_WIDTH, LEFT_HEIGHT);
    const auto& user = UserDataWrapper::wrapper;
    const double inner = LEFT_WIDTH - 24;
    auto name = gothic(24, inner, 0xFFFFFFFF);
    dc::place(panel, *name, UserDataWrapper::data ? UserDataWrapper::data->playerName : "", 12, 10);
    if (user.isLeaguePlayed()) {
        // The two lines are kept in members as well as painted. A player who has not played gets
        // the notice in place of the rank, and an empty point line.
        placeLine_ = CommonUIDesc::getNumStringCommas(myPlace_);
        pointLine_ = CommonUIDesc::getNumStringCommas(user.getLeaguePoint());
        auto rankLabel = gothic(20, inner, 0xFFFFFFFF);
        dc::place(panel, *rankLabel, GameSetting::getUIText("match.label.rank"), 12, 46);
        auto place = number(24, inner, PLACE_COLOR, plat::TextAlign::RIGHT);
        dc::place(panel, *place, placeLine_, 12, 44);
        auto pointLabel = gothic(20, inner, 0xFFFFFFFF);
        dc::place(panel, *pointLabel, GameSetting::getUIText("match.label.point"), 12, 78);
        auto point = number(24, inner, 0xFFFFFFFF, plat::TextAlign::RIGHT);
        dc::place(panel, *point, pointLine_, 12, 76);
    } else {
        placeLine_ = GameSetting::getUIText("match.label.not_played");
        pointLine_.clear();
        auto notPlayed = gothic(20, inner, 0xFFFFFFFF, plat::TextAlign::CENTER);
        dc::place(panel, *notPlayed, placeLine_, 12, 62);
    }
    if (const auto line = picture("dotline")) {
        // The dotted line is stretched to the panel's width but is never less than 2 px high.
        const plat::Bitmap divider = line->scaled(LEFT_WIDTH - 16, std::max(2, line->height()));
        dc::drawAt(panel, divider, 8, 112);
    }
    auto heading = gothic(20, inner, 0xFFFFFFFF);
    dc::place(panel, *heading, GameSetting::getUIText("match.label.prize"), 12, 120);
    prizes_ = prizeRows(leagueId_, myPlace_);
    const plat::Bitmap* stone = builtIn("magicstone_small");
    double y = 152;
    for (const auto& row : prizes_) {
        auto bracket = number(22, 120, row.lit ? PLACE_COLOR : PRIZE_COLOR);
        dc::place(panel, *bracket, row.text, 12, y);
        const std::string amount = CommonUIDesc::getNumStringCommas(row.amount);
        auto value = number(22, 80, 0xFFFFFFFF, plat::TextAlign::RIGHT);
        dc::place(panel, *value, amount, LEFT_WIDTH - 12 - 80, y);
        // The amount stands at the right of an 80 px box, so the stone is moved right by the part
        // of the box left clear and ends 2 px before the first digit. An amount 30 px wide moves
        // it by 50.
        if (row.stone && stone)
            dc::drawAt(panel, *stone, LEFT_WIDTH - 12 - 80 - stone->width() - 2 + (80 - value->textWidth()), y);
        y += 29;
    }
    return panel;
}

plat::Bitmap MatchBattleState::drawCentrePanel()
{
    const int h = PANEL_HEIGHT - heightOffset();
    plat::Bitmap panel = dc::frame("mat_matchbattle", 12, PANEL_WIDTH, h);
    const auto league = GameSetting::getLeague(leagueId_);
    if (const auto name = picture("txt_league" + std::to_string(league->type)))
        dc::drawAt(panel, *name, (PANEL_WIDTH - name->width()) / 2.0, 8);
    if (const auto line = picture("dotline")) {
        const plat::Bitmap divider = line->scaled(PANEL_WIDTH - 20, std::max(2, line->height()));
        dc::drawAt(panel, divider, 10, 56);
    }
    auto rank = gothic(20, 124, 0xFFFFFFFF, plat::TextAlign::CENTER);
    dc::place(panel, *rank, GameSetting::getUIText("match.label.rank"), 3, 62);
    auto point = gothic(20, 124, 0xFFFFFFFF, plat::TextAlign::CENTER);
    // The label stops short of the right edge by the room for the scroll bar, so that it stands
    // over the points and not over the bar.
    dc::place(panel, *point, GameSetting::getUIText("match.label.point"), PANEL_WIDTH - 3 - RankingListGroup::BAR_ROOM - 124, 62);
    // The frame has the size of the list, and create() sets the list at the same offsets within
    // the panel. A change to one has to be made to the other.
    dc::drawAt(panel, dc::frame("mat_black", 8, LIST_WIDTH, LIST_HEIGHT - heightOffset()), (PANEL_WIDTH - LIST_WIDTH) / 2.0,
               LIST_TOP);
    return panel;
}

plat::Bitmap MatchBattleState::drawStreakPanel()
{
    const int plates = hasPointReward_ ? 3 : 2;
    plat::Bitmap panel(STREAK_WIDTH, PLATE_PITCH * plates, 0);
    const auto plate = picture("mat_winchain");
    for (int i = 0; i < plates; ++i) {
        // The first plate has the full 416 px. The lower ones start at 148 and are 268 px wide,
        // which leaves the left end to the reward buttons.
        if (plate)
            dc::drawAt(panel, plate->scaled(STREAK_WIDTH - (i == 0 ? 0 : REWARD_BUTTON_WIDTH + 4), PLATE_HEIGHT),
                       i == 0 ? 0 : REWARD_BUTTON_WIDTH + 4, i * PLATE_PITCH);
    }
    const int32_t s = info_->seriesVictories;
    // A running streak shows a caption with the number right of it; if that caption is missing,
    // the number moves to the left edge. At zero the other caption stands alone.
    if (s > 0) {
        double left = 8;
        if (const auto caption = picture("txt_winchain2")) {
            dc::drawAt(panel, *caption, left, (PLATE_HEIGHT - caption->height()) / 2.0);
            left += caption->width() + 6;
        }
        auto count = number(34, 160, STREAK_COLOR);
        UiTextFields::setText(*count, std::to_string(s));
        dc::place(panel, *count, std::to_string(s), left, (PLATE_HEIGHT - count->textHeight()) / 2.0);
    } else if (const auto caption = picture("txt_winchain3")) {
        dc::drawAt(panel, *caption, 8, (PLATE_HEIGHT - caption->height()) / 2.0);
    }
    const auto& user = UserDataWrapper::wrapper;
    // These two languages start 4 sizes smaller than the rest.
    const double shrink = Zo::getLocale() == CountryDesc::PT || Zo::getLocale() == CountryDesc::ID ? 4 : 0;
    // Written from the right: get, then the kind, then the number in its box, then the lead.
    // The reward buttons stand on the left of the lower plates; a line too long for the room beside
    // them is written smaller rather than under them.
    const auto line = [&](int plate, const char* kind, int32_t value, int box, const char* lead) {
        // Each try writes the whole line onto a fresh bitmap, so nothing of a line that was too
        // long stays behind. Sizes fall by 2 per try, the first piece going 20, 18, 16, 14.
        for (double less = shrink;; less += 2) {
            plat::Bitmap drawn(STREAK_WIDTH, PLATE_HEIGHT, 0);
            double right = STREAK_LINE_RIGHT;
            right = pieceLeftOf(drawn, right, 0, GameSetting::getUIText("battle.bonus.label.get"), 20 - less, PLACE_COLOR);
            right = pieceLeftOf(drawn, right, 0, GameSetting::getUIText(kind), 18 - less, 0xFFFFFFFF);
            right = pieceLeftOf(drawn, right, 0, CommonUIDesc::getNumStringCommas(value), 22 - less, PLACE_COLOR, box);
            right = pieceLeftOf(drawn, right, 0, GameSetting::getUIText(lead), 16 - less, 0xFFFFFFFF);
            // A line fits if what is left of it ends no further left than 148, where the plate
            // begins. The fourth try is drawn whether it fits or not, which ends the loop and
            // keeps the text from shrinking to nothing.
            if (right >= REWARD_BUTTON_WIDTH + 4 || less >= shrink + 6) {
                dc::drawAt(panel, drawn, 0, plate * PLATE_PITCH);
                return;
            }
        }
    };
    // When every reward of the kind has been reached there is no value, and the plate stays
    // without a line.
    streakRest_ = streakRest(leagueId_, user.getMaxLeagueSeriesVictories(), s);
    if (streakRest_)
        line(1, "battle.bonus.label.wins", *streakRest_, 54, "battle.reward.rank.rest");
    if (hasPointReward_) {
        pointReward_ = nextPointReward(leagueId_, user.getMaxLeaguePoint());
        if (pointReward_)
            line(2, "battle.bonus.label.reach", *pointReward_, 74, "battle.bonus.label.point");
    }
    return panel;
}

// Paints the whole panel afresh from the rival's record, the icon and the check mark. It is called
// from create(), when the icon arrives and when the box is switched, and returns at once while
// there is no panel or no rival.
void MatchBattleState::refreshRevengePanel()
{
    if (!revengePanel_ || !rival_)
        return;
    plat::Bitmap panel(REVENGE_WIDTH, REVENGE_PANEL_HEIGHT, 0);
    dc::drawAt(panel, dc::frame(revengeChecked_ ? "mat_matchbattle3_orange" : "mat_matchbattle3_gray", 12, REVENGE_WIDTH,
                                REVENGE_PANEL_HEIGHT),
               0, 0);
    double x = 12;
    if (const auto caption = picture("txt_revengechallenge")) {
        dc::drawAt(panel, *caption, x, 6);
    }
    auto label = gothic(18, 200, 0xFFFFFFFF);
    dc::place(panel, *label, GameSetting::getUIText("match.label.rival.latest"), x, 40);
    auto point = number(24, 120, 0xFFFFFFFF);
    dc::place(panel, *point, std::to_string(rival_->point), x, 66);

    const double iconX = 230;
    // The pale box is drawn even without an icon, so the panel keeps its layout until the icon
    // comes.
    dc::drawAt(panel, dc::box(88, 61, 0x80FFFFFF), iconX, (REVENGE_PANEL_HEIGHT - 61) / 2.0);
    if (!rivalIcon_.empty())
        dc::drawAt(panel, rivalIcon_, iconX + (88 - rivalIcon_.width()) / 2.0, (REVENGE_PANEL_HEIGHT - rivalIcon_.height()) / 2.0);
    double rankX = iconX + 98;
    if (const auto icon = builtIn("ico_rank_small")) {
        dc::drawAt(panel, *icon, rankX, 14);
        // Moves the number right of the rank picture; without that picture the number takes its
        // place.
        rankX += icon->width() + 1;
    }
    auto rank = number(20, 80, 0xFFFFFFFF);
    dc::place(panel, *rank, std::to_string(RankingRecord::rankOf(rival_->param)), rankX, 14);
    auto name = gothic(24, 180, RIVAL_COLOR);
    dc::place(panel, *name, rival_->playerName, iconX + 98, 52);
    revengePanel_->overwrite(panel);
}

// The flag is set first, because the panel's frame, the button's type and the request sent by
// enter() are all taken from it.
void MatchBattleState::setRevengeChecked(bool checked)
{
    revengeChecked_ = checked;
    refreshRevengePanel();
    refreshStartButton();
    CommonUIDesc::moveonSprite(startButton_, 1);
}

void MatchBattleState::refreshStartButton()
{
    // The check mark changes the button's type but not the price, which depends only on the zone.
    startButton_->refresh(price(), revengeChecked_ ? StartZoneButton::TYPE_REVENGE : StartZoneButton::TYPE_RANDOMBATTLE);
    startButton_->x = (Zo::width - StartZoneButton::WIDTH) / 2;
    startButton_->y = Zo::height - StartZoneButton::HEIGHT - 8;
}

void MatchBattleState::refresh()
{
    consumption_->refresh();
    itemPanel_->refresh();
}

// The first obstacle found is the one reported, so the order decides what the player is told: with
// too little stamina and too many robos it is the stamina that comes up. The leader is the robo in
// slot 0 of the match deck.
int MatchBattleState::getState() const
{
    auto& user = UserDataWrapper::wrapper;
    const auto deck = user.getDeckWrapper(DECK_TYPE);
    if (!deck || !deck->getRobo(0))
        return STATE_NOTEXIST_LEADER;
    const auto stamina = user.getStaminaData();
    // Having exactly the price is enough: 10 stamina pays for a price of 10.
    if (!stamina || stamina->currentValue < price())
        return STATE_SHORTAGE_STAMINA;
    if (user.isMaxRobos())
        return STATE_OVER_ROBO;
    return STATE_OK;
}

void MatchBattleState::start()
{
    if (leaving_)
        return;
    const int state = getState();
    if (state == STATE_OK) {
        // Asks only if a streak is running and the offered revenge was left unchecked. Choice 0
        // goes on; any other answer changes nothing, so the player can still tick the box and
        // start again.
        if (isRevengeMode() && info_->seriesVictories > 0 && !revengeChecked_) {
            MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, GameSetting::getUIText("battle.match.confirm.revenge"),
                                guard([this](int choice) {
                                    if (choice == 0)
                                        enter();
                                }));
            return;
        }
        enter();
        return;
    }
    if (state == STATE_SHORTAGE_STAMINA) {
        ZoUtil::pushDialog(LESS_MONEY_DIALOG,
                           LessMoneyArguments{LessMoneyArguments::TYPE_STAMINA, "less.stamina.desc", guard([this](int answer) {
                                                  // Answer 0 opens the shop, and the stocks are
                                                  // refreshed when it reports back. The match does not
                                                  // start by itself afterwards; the player presses the
                                                  // button again.
                                                  if (answer == 0)
                                                      ZoUtil::pushDialog(METAL_SHOP_DIALOG,
                                                                         MetalShopArguments{SHOP_STAMINA, {}, guard([this] { refresh(); })});
                                              })});
        return;
    }
    const int size = Zo::isLocaleTovanel() ? 22 : -1;
    // The state's number is part of the text's key, so renumbering the states means renaming those
    // texts.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, GameSetting::getUIText("zone.start.error." + std::to_string(state)),
                        {}, std::nullopt, 0, std::nullopt, false, size);
}

void MatchBattleState::enter()
{
    // Tested again although start() has done so, because the answer to the question can come after
    // another way out was taken.
    if (leaving_)
        return;
    // Set before the request is sent, so that a second press while the reply is pending neither
    // sends another entry nor leaves the screen.
    leaving_ = true;
    const int32_t deck = UserDataWrapper::wrapper.getCurrentDeckIndex(DECK_TYPE);
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_GHOSTBATTLE_ENTER,
                                        std::vector<int32_t>{deck, revengeChecked_ ? 1 : 0}),
        guard([this](const Value& reply) { entered(reply); }));
}

void MatchBattleState::entered(const Value& reply)
{
    // A list that begins with a text is a refusal. The flag leaving_ stays set, so the start and
    // back buttons do nothing more, and closing the message is what leads to the world screen.
    if (reply.isList() && !reply.asList().empty() && reply.asList()[0].isText()) {
        // A refusal: shown as the server wrote it, and nothing was taken.
        MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, reply.asList()[0].asText(),
                            guard([](int) { ZoUtil::switchScreen(WORLD_STATE); }));
        return;
    }
    const auto* parts = reply.isList() ? &reply.asList() : nullptr;
    BattleArguments battle;
    // The three records are taken by position, and parts after them are ignored. A shorter list
    // leaves all three empty and ends in the error below.
    if (parts && parts->size() >= 3) {
        battle.zonedef = (*parts)[0].recordAs<ZoneDef>();
        battle.deckData = (*parts)[1].recordAs<BattleDeckData>();
        battle.ghostData = (*parts)[2].recordAs<GhostBattleData>();
    }
    if (!battle.zonedef || !battle.deckData || !battle.ghostData) {
        // Cleared before the throw, so the player can try again or go back instead of being held
        // on a screen whose buttons do nothing.
        leaving_ = false;
        throw ResponseMismatchError("a match entry needs [zone, deck, recorded deck] or a refusal, not "
                                    + ResponseMismatchError::describe(reply));
    }
    // Taken only once the reply is complete, so neither a refusal nor a malformed reply costs
    // stamina here.
    UserDataWrapper::wrapper.consumeStamina(price());
    ZoUtil::switchScreen(BATTLE_STATE, battle);
}

void MatchBattleState::buyBattleItemCallback(int32_t itemId)
{
    // The refresh brings the stocks and the item panel up to date after a purchase.
    BattleItemPurchase::buy(itemId, guard([this] { refresh(); }));
}

void MatchBattleState::openDeckChoice()
{
    DeckSelectDialog::show(DECK_TYPE, guard([this](int32_t index) {
        // The new index is stored before the button is refreshed. enter() reads it from the same
        // place, so the chosen deck is the one sent.
        UserDataWrapper::wrapper.setCurrentDeckIndex(DECK_TYPE, index);
        deckButton_->refresh();
        refresh();
    }));
}

void MatchBattleState::showReinforcement()
{
    // The member pointer names the list in the local data that records what was already told.
    // tellInLobby() below has to get the same one, or the notice would be checked against one list
    // and noted in another.
    const auto robos = ReinforceInfoDialog::untoldInLobby(&LocalData::seenMatchReinforceInfo, true, false);
    if (robos.empty())
        return;
    // Input is held during the delay so that no press can start a match or leave before the
    // notice. It is released just before the notice opens, with a key built the same way.
    Zo::lockInput(zokr::ZoLockKey(this, CLASS_NAME));
    Zo::scheduleCallback(NOTICE_DELAY_MS, guard([this, robos] {
        Zo::unlockInput(zokr::ZoLockKey(this, CLASS_NAME));
        ReinforceInfoDialog::tellInLobby(&LocalData::seenMatchReinforceInfo, robos);
    }));
}

void MatchBattleState::leave()
{
    if (leaving_)
        return;
    // Shares the flag with enter(): once an entry is under way the back button does nothing, and
    // once the player is leaving no entry is sent.
    leaving_ = true;
    ZoUtil::switchScreen(WORLD_STATE);
}

void MatchBattleState::dispose()
{
    // The screen can go away before the delayed notice has run, and the lock taken in
    // showReinforcement() must not outlast it.
    Zo::unlockInput(zokr::ZoLockKey(this, CLASS_NAME));
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
