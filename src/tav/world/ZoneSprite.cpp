/*
 * Builds a tappable map symbol together with a number label and campaign stars that are separate
 * sprites. The constructor requests the pictures, setup() stores the zone and place, and build()
 * runs once the pictures are in, choosing the state, placing the symbol and composing the label.
 * Label and stars go into the manager's indicator group, so each move and the disposal has to
 * reach them as well as the symbol. Moves asked for before build() are kept as pending offsets and
 * applied at its end.
 */
#include "tav/world/ZoneSprite.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/world/WorldGameManager.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

namespace {

constexpr int STAR_WIDTH = 35;
constexpr int STAR_HEIGHT = 33;

// A failed picture leaves a blank of the frame size, so that the layout stays.
void loadPicture(zokr::ZoSprite& sprite, const UiLoads& loads, const std::string& name, double frameW = 0,
                 double frameH = 0)
{
    // Without a frame size the blank is 40 by 40, so build() still has a width and height to place
    // things by.
    if (const auto picture = loads.get(name); picture && !picture->empty())
        sprite.load(*picture, frameW, frameH);
    else
        sprite.create(frameW > 0 ? int(frameW) : 40, frameH > 0 ? int(frameH) : 40, 0);
}

// How many frames of that size the picture holds; an animation uses only a strip that has them all.
size_t frameCount(const UiLoads& loads, const std::string& name, int frameW, int frameH)
{
    const auto picture = loads.get(name);
    // Integer division drops partial frames: a 400 by 124 strip holds 3 frames of 130 by 124. A
    // missing picture counts as 0, which keeps the animation off.
    return picture ? size_t(picture->width() / frameW) * size_t(picture->height() / frameH) : 0;
}

// The number's box and the row of stars under it on a label canvas of that size: the empty stars
// are drawn at its bottom, the cleared ones (sprites of their own) as much higher as the label
// stands lifted above the symbol.
zokr::ZoRect inkOf(const plat::TextField& number, int labelWidth, int labelHeight, double starLift,
                   const std::vector<std::pair<double, double>>& stars)
{
    double left = (labelWidth - number.textWidth()) / 2;
    double right = left + number.textWidth();
    double top = number.y();
    double bottom = top + number.height();
    for (const auto& [dx, dy] : stars) {
        // Widens the box to the outermost stars: with three campaigns dx runs from -34 to 34, so
        // the stars reach 51.5 to either side of the centre.
        left = std::min(left, labelWidth / 2.0 - STAR_WIDTH / 2.0 + dx);
        right = std::max(right, labelWidth / 2.0 + STAR_WIDTH / 2.0 + dx);
        // A negative lift raises the top edge for the cleared stars, while the bottom edge stays
        // with the empty ones, so the box covers both places whichever kind a campaign has.
        top = std::min(top, labelHeight + std::min(0.0, starLift) - STAR_HEIGHT + dy);
        bottom = std::max(bottom, labelHeight + dy);
    }
    return {left, top, right - left, bottom - top};
}

} // namespace

ZoneSprite::ZoneSprite()
    : loads_(std::make_shared<UiLoads>())
{
    for (const char* image : IMAGES)
        UiPorts::assetSource().loadUI(image, loads_->into(image));
}

bool ZoneSprite::isLoaded() const { return loads_->done(); }

std::string ZoneSprite::labelOf(const std::string& prefix, int32_t zoneId)
{
    return prefix + "-" + std::to_string(ZoneDef::stageNumber(zoneId));
}

std::vector<std::pair<double, double>> ZoneSprite::starOffsets(size_t campaigns)
{
    // The pairs are pixel shifts from the bottom centre of the symbol; negative dy is up, so the
    // outer stars of three sit 6 higher than the middle one.
    switch (campaigns) {
    case 1:
        return {{0, 0}};
    case 2:
        return {{-18, -2}, {18, -2}};
    case 3:
        return {{-34, -6}, {0, 0}, {34, -6}};
    default:
        return {};
    }
}

void ZoneSprite::setup(std::shared_ptr<ZoneDef> zone, double px, double py, const std::shared_ptr<WorldGameManager>& manager,
                       int32_t number, const std::string& prefix, bool enterable)
{
    // The values are stored before the loading check because the retry below passes these same
    // fields back in. The manager is held weakly, so the sprite does not keep it alive.
    zonedef = std::move(zone);
    pointX_ = px;
    pointY_ = py;
    manager_ = manager;
    number_ = number;
    prefix_ = prefix;
    enterable_ = enterable;
    if (isLoaded()) {
        build();
        return;
    }
    // The images are not all in: try again on the next frame.
    zokr::Zo::scheduleCallback(1, guard([this] {
        if (isLoaded())
            build();
        else
            setup(zonedef, pointX_, pointY_, manager_.lock(), number_, prefix_, enterable_);
    }));
}

void ZoneSprite::build()
{
    if (!zonedef)
        return;
    const bool boss = isBossZone(zonedef->id);
    const bool cleared = UserDataWrapper::wrapper.isZoneCleared(zonedef->id);
    // Cleared wins over enterable: a zone already cleared stays tappable even when setup() was
    // given enterable as false.
    state_ = cleared ? STATE_CLEARED : enterable_ ? STATE_OPEN : STATE_LOCKED;
    double starLift = 0;
    if (state_ == STATE_CLEARED) {
        symbol_ = boss ? "stagesymbol_boss_clear" : "stagesymbol_clear";
        loadPicture(*this, *loads_, symbol_);
    } else if (state_ == STATE_OPEN) {
        symbol_ = boss ? "stagesymbol_boss" : "stagesymbol_battle";
        if (boss) {
            loadPicture(*this, *loads_, symbol_, 156, 122);
            // The picture needs all four frames the animation names; a shorter strip stays a still
            // image. The repeated last frame makes a pause before the loop starts over.
            if (frameCount(*loads_, symbol_, 156, 122) >= 4)
                addAnimation("start", {0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 12, true).animate("start");
        } else {
            loadPicture(*this, *loads_, symbol_, 130, 124);
            if (frameCount(*loads_, symbol_, 130, 124) >= 6)
                addAnimation("start", {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 12, true).animate("start");
            // This symbol alone has its cleared stars raised by 18; the label canvas below grows
            // by the same amount.
            starLift = -18;
        }
        offset.y = 10;
    } else {
        symbol_ = boss ? "stagesymbol_boss_disabled" : "stagesymbol_disabled";
        loadPicture(*this, *loads_, symbol_);
    }
    // The symbol is centred on the point and its bottom edge lies 40 below it: for point (200,
    // 300) and a 130 by 124 symbol, x is 135, y is 216 and the bottom is 340.
    x = pointX_ - width / 2;
    y = pointY_ - height + LABEL_OFFSET_Y;
    setBasePosition(x, y);
    if (state_ == STATE_LOCKED) {
        disable();
    } else {
        enable();
        setButtonCallback(guard([this] {
            // A manager that has gone away makes the tap do nothing.
            if (const auto manager = manager_.lock())
                manager->selectZone(std::static_pointer_cast<ZoneSprite>(shared_from_this()));
        }));
    }

    label_ = labelOf(prefix_, zonedef->id);
    // The canvas is 10 wider on each side, matching the x - 10 of the label sprite, so both share
    // a centre. With a lift of -18 a 124 high symbol gets a 142 high canvas placed 18 higher, and
    // the bottoms still meet.
    const int labelWidth = int(width) + 20;
    const int labelHeight = int(height - starLift);
    plat::Bitmap canvas(labelWidth, labelHeight, 0);
    UiTextStyle style;
    style.width = labelWidth;
    style.font = CommonUIDesc::numberFontName;
    style.size = 32;
    style.align = plat::TextAlign::CENTER;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto text = UiTextFields::make(style, label_);
    text->setPosition(0, (labelHeight - text->height()) / 2);
    text->drawOnto(canvas);

    const size_t campaigns = zonedef->campaigns ? zonedef->campaigns->size() : 0;
    const auto offsets = starOffsets(campaigns);
    const auto manager = manager_.lock();
    const auto indicators = manager ? manager->getIndicatorGroup() : nullptr;
    const auto emptyStar = loads_->get("stageclear_star0");
    // One slot per campaign, left null for those not cleared, so an index into stars_ is a
    // campaign number.
    stars_.assign(offsets.size(), nullptr);
    emptyStars_ = 0;
    for (size_t c = 0; c < offsets.size(); ++c) {
        const auto [dx, dy] = offsets[c];
        if (UserDataWrapper::wrapper.getZoneClearedNum(zonedef->id, int32_t(c)) > 0) {
            auto star = std::make_shared<zokr::ZoSprite>();
            loadPicture(*star, *loads_, "stageclear_star1", STAR_WIDTH, STAR_HEIGHT);
            if (frameCount(*loads_, "stageclear_star1", STAR_WIDTH, STAR_HEIGHT) >= 6) {
                star->addAnimation("start", {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 20,
                                   true);
                star->animate("start");
            }
            star->x = x + width / 2 - star->width / 2 + dx;
            star->y = y + height - star->height + dy + starLift;
            stars_[c] = star;
            if (indicators)
                indicators->add(star);
            continue;
        }
        // Counted even when the empty star picture is missing and nothing is drawn.
        ++emptyStars_;
        if (emptyStar)
            canvas.copyPixels(*emptyStar, emptyStar->rect(), int(labelWidth / 2.0 - emptyStar->width() / 2.0 + dx),
                              int(labelHeight - emptyStar->height() + dy), true);
    }
    labelInk_ = inkOf(*text, labelWidth, labelHeight, starLift, offsets);
    labelSprite_ = std::make_shared<zokr::ZoSprite>(x - 10, y + starLift);
    labelSprite_->overwrite(canvas);
    if (indicators)
        indicators->add(labelSprite_);
    // Must be set before the pending shift is applied, or addPosition() would only store it again.
    built_ = true;
    if (pendingDx_ != 0 || pendingDy_ != 0) {
        const double dx = pendingDx_;
        const double dy = pendingDy_;
        pendingDx_ = pendingDy_ = 0;
        addPosition(dx, dy);
    }
}

zokr::ZoRect ZoneSprite::labelBounds() const
{
    if (!labelSprite_)
        return {};
    // The ink box is relative to the label sprite, so the result follows the sprite while it
    // glides.
    return {labelSprite_->x + labelInk_.x, labelSprite_->y + labelInk_.y, labelInk_.width, labelInk_.height};
}

void ZoneSprite::addPosition(double dx, double dy)
{
    if (!built_) {
        pendingDx_ += dx;
        pendingDy_ += dy;
        return;
    }
    x += dx;
    y += dy;
    setBasePosition(x, y);
    if (labelSprite_) {
        labelSprite_->x += dx;
        labelSprite_->y += dy;
    }
    for (const auto& star : stars_)
        if (star) {
            star->x += dx;
            star->y += dy;
        }
}

void ZoneSprite::moveWorldMap(double speed, double lowered)
{
    // Not drawn yet: it is placed lowered once its pictures are in.
    if (!built_) {
        pendingDy_ = lowered;
        return;
    }
    // The distance is measured from the current y to the lowered home place, so repeating a call
    // does not add up. With point y 300, height 124 and lowered 50 the target is 266; from 216
    // that is 50 down.
    const double dy = pointY_ - height + LABEL_OFFSET_Y + lowered - y;
    const auto glide = [speed, dy](zokr::ZoEntity& entity) {
        auto path = std::make_shared<zokr::ZoPath>();
        // Path points are centres, hence the half sizes. Symbol, label and stars get the same dy
        // and speed, which keeps them together.
        path->add(entity.x + entity.width / 2, entity.y + dy + entity.height / 2, speed);
        entity.followPath(path);
    };
    setBasePosition(x, y + dy);
    glide(*this);
    if (labelSprite_)
        glide(*labelSprite_);
    for (const auto& star : stars_)
        if (star)
            glide(*star);
}

void ZoneSprite::dispose()
{
    loads_->dispose();
    if (labelSprite_)
        labelSprite_->dispose();
    for (const auto& star : stars_)
        if (star)
            star->dispose();
    ButtonBase::dispose();
}

} // namespace tav
