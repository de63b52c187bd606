/*
 * Draws a ranking row into a canvas and shows that canvas as the sprite's picture. The constructor
 * and reload() request pictures, counted in loadCountdown, and setup() or refresh() composes the
 * row from whatever has arrived. Texts go through stamps that keep their rendered picture, so a
 * redraw after a reload renders only what differs. A reload by itself leaves the visible picture
 * alone until the next setup() or refresh().
 */
#include "tav/lobby/RankingListItem.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/UserData.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FitToRoom.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/render/ZoEmbeddedImage.h"

#include "platform/bitmap/Matrix2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tav {

namespace dc = panelcanvas;

namespace {

std::shared_ptr<plat::TextField> numberField(double size, double width, uint32_t color, plat::TextAlign align)
{
    return dc::text(size, width, color, align, false, CommonUIDesc::numberFontName);
}

int32_t ownUid() { return UserDataWrapper::data ? UserDataWrapper::data->uid : 0; }

// The rank mark stands on the rank number's line; taller, it would reach into the name below.
constexpr int RANK_ICON_HEIGHT = 26;

} // namespace

RankingListItem::RankingListItem(int w, int h, int32_t place, std::shared_ptr<RankingRecord> shown)
    : ZoSprite(0, 0)
    , rivalPlace(place)
    , record(std::move(shown))
    , rowWidth_(w)
    , rowHeight_(h)
{
    width = w;
    height = h;
    // Counted before the request, because the answer may come during the call itself.
    ++loadCountdown;
    UiPorts::assetSource().loadUI("dotline", guard([this](const UiAssets::Picture& picture) {
        dotline_ = picture;
        --loadCountdown;
    }));
    loadIcon();
}

// Only the icon is requested again; the dotted line is the same for any record.
void RankingListItem::reload(int32_t place, std::shared_ptr<RankingRecord> shown)
{
    rivalPlace = place;
    record = std::move(shown);
    loadIcon();
}

// Each call takes a new generation number, which its callback compares on arrival. With two quick
// reloads the answer for generation 2 is dropped once generation_ is 3, and only the answer for 3
// lowers the countdown. The row thus counts at most one pending icon, however many requests are
// under way.
void RankingListItem::loadIcon()
{
    const int32_t generation = ++generation_;
    const int32_t leader = record ? RankingRecord::leaderRoboIdOf(record->param) : 0;
    // An icon still pending for the record before no longer counts.
    if (!iconPending_)
        ++loadCountdown;
    iconPending_ = true;
    // A leader the settings do not know answers with nothing at once: the row loads without an icon.
    UiPorts::assetSource().loadRoboIcon(leader, guard([this, generation](const UiAssets::Picture& picture) {
        if (generation != generation_)
            return;
        iconPending_ = false;
        --loadCountdown;
        // With no picture the old icon is replaced by a transparent one, so a reused row does not
        // show the previous leader.
        if (!picture || picture->empty()) {
            iconSource_.reset();
            hasIcon_ = false;
            roboIcon_ = plat::Bitmap(ICON_WIDTH, ICON_HEIGHT, 0);
            return;
        }
        // hasIcon_ is checked too, since a row without an icon has nothing composed to keep.
        if (hasIcon_ && picture == iconSource_)
            return;
        iconSource_ = picture;
        roboIcon_ = plat::Bitmap(ICON_WIDTH, ICON_HEIGHT, ICON_PLATE_COLOR);
        // Centred on the plate: a picture 80 wide starts at 4, and one wider than 88 gets a
        // negative offset and loses both sides equally.
        dc::drawAt(roboIcon_, *picture, (ICON_WIDTH - picture->width()) / 2.0, (ICON_HEIGHT - picture->height()) / 2.0);
        hasIcon_ = true;
    }));
}

// The place callback runs after the text is set, because it may need the laid-out height. The
// position is rounded to whole pixels and kept with the picture. Drawing happens on each call,
// changed or not, since refresh() has cleared the canvas.
template <class Place> void RankingListItem::stampText(Stamp& stamp, const std::string& text, Place place)
{
    if (!stamp.rendered || stamp.text != text) {
        UiTextFields::setText(*stamp.field, text);
        const auto [x, y] = place(*stamp.field);
        stamp.field->setPosition(std::round(x), std::round(y));
        stamp.picture = stamp.field->render();
        stamp.x = stamp.field->x();
        stamp.y = stamp.field->y();
        stamp.text = text;
        stamp.rendered = true;
    }
    canvas_.draw(stamp.picture, plat::Matrix2D::translation(stamp.x, stamp.y));
}

void RankingListItem::setup()
{
    // A fresh, transparent canvas of the row's size; the one drawn before is reused when it fits.
    if (canvas_.width() != rowWidth_ || canvas_.height() != rowHeight_)
        canvas_ = plat::Bitmap(rowWidth_, rowHeight_, 0);
    refresh();
}

void RankingListItem::refresh()
{
    // Repeated from setup() because refresh() can also be called directly.
    if (canvas_.width() != rowWidth_ || canvas_.height() != rowHeight_)
        canvas_ = plat::Bitmap(rowWidth_, rowHeight_, 0);
    // The canvas is reused and still holds the last drawing, and the texts are drawn over it with
    // transparency.
    canvas_.fillRect(canvas_.rect(), 0);
    const int32_t param = record ? record->param : 0;

    // These three fields are made together on the first draw, so testing one covers all; the
    // name's field depends on its colour and is handled below.
    if (!place_.field) {
        place_.field = numberField(26, PLACE_WIDTH, TEXT_COLOR, plat::TextAlign::CENTER);
        rank_.field = numberField(20, 80, TEXT_COLOR, plat::TextAlign::LEFT);
        point_.field = numberField(26, POINT_WIDTH, TEXT_COLOR, plat::TextAlign::CENTER);
    }
    const int h = rowHeight_;
    stampText(place_, std::to_string(rivalPlace),
              [h](const plat::TextField& field) { return std::pair(0.0, (h - field.textHeight()) / 2.0); });

    dc::drawAt(canvas_, roboIcon_, ICON_X, 0);

    const auto rankIcon = CommonUIDesc::builtIn("ico_rank_small");
    double rankRight = RANK_X;
    if (rankIcon && !rankIcon->bitmap.empty()) {
        const plat::Bitmap& mark = rankIcon->bitmap;
        // A taller mark is shrunk to the limit, a smaller one keeps its size.
        const plat::Bitmap fitted = mark.height() > RANK_ICON_HEIGHT ? FitToRoom::toHeight(mark, RANK_ICON_HEIGHT) : mark;
        dc::drawAt(canvas_, fitted, RANK_X, 0);
        // With a mark 26 wide the right edge is 250 and the rank number starts at 251; without a
        // mark it starts at 225.
        rankRight += fitted.width();
    }
    // The rank's left edge follows the rank icon, which a later load may change.
    if (rank_.rendered && rank_.x != std::round(rankRight + 1))
        rank_.rendered = false;
    stampText(rank_, std::to_string(RankingRecord::rankOf(param)),
              [rankRight](const plat::TextField&) { return std::pair(rankRight + 1, 0.0); });

    const bool own = record && record->uid == ownUid();
    drawnNameColor_ = own ? OWN_NAME_COLOR : NAME_COLOR;
    // The colour is given when the field is made, so a pooled row passing between the player's own
    // record and another's needs a new field. Clearing rendered forces a new picture even when the
    // name is the same.
    if (!name_.field || nameFieldColor_ != drawnNameColor_) {
        name_.field = dc::text(27, NAME_WIDTH, drawnNameColor_, plat::TextAlign::LEFT, true, CommonUIDesc::gothicFontName);
        name_.rendered = false;
        nameFieldColor_ = drawnNameColor_;
    }
    // The name stands on the row's lower part, its text ending 4 px above the bottom edge.
    stampText(name_, record ? record->playerName : "",
              [h](const plat::TextField& field) { return std::pair(double(NAME_X), h - 4 - field.textHeight()); });

    const int w = rowWidth_;
    stampText(point_, CommonUIDesc::getNumStringCommas(record ? record->point : 0),
              [w, h](const plat::TextField& field) { return std::pair(double(w - POINT_WIDTH), (h - field.textHeight()) / 2.0); });

    if (dotline_ && !dotline_->empty()) {
        // Scaled once and kept, as the row's width does not change after construction; at least 1
        // px high.
        if (line_.empty())
            line_ = dotline_->scaled(rowWidth_, std::max(1, dotline_->height()));
        dc::drawAt(canvas_, line_, 0, rowHeight_ - line_.height());
    }
    // Records what was drawn, which can differ from rivalPlace and hasIcon_ after a later reload.
    drawnPlace_ = rivalPlace;
    drawnIcon_ = hasIcon_;
    overwrite(canvas_);
}

void RankingListItem::dispose() { ZoSprite::dispose(); }

} // namespace tav
