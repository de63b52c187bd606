/*
 * Presents the result of a cleared stage: a title band with its rank, time and bonuses, then the
 * rewards one chain step after another. The constructor settles the clear rank, requests the
 * pictures and makes the two strips; create draws the band from the loaded pictures and starts the
 * chain. The heading, coins and rank points are added to that same band, so it has to exist before
 * the chain starts. The last step asks for the closing tap or, when a raid boss appeared, slides
 * the items out and opens the encounter, which takes over the callback.
 */
#include "tav/battle/result/RewardDialog.h"

#include "platform/app/CanvasSize.h"
#include "tav/battle/result/AppearRaidBossState.h"
#include "tav/battle/result/ResultFormats.h"
#include "tav/battle/result/SupporterFollowStep.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr double LINES_X = plat::CanvasSize::width - 24 - 470;
constexpr double PANEL_X = 19;
constexpr double PANEL_Y = 105;
constexpr int PANEL_WIDTH = 584;
constexpr int PANEL_HEIGHT = 116;
constexpr int BONUS_BOX_WIDTH = 237;
constexpr int BONUS_BOX_HEIGHT = 72;
constexpr double BONUS_HEADING_Y = -1;
constexpr double BONUS_LINES_Y = 15;
constexpr double BONUS_LINE_PITCH = 23;

std::string bonusDigits(const std::string& key, int32_t bonus)
{
    // Splits the percentage into a whole part and one decimal: a bonus of 25 gives 125, hence "1"
    // and "2". The last digit is cut off, not rounded.
    const int32_t v = 100 + bonus;
    return ResultFormats::fill(GameSetting::getUIText(key), std::to_string(v / 100), std::to_string(v % 100 / 10));
}

} // namespace

std::vector<std::pair<std::string, uint32_t>> RewardDialog::bonusLines(const CampaignClearRankParam& rank)
{
    // The result is never empty. It has the drop line before the reward line, or the single white
    // line when neither bonus is above zero.
    std::vector<std::pair<std::string, uint32_t>> lines;
    if (rank.dropBonus > 0)
        lines.emplace_back(bonusDigits("zone.rank.bonus.drop", rank.dropBonus), HEADLINE_YELLOW);
    if (rank.rewardBonus > 0)
        lines.emplace_back(bonusDigits("zone.rank.bonus.reward", rank.rewardBonus), HEADLINE_YELLOW);
    if (lines.empty())
        lines.emplace_back(GameSetting::getUIText("zone.rank.bonus.none"), 0xFFFFFFFF);
    return lines;
}

// The base copies the callback before the parameter is moved from, and reward_ is read from the
// arguments_ member, not from the emptied parameter. That needs arguments_ to be initialised
// before reward_, and rewardData to be set.
RewardDialog::RewardDialog(Arguments arguments)
    : ResultScreen(arguments.callback)
    , arguments_(std::move(arguments))
    , reward_(*arguments_.rewardData)
{
    // The backdrop and the pedestals lie under the skeletal robos.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    // Without a rank id, a campaign or its rank list, clearRank_ stays empty. It is the switch
    // between the two title layouts and also decides whether a rank bonus enters the mission rate.
    if (reward_.clearRankId >= 0 && arguments_.campaignDef && arguments_.campaignDef->ranks)
        clearRank_ = GameSetting::getClearRank(arguments_.campaignDef.get(), reward_.clearRankId);
    loadLocalePictures({"txt_stageclear", "txt_reward", "txt_rankup2", "txt_get", "txt_rank",
        "txt_stagemode_normal_sel", "txt_stagemode_hard_sel", "txt_stagemode_timeattack_sel", "txt_getcoin",
        "txt_getrank", "txt_ato", "txt_cleartime", "txt_clearrankbonus"});
    loadVoices("zone.clear");
    deck_ = std::make_unique<DeckExpStrip>(0, reward_.exp);
    items_ = std::make_unique<RewardItemStrip>(chain_, RewardItemStrip::present(reward_.items), reward_.isExcessFlags,
        reward_.normalItemCount, RewardItemStrip::Look{});
}

void RewardDialog::create()
{
    const CampaignDef* campaign = arguments_.campaignDef.get();
    // Percentages are added, not multiplied: a campaign bonus of 20, an event bonus of 10 and a
    // rank bonus of 15 make 145. A plain 100 means no bonus, and phaseRewardTitle then shows no
    // total.
    missionRate_ = 100 + (campaign ? campaign->rewardBonus : 0) + arguments_.eventRewardBonus
        + (clearRank_ ? clearRank_->rewardBonus : 0);
    CommonUIDesc::playUIVoice("zone.clear");
    backdrop(BACKDROP_COLOR);
    buildTitleBand();
    // The back key plays its sound and acts as a tap, which counts only once the prompt shows.
    setHardwareBackKeyFunction(guard([this] {
        ButtonBase::playSound(ButtonBase::TYPE_NORMAL);
        chain_.tap();
    }));
    deck_->addTo(*this);
    deck_->slideIn();

    // These calls only store the steps; the first one runs at start below. Each step must hand
    // next on, or let something else call it, or the chain stops there.
    chain_.then("title", [this](const auto& next) { chain_.after(500, next); })
        .then("reward", [this](const auto& next) { phaseRewardTitle(next); })
        .then("money",
            [this](const auto& next) {
                // The rows of the right column are 40 apart: the heading at 8, the coins at 48,
                // the rank points at 88.
                runCoins(*band_, LINES_X, 48, 470, reward_.money, CommonUIDesc::headlineFontName, HEADLINE_YELLOW, next);
            })
        .then("rankPoint", [this](const auto& next) { runRankPoints(*band_, LINES_X, 88, reward_.rankPoint, next); })
        .then("deckExp", [this](const auto& next) { runDeckExp(DECK_STEP_MS, true, next); })
        .then("items",
            [this](const auto& next) {
                runItems(GameSetting::getUIText(
                             arguments_.firstClear ? "battle.quest.clear.first.desc" : "battle.quest.clear.random.desc"),
                    next);
            })
        .then("evolution",
            [this](const auto& next) {
                runItemEvolution(arguments_.oldRobo, arguments_.newRobo, arguments_.newRoboFlag, next);
            })
        .then("follow",
            [this](const auto& next) {
                SupporterFollowStep::run(
                    chain_, reward_.supportedRecommendUserProfile, reward_.isMaxFollowNum, FOLLOW_LEAD_IN_MS, next);
            })
        .then("finish", [this](const auto& next) { phaseFinishLabel(next); });
    chain_.start();
}

void RewardDialog::buildTitleBand()
{
    ForeDrawingLayer fore;
    band_ = std::make_shared<zokr::ZoGroup>(0, 0);
    plat::Bitmap canvas(int(Zo::width), TITLE_HEIGHT, TITLE_COLOR);
    // Black with an alpha of 0x26, about 15 %, darkens the right part of the band where the reward
    // lines go. It is blended through shade so that the title colour stays visible.
    shade(canvas, {int(Zo::width) - 500, 0, 500, TITLE_HEIGHT}, 0x26000000);
    canvas.fillRect({0, 0, int(Zo::width), 3}, 0xFF1F4F4F);
    canvas.fillRect({0, TITLE_HEIGHT - 3, int(Zo::width), 3}, 0xFF1F4F4F);
    // With a clear rank the title moves to the top to leave room for the panel; otherwise it stays
    // in the middle with the mode picture beneath it.
    if (const auto title = loads_->get("txt_stageclear"))
        UiCanvas::stamp(
            canvas, *title, clearRank_ ? LayoutManager::LEFT_TOP : LayoutManager::LEFT_MIDDLE, 20, clearRank_ ? 10 : 0);
    const CampaignDef* campaign = arguments_.campaignDef.get();
    const int32_t type = campaign ? campaign->type : 0;
    if (!clearRank_) {
        const char* mode = type == CampaignDef::TYPE_HARD ? "txt_stagemode_hard_sel"
            : type == CampaignDef::TYPE_TIMEATTACK        ? "txt_stagemode_timeattack_sel"
                                                          : "txt_stagemode_normal_sel";
        if (const auto picture = loads_->get(mode))
            UiCanvas::stamp(canvas, *picture, LayoutManager::LEFT_BOTTOM, 20, -12);
    }
    auto backing = std::make_shared<zokr::ZoSprite>(0, 0);
    backing->load(canvas);
    band_->add(backing);
    // The campaign is tested as well because type has a value even without one, and the time limit
    // is read from it.
    if (type == CampaignDef::TYPE_TIMEATTACK && campaign)
        band_->add(label("timeLimit", ResultFormats::timeLimit(campaign->timelimit), CommonUIDesc::titleFontName, 20,
            0xFFFFFFFF, nullptr, 360, 20, 200, plat::TextAlign::RIGHT));

    if (clearRank_) {
        // Everything stamped on the panel uses the panel's own coordinates, with 0, 0 at its upper
        // left corner. The finished panel is placed in the band at PANEL_X, PANEL_Y.
        plat::Bitmap panel(PANEL_WIDTH, PANEL_HEIGHT);
        if (const auto centre = CommonUIDesc::builtIn("mat_clearrank_center"))
            UiCanvas::stamp(panel, centre->bitmap, LayoutManager::CENTER_MIDDLE);
        UiCanvas::stamp(panel, ScaledBitmap::createScale9GridBitmapData("mat_clearrank_left", 30, 31, 2, 2, 237, 64),
            LayoutManager::LEFT_BOTTOM);
        UiCanvas::stamp(panel, ScaledBitmap::createScale9GridBitmapData("mat_clearrank_right", 2, 35, 2, 2,
                                   BONUS_BOX_WIDTH, BONUS_BOX_HEIGHT),
            LayoutManager::RIGHT_TOP);
        clearRankBoxes_.bonusBox = LayoutBox(PANEL_WIDTH - BONUS_BOX_WIDTH, 0, BONUS_BOX_WIDTH, BONUS_BOX_HEIGHT);
        if (const auto caption = loads_->get("txt_cleartime"))
            UiCanvas::stamp(panel, *caption, LayoutManager::LEFT_BOTTOM, 10, -40);
        // Where each picture lands is kept, so that what stands where can be told.
        auto stampAt = [&panel](const plat::Bitmap& picture, int anchor, double dx, double dy) {
            LayoutBox box(0, 0, picture.width(), picture.height());
            LayoutManager::align(box, anchor, dx, dy, 0, 0, LayoutBox(panel));
            UiCanvas::stamp(panel, picture, LayoutManager::LEFT_TOP, box.x, box.y);
            return box;
        };
        if (const auto caption = loads_->get("txt_clearrankbonus"))
            // The heading of the bonus lines, over their left edge and clear of the rank letter.
            clearRankBoxes_.heading = stampAt(*caption, LayoutManager::LEFT_TOP, PANEL_WIDTH - 230, BONUS_HEADING_Y);
        // Id 0 is the a picture, 1 the b picture, and any other id falls to c.
        const char* letter = clearRank_->id == 0 ? "rank_a" : clearRank_->id == 1 ? "rank_b" : "rank_c";
        if (const auto rank = CommonUIDesc::builtIn(letter))
            clearRankBoxes_.letter = stampAt(rank->bitmap, LayoutManager::CENTER_MIDDLE, 0, 0);
        auto sprite = std::make_shared<zokr::ZoSprite>(PANEL_X, PANEL_Y);
        sprite->load(panel);
        band_->add(sprite);
        band_->add(label("clearTime", ResultFormats::clearTime(arguments_.clearTime), CommonUIDesc::titleFontName, 36,
            0xFFFFFFFF, &CommonUIDesc::GLOW_BLACK_THICK, PANEL_X + 10, PANEL_Y + 60, 230));
        // The heading and two lines of 23 px fill the 72 px of the upper right box: the heading rides
        // on the box's top border and the lines follow close under it, so that the second ends
        // inside the box rather than on its lower edge.
        double y = BONUS_LINES_Y;
        int n = 0;
        for (const auto& [text, color] : bonusLines(*clearRank_)) {
            // Named by position, so the texts can be looked up through shown as "bonus0" and
            // "bonus1".
            auto line = label("bonus" + std::to_string(n++), text, CommonUIDesc::gothicFontName, 21, color,
                &CommonUIDesc::GLOW_BLACK, PANEL_X + PANEL_WIDTH - 230, PANEL_Y + y, 220);
            // Kept in panel coordinates while the label itself stands in the band: the first line
            // is at 354, 15 here and at 373, 120 there.
            clearRankBoxes_.lines.emplace_back(PANEL_WIDTH - 230, y, line->width, line->height);
            band_->add(line);
            // A label of size 21 is int(21 * 1.6) = 33 high, so the second line starts at 38 and
            // ends at 71, within the box's 72.
            y += BONUS_LINE_PITCH;
        }
    }
    add(band_);
}

void RewardDialog::phaseRewardTitle(const ResultPhaseChain::Next& next)
{
    // This only sets a timer for next, so the total below still joins the band in the same step,
    // ahead of the coins.
    runRewardHeading(*band_, LINES_X, 470, reward_.rewardBoostValue, next);
    if (missionRate_ != 100) {
        ForeDrawingLayer fore;
        // The total and the boost multiplier are both right-aligned in the same row. When a boost
        // is shown it holds the right end and the total moves 90 to the left.
        totalShift_ = reward_.rewardBoostValue > 0 ? 90 : 0;
        band_->add(label("total", ResultFormats::multiplier(missionRate_), CommonUIDesc::headlineFontName, 30,
            arguments_.eventRewardBonus != 0 ? EVENT_PINK : HEADLINE_YELLOW, &CommonUIDesc::GLOW_BLACK,
            LINES_X - totalShift_, 8, 470, plat::TextAlign::RIGHT));
    }
}

// The continuation is left unused because the chain ends here; a step queued after this one would
// not be entered.
void RewardDialog::phaseFinishLabel(const ResultPhaseChain::Next&)
{
    if (reward_.raidBossId > 0) {
        // The pause applies when items are on show and no supporter profile was there for the
        // follow step. In the other cases the delay is 0, though the call still goes through the
        // timer.
        const bool wait = !items_->empty() && !reward_.supportedRecommendUserProfile;
        // The timer's guard covers only the outer function. The strip calls the inner one later,
        // when it has slid out, so that one needs a guard of its own.
        chain_.after(wait ? RAID_WAIT_MS : 0, [this] { items_->slideOut(guard([this] { phaseAppearRaidBoss(); })); });
        return;
    }
    // Without items the veil comes now, over the title band and the deck strip.
    closingPrompt();
}

void RewardDialog::phaseAppearRaidBoss()
{
    AppearRaidBossState::Arguments arguments;
    arguments.roboId = reward_.raidBossId;
    arguments.level = reward_.raidBossLevel;
    arguments.dummyRoboId = reward_.dummyRodoId;
    arguments.isGuildRaidBattle = reward_.isGuildRaidBattle;
    // The encounter receives the callback and is then the one to run it; this screen's finish is
    // not involved unless the dialog fails to open.
    if (callback_) {
        arguments.callback = callback_;
    } else {
        // Without a follow-up the encounter closes and this screen waits for its tap.
        arguments.callback = guard([this] {
            ZoUtil::popState();
            closingPrompt();
        });
    }
    // When the encounter cannot be opened, finish runs the callback or closes the screen, so the
    // player is not left on a result without a tap prompt.
    if (!ZoUtil::pushDialog(ENCOUNTER, arguments))
        finish();
}

} // namespace tav
