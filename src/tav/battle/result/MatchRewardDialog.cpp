/*
 * Presents the outcome of a league match on a title band that slides in, with the reward, coin and
 * point rows added to it step by step. The constructor looks up the league and starts the loads,
 * create builds the band and starts the deck strip sliding, and a phase chain then runs the steps
 * in order. All rows are children of band_, so it must exist before the chain starts and their
 * coordinates count from its corner. The player's league points are read from the shared user data
 * while the steps run, not when the dialog is built.
 */
#include "tav/battle/result/MatchRewardDialog.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"

#include <cstdlib>
#include <stdexcept>

namespace tav {

using zokr::Zo;

namespace {

// The rows begin 24 + 400 = 424 from the right edge of the screen, 6 inside the shaded panel,
// which begins at 430. Changing one of the three moves the rows against the panel.
constexpr double ROWS_RIGHT = 24;
constexpr double ROW_WIDTH = 400;
constexpr int PANEL_WIDTH = 430;

// Serves both as the asset's name and as the key in loads_, so the request and the later lookup
// have to use it alike. Type 2 gives "txt_matchbattle_league2".
std::string leaguePicture(const LeagueDef& league)
{
    return "txt_matchbattle_league" + std::to_string(league.type);
}

} // namespace

MatchRewardDialog::MatchRewardDialog(Arguments arguments)
    : ResultScreen(arguments.callback)
    , arguments_(std::move(arguments))
{
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    // On a failure leagueDef_ stays empty. The code that loads and draws the picture tests for
    // that, and rewardNote passes the null pointer on.
    try {
        leagueDef_ = GameSetting::getLeague(UserDataWrapper::wrapper.getLeagueId());
    } catch (const std::exception& error) {
        // A league the settings lack loses its picture and notes, not the whole presentation.
        Zo::traceLog(std::string("MatchRewardDialog: ") + error.what());
    }
    loadLocalePictures({"txt_win", "txt_reward", "txt_winchain", "txt_getcoin", "txt_point"});
    UiAssets& assets = UiPorts::assetSource();
    if (leagueDef_)
        assets.loadLocaleUI(leaguePicture(*leagueDef_), loads_->into(leaguePicture(*leagueDef_)));
    assets.loadUI("dotline", loads_->into("dotline"));
    // Unlike the strip of the defeat screen, this one gets no finish callback. The deck step is
    // given a fixed time instead.
    deck_ = std::make_unique<DeckExpStrip>(1, arguments_.addExp);
    RewardItemStrip::Look look;
    look.band = RewardItemStrip::OPAQUE_BAND_COLOR;
    look.noteGlow = false;
    look.noteWidth = int(Zo::width);
    // A match gives no bonus items: none falls in a treasure box.
    const auto items = RewardItemStrip::present(arguments_.items);
    // The count is taken from the list that present returned and not from arguments_.items, so it
    // covers exactly the items shown.
    items_ = std::make_unique<RewardItemStrip>(chain_, items, arguments_.isExcessFlags, int32_t(items.size()), look);
}

// Called when the items step begins, so the stored records are those of that moment. The match's
// own figures come from the arguments and are handed over beside them, not added in here.
std::string MatchRewardDialog::rewardNote() const
{
    const UserDataWrapper& player = UserDataWrapper::wrapper;
    ResultFormats::MatchMarks marks;
    marks.winChain = arguments_.winChain;
    marks.maxWinChain = arguments_.maxWinChain;
    marks.storedMaxSeries = player.getMaxLeagueSeriesVictories();
    marks.storedMaxPoint = player.getMaxLeaguePoint();
    marks.leaguePoint = player.getLeaguePoint();
    marks.addMatchPoint = arguments_.addMatchPoint;
    return ResultFormats::joined(ResultFormats::matchNotes(leagueDef_.get(), marks));
}

void MatchRewardDialog::create()
{
    backdrop(BACKDROP_COLOR);
    buildTitleBand();
    deck_->addTo(*this);
    // Runs alongside the title, before the chain starts. The gauges wait for the deckExp step.
    deck_->slideIn();
    // A local of create, so the steps that need it capture it by value. On a screen 960 wide it is
    // 536.
    const double rowsX = Zo::width - ROWS_RIGHT - ROW_WIDTH;

    chain_
        .then("title",
            [this](const auto& next) {
                auto path = std::make_shared<zokr::ZoPath>();
                // The target is the band's centre, so the band comes to rest covering the full
                // width of the screen. Another 500 ms pass before the first row appears.
                path->add(Zo::width / 2.0, TITLE_TOP + TITLE_HEIGHT / 2.0, TITLE_SPEED,
                    chain_.guard([this, next] { chain_.after(500, next); }));
                band_->followPath(path);
            })
        .then("reward",
            [this, rowsX](const auto& next) {
                runRewardHeading(*band_, rowsX, ROW_WIDTH, arguments_.rewardBoostValue, next);
            })
        .then("money",
            [this, rowsX](const auto& next) {
                runCoins(*band_, rowsX, 52, ROW_WIDTH, arguments_.addMoney, CommonUIDesc::numberFontName, 0xFFFFFFFF,
                    next);
            })
        .then("pointTitle",
            [this](const auto& next) {
                ForeDrawingLayer fore;
                if (const auto caption = loads_->get("txt_point")) {
                    // Subtracting the picture's width keeps its right edge 314 from the right of
                    // the screen, however wide the localized caption is.
                    auto sprite = std::make_shared<zokr::ZoSprite>(Zo::width - 314 - caption->width(), 98);
                    sprite->load(*caption);
                    band_->add(sprite);
                }
                // Sound and delay stand outside the picture test, so the chain goes on even
                // without the caption.
                SoundEffectDesc::play("bang");
                chain_.after(400, next);
            })
        .then("points", [this](const auto& next) { phasePoints(next); })
        .then("deckExp", [this](const auto& next) { runDeckExp(DECK_STEP_MS, arguments_.addExp > 0, next); })
        .then("items", [this](const auto& next) { runItems(rewardNote(), next); })
        .then("evolution",
            [this](const auto& next) {
                runItemEvolution(arguments_.oldRobo, arguments_.newRobo, arguments_.newRoboFlag, next);
            })
        .then("finish", [this](const auto&) { closingPrompt(); });
    chain_.start();
}

// The backing is painted as one bitmap and added first, then the parts that differ by outcome: the
// win count with its caption, or the defeat text. Pictures that are not there are left out without
// disturbing the rest.
void MatchRewardDialog::buildTitleBand()
{
    ForeDrawingLayer fore;
    // Parked one full screen width to the left, from where the title step brings it in.
    band_ = std::make_shared<zokr::ZoGroup>(-double(Zo::width), TITLE_TOP);
    band_->width = Zo::width;
    band_->height = TITLE_HEIGHT;
    plat::Bitmap canvas(int(Zo::width), TITLE_HEIGHT, arguments_.isWin ? WIN_COLOR : LOSE_COLOR);
    canvas.fillRect({0, 0, int(Zo::width), 2}, 0xFF1F2F2F);
    canvas.fillRect({0, TITLE_HEIGHT - 2, int(Zo::width), 2}, 0xFF1F2F2F);
    shade(canvas, {int(Zo::width) - PANEL_WIDTH, 0, PANEL_WIDTH, TITLE_HEIGHT}, 0x26000000);
    if (const auto dotline = loads_->get("dotline"))
        canvas.copyPixels(*dotline, dotline->rect(), int(Zo::width) - PANEL_WIDTH + 10, 92, true);
    if (arguments_.isWin)
        if (const auto win = loads_->get("txt_win"))
            UiCanvas::stamp(canvas, *win, LayoutManager::LEFT_TOP, 20, 8);
    auto backing = std::make_shared<zokr::ZoSprite>(0, 0);
    backing->load(canvas);
    band_->add(backing);
    if (arguments_.isWin) {
        band_->add(line("", "winChain", std::to_string(arguments_.winChain), CommonUIDesc::numberFontName, 60,
            0xFFFFFFFF, 20, 100, 120));
        if (const auto caption = loads_->get("txt_winchain")) {
            auto sprite = std::make_shared<zokr::ZoSprite>(144, 120);
            sprite->load(*caption);
            band_->add(sprite);
        }
    } else {
        band_->add(label("lose", GameSetting::getUIText("battle.reward.lose"), CommonUIDesc::titleFontName, 120,
            0xFFFFFFFF, &CommonUIDesc::GLOW_BLACK_VERYTHICK, 20, 0, 500));
    }
    if (leagueDef_)
        if (const auto picture = loads_->get(leaguePicture(*leagueDef_))) {
            // Placed by its lower edge, which stays 20 above the bottom of the band: a picture 60
            // high starts at TITLE_HEIGHT - 80.
            league_ = std::make_shared<zokr::ZoSprite>(330, TITLE_HEIGHT - 20 - picture->height());
            league_->load(*picture);
            if (!arguments_.isWin)
                league_->color(GREY_LEAGUE);
            band_->add(league_);
        }
    add(band_);
}

// Shows the league points before and after the match. The sum is right only while the user data
// still holds the total from before it: 1200 with an addMatchPoint of -15 gives 1185. If the data
// were updated earlier, the change would be counted twice.
void MatchRewardDialog::phasePoints(const ResultPhaseChain::Next& next)
{
    ForeDrawingLayer fore;
    const int32_t before = UserDataWrapper::wrapper.getLeaguePoint();
    const int32_t after = before + arguments_.addMatchPoint;
    // The arrow follows the outcome alone, while the colour also looks at the total. A win that
    // adds 0 points therefore shows the winner's arrow beside a white number.
    arrow_ = arguments_.isWin ? "status_arrow1" : "status_arrow1_blue";
    const uint32_t color = after == before ? 0xFFFFFFFF : arguments_.isWin ? UP_COLOR : DOWN_COLOR;
    const double x = Zo::width - ROWS_RIGHT - ROW_WIDTH;
    auto old = line("", "oldPoint", std::to_string(before), CommonUIDesc::numberFontName, 30, 0xFFFFFFFF, x, 142, 150);
    band_->add(old);
    unfold(old);
    if (const auto picture = CommonUIDesc::builtIn(arrow_)) {
        auto sprite = std::make_shared<zokr::ZoSprite>(x + 170, 146);
        sprite->load(picture);
        band_->add(sprite);
        unfold(sprite);
    }
    // The new total ends at x + 220 + 180 = x + 400, exactly the width of a row. The old total
    // takes the first 150, and the arrow stands between them at 170.
    auto now = line("", "newPoint", std::to_string(after), CommonUIDesc::numberFontName, 30, color, x + 220, 142, 180);
    band_->add(now);
    unfold(now);
    // A fixed wait that starts with the unfolding and does not depend on its end.
    chain_.after(600, next);
}

} // namespace tav
