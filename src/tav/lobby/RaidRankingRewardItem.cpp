/*
 * Draws one prize bracket into a single bitmap. The constructor requests the icon, whose callback
 * makes isLoaded true, and setup then composes plates, place label and prize names and replaces
 * the sprite's picture with the result.
 */
#include "tav/lobby/RaidRankingRewardItem.h"

#include "tav/data/GameSetting.h"
#include "tav/lobby/RaidPrizeFace.h"
#include "tav/ui/ItemIconSprite.h"

namespace tav {

RaidRankingRewardItem::RaidRankingRewardItem(int w, int h, int32_t higherPlace, int32_t lowerPlace,
                                             std::shared_ptr<RankPrizeItemDef> rankPrizeItem)
    : ZoSprite(0, 0)
    , higher(higherPlace)
    , lower(lowerPlace)
    , width_(w)
    , height_(h)
    , rankPrizeItem_(std::move(rankPrizeItem))
{
    // Reads the member because the parameter has already been moved from. A missing prize item is
    // passed on as nullopt, not dereferenced.
    icon_ = RaidPrizeFace::iconOf(rankPrizeItem_ ? rankPrizeItem_->item : std::nullopt, guard([this] { iconDrawn_ = true; }));
}

std::string RaidRankingRewardItem::bracketLabel(int32_t higherPlace, int32_t lowerPlace)
{
    const auto rank = [](int32_t place) {
        return GameSetting::replaceFirst(GameSetting::getUIText("raid.ranking.label.rank"), "%1", std::to_string(place));
    };
    // Equal bounds are tested first, so 1 and 1 give the plain label of place 1.
    if (higherPlace == lowerPlace)
        return rank(higherPlace);
    const std::string range = GameSetting::replaceFirst(GameSetting::getUIText("raid.ranking.label.rank.range"), "%1", rank(higherPlace));
    // With 4 and 10 both marks are filled with complete rank labels; with 101 and 0 the second
    // mark becomes empty text, leaving the range open.
    return GameSetting::replaceFirst(range, "%2", lowerPlace > 0 ? rank(lowerPlace) : std::string());
}

bool RaidRankingRewardItem::isLoaded() const { return iconDrawn_; }

void RaidRankingRewardItem::setup()
{
    plat::Bitmap face(width_, height_);
    // The returned x is where the names are aligned later, so the plates have to be drawn before
    // writeNames.
    const double plateX = RaidPrizeFace::drawPlates(face, icon_);
    RaidPrizeFace::writeLabel(face, bracketLabel(higher, lower));
    names_ = RaidPrizeFace::namesOf(rankPrizeItem_ ? rankPrizeItem_->item : std::nullopt);
    RaidPrizeFace::writeNames(face, names_, plateX);
    overwrite(face);
}

} // namespace tav
