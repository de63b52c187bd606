/*
 * Paints one level's reward as a single flat picture: prize plate, level text and item names. The
 * constructor requests the mark image and the icon, isLoaded waits for both, and setup then draws
 * them into a bitmap that becomes the sprite's content. An image that came in after setup would
 * not appear until setup ran again.
 */
#include "tav/lobby/RaidDefeatRewardItem.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/lobby/RaidPrizeFace.h"
#include "tav/ui/ItemIconSprite.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include <algorithm>

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr uint32_t ACQUIRED_COVER = 0x80FFE000;

} // namespace

RaidDefeatRewardItem::RaidDefeatRewardItem(int width, int height, std::shared_ptr<RaidDefeatRewardDef> def, int32_t level,
                                           bool acquired, bool disableAcquiredCheck)
    : ZoSprite(0, 0)
    , width_(width)
    , height_(height)
    , def_(std::move(def))
    , level_(level)
    , acquired_(acquired)
    , disable_(disableAcquiredCheck)
    , loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadLocaleUI("txt_acquired2", loads_->into("acquired"));
    icon_ = RaidPrizeFace::iconOf(def_ ? def_->items : std::nullopt, guard([this] { iconDrawn_ = true; }));
}

// Levels below the current one count as won, and the current one only with the acquired flag. At
// level 5, entry 4 is marked, entry 5 depends on acquired and entry 6 is unmarked;
// disableAcquiredCheck overrides all of this.
bool RaidDefeatRewardItem::marked(int32_t entryLevel, int32_t level, bool acquired, bool disableAcquiredCheck)
{
    return !disableAcquiredCheck && (level > entryLevel || (level == entryLevel && acquired));
}

bool RaidDefeatRewardItem::isLoaded() const { return loads_->done() && iconDrawn_; }

void RaidDefeatRewardItem::setup()
{
    plat::Bitmap face(width_, height_);
    const double plateX = RaidPrizeFace::drawPlates(face, icon_);
    const double plateY = (height_ - PLATE) / 2.0;
    if (isMarked()) {
        gc::drawAt(face, gc::box(PLATE, PLATE, ACQUIRED_COVER), plateX, plateY);
        // Without a usable mark image the plate still gets its tinted cover.
        if (const auto mark = loads_->get("acquired"); mark && !mark->empty())
            gc::drawAt(face, *mark, plateX + (PLATE - mark->width()) / 2.0, plateY + (PLATE - mark->height()) / 2.0);
    }
    const std::string levelText =
        GameSetting::replaceFirst(GameSetting::getUIText("raid.info.level.2"), "%1", std::to_string(def_ ? def_->level : 0));
    auto levelField = gc::text(24, 200, 0xFFFFFFFF);
    gc::place(face, *levelField, levelText, 16, 10);
    auto defeat = gc::text(16, 120, 0xFFFFFFFF);
    // The level text has to be placed first, because its measured width sets where this label
    // starts: a width of 60 puts it at 16 + 60 + 6 = 82.
    gc::place(face, *defeat, GameSetting::getUIText("raid.label.defeat"), 16 + levelField->textWidth() + 6, 16);
    names_ = RaidPrizeFace::namesOf(def_ ? def_->items : std::nullopt);
    RaidPrizeFace::writeNames(face, names_, plateX);
    overwrite(face);
}

void RaidDefeatRewardItem::dispose()
{
    loads_->dispose();
    ZoSprite::dispose();
}

} // namespace tav
