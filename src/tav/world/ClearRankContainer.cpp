/*
 * Draws a campaign's clear ranks as one picture with a block for each rank. setup() turns the rank
 * data into Block values through the static text and colour helpers, and compose() then paints the
 * title and the blocks from top to bottom. The constructor starts the picture loads without asking
 * for a redraw on arrival, so setup() should run once isLoaded() is true; a picture that is not
 * there yet is left out until the next setup().
 */
#include "tav/world/ClearRankContainer.h"

#include "tav/common/CountryDesc.h"
#include "tav/data/compati/CampaignClearRankParam.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"

#include <algorithm>

namespace tav {

namespace {

std::string twoDigits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string replaced(std::string text, const std::string& mark, const std::string& value)
{
    // The search goes on behind the inserted value, so a value that itself contains the mark is
    // not replaced again and the loop ends.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// %1 the whole part of the percentage over 100, %2 its tenths.
std::string rateLine(const std::string& key, int32_t rate)
{
    const std::string text = UiPorts::textSource().getUIText(key);
    // Integer division cuts the hundredths off: a rate of 125 gives 1 and 2, a rate of 150 gives 1
    // and 5. The digits put in for %1 hold no percent sign, so the second replacement cannot hit
    // them.
    return replaced(replaced(text, "%1", std::to_string(rate / 100)), "%2", std::to_string((rate % 100) / 10));
}


} // namespace

ClearRankContainer::ClearRankContainer()
    : loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_clearrankbonus", loads_->into("txt_clearrankbonus"));
    assets.loadLocaleUI("txt_achievement", loads_->into("txt_achievement"));
}

bool ClearRankContainer::isLoaded() const { return loads_->done(); }

// 90 with a limit gives 01:30.00, and 180 without one gives 03:00.01. Minutes are not wrapped into
// hours, so 6000 reads 100:00.
std::string ClearRankContainer::timeText(int32_t t, bool limited)
{
    return twoDigits(t / 60) + ":" + twoDigits(t % 60) + "." + (limited ? "00" : "01");
}

// An id outside 0 to 2 has no letter and gives an empty text, while colorOf() gives it the same
// colour as id 2.
std::string ClearRankContainer::letterOf(int32_t rankId)
{
    return rankId == 0 ? "A" : rankId == 1 ? "B" : rankId == 2 ? "C" : "";
}

uint32_t ClearRankContainer::colorOf(int32_t rankId)
{
    return rankId == 0 ? 0xFFFF4C4C : rankId == 1 ? 0xFF4DFF4C : 0xFF4CFFFF;
}

std::vector<ClearRankContainer::Line> ClearRankContainer::bonusLines(const CampaignClearRankParam& rank, int32_t addRateUp)
{
    std::vector<Line> lines;
    if (rank.dropBonus > 0)
        lines.push_back({rateLine("zone.rank.bonus.drop", 100 + rank.dropBonus), BONUS_COLOR});
    // The event's rate is added to the rank's own, so both share one line: 20 and 30 make a rate
    // of 150. An event alone is enough to bring the line up, and its colour wins over the normal
    // bonus colour.
    if (rank.rewardBonus > 0 || addRateUp > 0)
        lines.push_back({rateLine("zone.rank.bonus.reward", 100 + rank.rewardBonus + addRateUp),
                         addRateUp > 0 ? EVENT_COLOR : BONUS_COLOR});
    if (lines.empty())
        lines.push_back({UiPorts::textSource().getUIText("zone.rank.bonus.none"), NONE_COLOR});
    return lines;
}

void ClearRankContainer::setup(const CampaignDef& campaign, int32_t rankId, int32_t addRateUp)
{
    addRateUp_ = addRateUp;
    blocks_.clear();
    // A campaign without ranks hides the panel and returns before compose(), so the earlier
    // picture stays in place unseen.
    visible = campaign.ranks.has_value();
    if (!campaign.ranks)
        return;
    // The longest limit has to be known before the first block is built, because a rank without a
    // limit shows that time and may stand anywhere in the list. Null entries are skipped in both
    // passes.
    int32_t maxTime = 0;
    for (const auto& rank : *campaign.ranks)
        if (rank)
            maxTime = std::max(maxTime, rank->timelimit);
    for (const auto& rank : *campaign.ranks) {
        if (!rank)
            continue;
        Block block;
        block.rankId = rank->id;
        block.letter = letterOf(rank->id);
        block.letterColor = colorOf(rank->id);
        const bool limited = rank->timelimit > 0;
        block.time = timeText(limited ? rank->timelimit : maxTime, limited);
        block.timeKey = std::string("zone.rank.time.") + (limited ? "within" : "over");
        block.achieved = rank->id == rankId;
        block.bonus = bonusLines(*rank, addRateUp);
        blocks_.push_back(std::move(block));
    }
    compose();
}

void ClearRankContainer::compose()
{
    // This sum has to match the steps of top in the drawing loop below. Three ranks with one bonus
    // line each come to 41 + 3 * (81 + 23) = 353.
    double total = TITLE_HEIGHT;
    for (const Block& block : blocks_)
        total += BLOCK_BASE_HEIGHT + LINE_HEIGHT * double(std::max<size_t>(1, block.bonus.size()));
    panelHeight_ = total;
    // The bitmap never gets lower than an earlier one. After a campaign with more ranks, the space
    // under a shorter panel is left transparent.
    tallest_ = std::max(tallest_, total);
    plat::Bitmap picture(PANEL_WIDTH, int(tallest_), 0);
    plat::Bitmap back = ScaledBitmap::createScale9GridBitmapData("mat_matchbattle2_green", 15, 15, 2, 2, PANEL_WIDTH, total);
    // A background of the wrong width counts as not available, and a plain green plate takes its
    // place.
    if (back.width() != PANEL_WIDTH)
        back = plat::Bitmap(PANEL_WIDTH, int(total), 0xFF2F7F4F);
    picture.copyPixels(back, back.rect(), 0, 0, true);
    const plat::Bitmap strip(233, 28, 0x42000000);
    picture.copyPixels(strip, strip.rect(), 8, 6, true);
    auto title = UiTextFields::glowing(20, 233, 0xFFFFFF, plat::TextAlign::CENTER);
    UiTextFields::setText(*title, UiPorts::textSource().getUIText("zone.rank.title"));
    title->setPosition(8, 8);
    title->drawOnto(picture);

    // In these locales the blocks not yet achieved save width: they start at 0 instead of 23 and
    // use smaller type. Achieved blocks keep the normal sizes, as a picture replaces their label.
    const bool compact = zokr::Zo::isLocaleTovanel()
        && (zokr::Zo::getLocale() == CountryDesc::FR || zokr::Zo::getLocale() == CountryDesc::PT
            || zokr::Zo::getLocale() == CountryDesc::ID);
    const auto dotline = loads_->get("dotline");
    double top = TITLE_HEIGHT;
    for (const Block& block : blocks_) {
        const double lines = double(std::max<size_t>(1, block.bonus.size()));
        if (dotline && !dotline->empty()) {
            const plat::Bitmap line = dotline->scaled(PANEL_WIDTH - 16, 2);
            picture.copyPixels(line, line.rect(), 8, int(top), true);
        }
        const int shrink = compact && !block.achieved ? 2 : 0;
        double x = compact && !block.achieved ? 0 : 23;
        if (block.achieved) {
            if (const auto mark = loads_->get("txt_achievement")) {
                picture.copyPixels(*mark, mark->rect(), int(x), int(top + 8), true);
                x += mark->width() + 4;
            }
        } else {
            auto label = UiTextFields::glowing(21 - shrink, 120, 0xFFFFFF);
            UiTextFields::setText(*label, UiPorts::textSource().getUIText("zone.rank.value.label"));
            label->setPosition(x, top + 10);
            label->drawOnto(picture);
            x += label->textWidth() + 4;
        }
        // x is a running left edge: each piece is placed behind the measured width of the one
        // before, so a longer label pushes the rest to the right.
        auto letter = UiTextFields::glowing(35 - shrink, 40, block.letterColor);
        UiTextFields::setText(*letter, block.letter);
        letter->setPosition(x, top + 2);
        letter->drawOnto(picture);
        x += letter->textWidth() + 4;
        auto time = UiTextFields::glowing(23 - shrink, 110, 0xFFFFFF);
        UiTextFields::setText(*time, block.time);
        time->setPosition(x, top + 10);
        time->drawOnto(picture);
        x += time->textWidth() + 2;
        auto word = UiTextFields::glowing(compact && !block.achieved ? 15 : 19, 80, 0xFFFFFF);
        UiTextFields::setText(*word, UiPorts::textSource().getUIText(block.timeKey));
        word->setPosition(x, top + 12 + (compact && !block.achieved ? 3 : 0));
        word->drawOnto(picture);

        // The strip holds 25 for the heading and 23 for each line. It starts 48 below the block's
        // top, so with one line it ends at 96 and leaves 8 of the block's 104 free.
        const plat::Bitmap bonusStrip(233, int(25 + LINE_HEIGHT * lines), 0x42000000);
        picture.copyPixels(bonusStrip, bonusStrip.rect(), 8, int(top + 48), true);
        if (const auto heading = loads_->get("txt_clearrankbonus"))
            picture.copyPixels(*heading, heading->rect(), (PANEL_WIDTH - heading->width()) / 2, int(top + 50), true);
        double lineTop = top + 48 + 25;
        for (const Line& line : block.bonus) {
            auto text = UiTextFields::glowing(21, 233, line.color, plat::TextAlign::CENTER);
            UiTextFields::setText(*text, line.text);
            text->setPosition(8, lineTop);
            text->drawOnto(picture);
            lineTop += LINE_HEIGHT;
        }
        top += BLOCK_BASE_HEIGHT + LINE_HEIGHT * lines;
    }
    overwrite(picture);
}

void ClearRankContainer::dispose()
{
    loads_->dispose();
    ZoSprite::dispose();
}

} // namespace tav
