/*
 * Shows the rankings of one raid event: tabs on top, the list of top records, and a bar with the
 * player's own place and the prize button. A tab press or a reload goes through the kind group's
 * callback to pressKindButtonCallback, which refills the list and leaves the rest to awaitRows.
 * That method asks again until the rows are loaded or time runs out, then refresh redraws the top
 * and the bar to match. generation_ numbers these switches, so that a wait overtaken by a newer
 * switch can tell and stop.
 */
#include "tav/lobby/RaidRankingPanel.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/lobby/RaidRankingRewardDialog.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LoadingIcon.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoLockKey.h"
#include "zokr/ZoSprite.h"

namespace tav {

namespace gc = panelcanvas;
using zokr::Zo;

namespace {

constexpr uint32_t TOP_FILL = 0xC0182028;
constexpr uint32_t HEADER_FILL = 0xFF6A3C8C;
constexpr uint32_t BAR_FILL = 0xC0101418;
constexpr uint32_t NAME_PLATE = 0xFF202830;
constexpr int NAME_PLATE_WIDTH = 180;
constexpr int LINES_WIDTH = 200;
constexpr int COLUMN_WIDTH = 124;

// One key per switch, so that an outdated wait never lifts the lock of a newer one.
zokr::ZoLockKey lockOf(uint64_t generation) { return zokr::ZoLockKey("raid ranking rows " + std::to_string(generation)); }

// The same key names the tab in RaidRankingKindButton, so tab, column heading and bar agree.
std::string rankingText(int32_t rankingId) { return GameSetting::getUIText("raid.ranking." + std::to_string(rankingId)); }

} // namespace

RaidRankingPanel::RaidRankingPanel(int w, int h, std::shared_ptr<RaidRankingDataWrapper> wrapper)
    : raidRankingDataWrapper_(std::move(wrapper))
    , loads_(std::make_shared<UiLoads>())
{
    width = w;
    height = h;
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    rankingKindGroup_ = std::make_shared<RaidRankingKindGroup>(
        w, TABS_HEIGHT, guard([this](int32_t rankingId) { pressKindButtonCallback(rankingId); }));
    // Passing true keeps the callback silent. It would reach pressKindButtonCallback, which needs
    // rankingList_, and that is made only below.
    initialRankingId_ = rankingKindGroup_->setup(
        raidRankingDataWrapper_ ? raidRankingDataWrapper_->rankingParam() : RaidRankingKindGroup::RankingParam{}, true);
    // Without an event, or without data for the id, the list starts with no records.
    const auto data = raidRankingDataWrapper_ ? raidRankingDataWrapper_->getRaidRankingData(initialRankingId_) : nullptr;
    rankingList_ = std::make_shared<RankingListGroup>(LIST_WIDTH, LIST_HEIGHT,
                                                      data ? data->topRecords : std::optional<RankingListGroup::Records>{});
}

bool RaidRankingPanel::isLoaded() const { return loads_->done() && rankingList_->isLoaded() && ZoGroup::isLoaded(); }

void RaidRankingPanel::setup()
{
    top_ = std::make_shared<zokr::ZoSprite>(0, 0);
    // Blank bitmaps stand in for the top and the bar until refresh, at the end of setup, paints
    // them.
    top_->load(plat::Bitmap(int(width), TOP_HEIGHT));
    add(top_);
    add(rankingKindGroup_);
    rankingList_->x = (width - LIST_WIDTH) / 2.0;
    rankingList_->y = LIST_TOP;
    rankingList_->setup();
    add(rankingList_);
    scrollBarGroup_ = std::make_shared<zokr::ZoGroup>();
    add(scrollBarGroup_);
    rankingList_->initScrollBar(scrollBarGroup_);
    rankingList_->setupScrollBar();

    bar_ = std::make_shared<zokr::ZoSprite>(0, height - BAR_HEIGHT);
    bar_->load(plat::Bitmap(int(width), BAR_HEIGHT));
    add(bar_);
    auto caption = gc::text(25, PRIZE_WIDTH - 8, 0xFFFFFFFF, plat::TextAlign::CENTER);
    rankingButton_ = std::make_shared<TextButton>(PRIZE_WIDTH, PRIZE_HEIGHT, PlateButton::plate(PlateButton::ORANGE), caption);
    rankingButton_->refresh(GameSetting::getUIText("raid.ranking.button.prize"));
    rankingButton_->x = width - PRIZE_WIDTH - 6;
    rankingButton_->y = height - BAR_HEIGHT + (BAR_HEIGHT - PRIZE_HEIGHT) / 2.0;
    add(rankingButton_);

    // With no event there is nothing to look up, and refresh with its defaults draws the empty
    // state.
    if (!raidRankingDataWrapper_) {
        refresh();
        return;
    }
    refresh(raidRankingDataWrapper_->getRaidRankingData(initialRankingId_),
            raidRankingDataWrapper_->getRankPrizeDefWrapper(initialRankingId_));
}

void RaidRankingPanel::reload(std::shared_ptr<RaidRankingDataWrapper> wrapper)
{
    raidRankingDataWrapper_ = std::move(wrapper);
    // This is not an initial setup, so it ends in the callback with the first id, or -1, and the
    // switch runs from there.
    rankingKindGroup_->setup(raidRankingDataWrapper_ ? raidRankingDataWrapper_->rankingParam() : RaidRankingKindGroup::RankingParam{},
                             false);
}

void RaidRankingPanel::pressKindButtonCallback(int32_t rankingId)
{
    if (!raidRankingDataWrapper_)
        return;
    // Counting up first makes a wait still under way outdated, even when the new ranking has no
    // data. If switch 4 is waiting when 5 starts, the next call for 4 sees the mismatch, lifts its
    // own lock and stops.
    const uint64_t generation = ++generation_;
    auto rankingData = raidRankingDataWrapper_->getRaidRankingData(rankingId);
    if (!rankingData) {
        switching_ = false;
        // An overtaken wait leaves the loading icon alone, so it is hidden here.
        if (LoadingIcon::singleton)
            LoadingIcon::singleton->hide();
        rankingList_->init(std::nullopt);
        rankingList_->setup();
        refresh();
        return;
    }
    switching_ = true;
    Zo::lockInput(lockOf(generation));
    rankingList_->init(rankingData->topRecords);
    // This first check is direct, so rows that are already loaded appear at once without the
    // loading icon.
    awaitRows(generation, std::move(rankingData), rankingId, Zo::realTime);
}

void RaidRankingPanel::awaitRows(uint64_t generation, std::shared_ptr<RaidRankingData> rankingData, int32_t rankingId, uint32_t since)
{
    // A newer switch has taken over; its own wait shows what it chose.
    if (generation != generation_) {
        Zo::unlockInput(lockOf(generation));
        return;
    }
    if (!rankingList_->isLoaded()) {
        // since stays the time of the first call through all retries, so the limit covers the
        // whole wait and not just the last step.
        if (Zo::realTime - since < Zo::INPUT_LOCK_LIMIT_MS) {
            if (LoadingIcon::singleton)
                LoadingIcon::singleton->show();
            Zo::scheduleCallback(1, guard([this, generation, rankingData, rankingId, since] {
                awaitRows(generation, rankingData, rankingId, since);
            }));
            return;
        }
        // The rows never came: the empty state rather than rows that are not there.
        rankingList_->init(std::nullopt);
        rankingList_->setup();
        refresh();
        finishSwitch(generation);
        return;
    }
    rankingList_->setup();
    refresh(rankingData, raidRankingDataWrapper_->getRankPrizeDefWrapper(rankingId));
    finishSwitch(generation);
}

// Both ways a current wait can end come here. An outdated one does not, as the icon and switching_
// belong to the newer switch by then.
void RaidRankingPanel::finishSwitch(uint64_t generation)
{
    if (LoadingIcon::singleton)
        LoadingIcon::singleton->hide();
    Zo::unlockInput(lockOf(generation));
    switching_ = false;
}

void RaidRankingPanel::refresh(const std::shared_ptr<RaidRankingData>& rankingData,
                               const std::shared_ptr<RankPrizeDefWrapper>& prizeWrapper)
{
    // Before setup there are no sprites to paint.
    if (!top_ || !bar_)
        return;
    // drawTop and drawBar append the texts they draw, so the old ones go first.
    shownTexts_.clear();
    shownRankingId_ = rankingData ? rankingData->rankingId : -1;
    top_->overwrite(drawTop(rankingData));
    bar_->overwrite(drawBar(rankingData));
    if (rankingData && prizeWrapper) {
        const int32_t place = rankingData->place;
        const auto brackets = prizeWrapper->getRankPrizeList();
        rankingButton_->enable();
        // The callback holds its own place and brackets and does not read the panel when pressed;
        // the next refresh replaces it.
        rankingButton_->setButtonCallback([place, brackets] { RaidRankingRewardDialog::show(place, brackets); });
    } else {
        rankingButton_->disable();
        rankingButton_->setButtonCallback({});
    }
}

plat::Bitmap RaidRankingPanel::drawTop(const std::shared_ptr<RaidRankingData>& rankingData)
{
    const int w = int(width);
    plat::Bitmap top(w, TOP_HEIGHT, 0);
    gc::drawAt(top, gc::box(w, TOP_HEIGHT, TOP_FILL), 0, 0);
    if (const auto line = loads_->get("dotline"); line && !line->empty())
        gc::drawAt(top, line->scaled(w - 8, std::max(2, line->height())), 4, TABS_HEIGHT - 2);
    gc::drawAt(top, gc::box(w, HEADER_HEIGHT, HEADER_FILL), 0, TABS_HEIGHT + 1);
    auto rank = gc::text(18, COLUMN_WIDTH, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(top, *rank, GameSetting::getUIText("match.label.rank"), 3, TABS_HEIGHT);
    // The points column is headed by the ranking kind's name, or by a general label when there is
    // no data.
    const std::string pointLabel = rankingData ? rankingText(rankingData->rankingId) : GameSetting::getUIText("match.label.point");
    auto point = gc::text(18, COLUMN_WIDTH, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(top, *point, pointLabel, (w - LIST_WIDTH) / 2.0 + LIST_WIDTH - RankingListGroup::BAR_ROOM - COLUMN_WIDTH, TABS_HEIGHT);
    shownTexts_.push_back(pointLabel);
    return top;
}

plat::Bitmap RaidRankingPanel::drawBar(const std::shared_ptr<RaidRankingData>& rankingData)
{
    const int w = int(width);
    plat::Bitmap bar(w, BAR_HEIGHT, 0);
    gc::drawAt(bar, gc::box(w, BAR_HEIGHT, BAR_FILL), 0, 0);
    gc::drawAt(bar, gc::box(NAME_PLATE_WIDTH, BAR_HEIGHT - 12, NAME_PLATE), 6, 6);
    auto name = gc::text(21, NAME_PLATE_WIDTH - 8, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(bar, *name, UserDataWrapper::wrapper.getPlayerName(), 10, (BAR_HEIGHT - 26) / 2.0);
    const double linesX = 6 + NAME_PLATE_WIDTH + 12;
    // A place of 0 or less counts as not played, just like missing data.
    if (rankingData && rankingData->place > 0) {
        // Label and value share one 200 px field, from 198 to 398: the label is set left, the
        // value right.
        const auto line = [&](const std::string& label, const std::string& value, uint32_t color, double y) {
            auto left = gc::text(19, LINES_WIDTH, 0xFFFFFFFF);
            gc::place(bar, *left, label, linesX, y);
            auto right = gc::text(21, LINES_WIDTH, color, plat::TextAlign::RIGHT);
            gc::place(bar, *right, value, linesX, y);
            shownTexts_.push_back(label + " " + value);
        };
        line(GameSetting::getUIText("match.label.rank"), CommonUIDesc::getNumStringCommas(rankingData->place), PLACE_COLOR, 6);
        line(rankingText(rankingData->rankingId), CommonUIDesc::getNumStringCommas(rankingData->point), 0xFFFFFFFF, 36);
        return bar;
    }
    const std::string none = GameSetting::getUIText("match.label.not_played");
    // The text ends 10 px before the prize button, which itself stands 6 px from the panel's edge.
    auto text = gc::text(19, w - linesX - PRIZE_WIDTH - 16, 0xFFFFFFFF);
    gc::place(bar, *text, none, linesX, (BAR_HEIGHT - 24) / 2.0);
    shownTexts_.push_back(none);
    return bar;
}

void RaidRankingPanel::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
