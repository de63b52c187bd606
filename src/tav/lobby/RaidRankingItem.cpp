/*
 * Draws a raid event as one clickable sprite and slides it as the selection changes. The
 * constructor starts the loads, setup paints them into the sprite, and from then on update moves
 * it towards the place that selected asks for. The list group sets selected from outside, and a
 * release reaches the group through the callback with idx.
 */
#include "tav/lobby/RaidRankingItem.h"

#include "tav/common/EnemyTint.h"
#include "tav/common/RsrcManager.h"
#include "tav/lobby/RaidListItem.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/input/ZoInputDevices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tav {

namespace gc = panelcanvas;
using zokr::Zo;

namespace {

// The event's banner over the upper part of the row, at the raid list's banner proportions.
constexpr int BANNER_WIDTH = 214;
constexpr int BANNER_HEIGHT = 52;
// An unselected row has its left 20 px cut off by the list, so its name shows 10 px in from the
// edge.
constexpr int NAME_X = 30;

} // namespace

RaidRankingItem::RaidRankingItem(int index, int w, int h, std::shared_ptr<RaidRankingDataWrapper> wrapper, Callback callback)
    : idx(index)
    , raidRankingDataWrapper(std::move(wrapper))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    width = w;
    height = h;
    UiPorts::assetSource().loadUI("mat_raidboss1", loads_->into("background"));
    // Without an event only the background is loaded and the name stays blank.
    if (!raidRankingDataWrapper)
        return;
    // Each path is tinted once and then reused.
    auto into = loads_->into("banner");
    RsrcManager::loadFilteredBitmap(bannerPath(raidRankingDataWrapper->bannerId()),
                                    [into](const RsrcManager::Picture& picture) { into(picture); },
                                    plat::BitmapFilter(EnemyTint::createColorMatrixFilter(raidRankingDataWrapper->enemyHSB())));
}

std::string RaidRankingItem::bannerPath(int32_t bannerId) { return "rsrc/raid/banner" + std::to_string(bannerId) + ".png"; }

bool RaidRankingItem::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

void RaidRankingItem::setup()
{
    plat::Bitmap face(WIDTH, HEIGHT, RaidListItem::RAID_FILL);
    // A picture that did not load is left out, and the plain fill shows.
    if (const auto background = loads_->get("background"); background && !background->empty())
        gc::drawAt(face, background->scaled(WIDTH, HEIGHT), 0, 0);
    if (const auto banner = loads_->get("banner"); banner && !banner->empty())
        gc::drawAt(face, banner->scaled(BANNER_WIDTH, BANNER_HEIGHT), RaidListItem::BANNER_X, 7);
    // Inside the row's frame, and right of the strip that an unselected row hides.
    auto name = gc::text(23, WIDTH - NAME_X - 8, 0xFFFFFFFF);
    gc::place(face, *name, raidRankingDataWrapper ? raidRankingDataWrapper->name() : std::string(), NAME_X, HEIGHT - 36);
    item_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
    item_->load(face);
    item_->mouseAccessible = true;
    item_->mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite& sprite, double, double) {
        if (!sprite.canceledAfterPressed && callback_)
            callback_(idx);
    });
    add(item_);
    // The new sprite stands at 0; a row selected before setup must jump to 20 rather than slide
    // there.
    skip();
}

void RaidRankingItem::skip()
{
    if (item_)
        item_->x = target();
}

void RaidRankingItem::update()
{
    ZoGroup::update();
    if (!item_)
        return;
    // The full 20 px take 100 ms: a frame of 0.016 s moves the sprite 3.2 px. The clamps below
    // stop it at exactly 20 or 0.
    const double step = Zo::dt * 1000 * MOVE_WIDTH / MOVE_TIME;
    item_->x = selected ? std::min<double>(MOVE_WIDTH, item_->x + step) : std::max(0.0, item_->x - step);
    if (!item_->isClickTarget())
        return;
    const auto& pressed = zokr::ZoMouseControl::getMousePressedPoint();
    const auto* mouse = Zo::mouse();
    if (!pressed || !mouse)
        return;
    // The distance is cut to whole pixels, so 3.9 px still counts as a press and 4 px cancels it.
    // Moving back does not undo the cancel here.
    const int dx = int(mouse->worldX() - pressed->x);
    const int dy = int(mouse->worldY() - pressed->y);
    if (std::abs(dx) > PRESS_SLACK || std::abs(dy) > PRESS_SLACK)
        item_->canceledAfterPressed = true;
}

void RaidRankingItem::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
