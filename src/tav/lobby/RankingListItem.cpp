#include "tav/lobby/RankingListItem.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/UserData.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/render/ZoEmbeddedImage.h"

#include <algorithm>

namespace tav {

namespace dc = panelcanvas;

namespace {

std::shared_ptr<plat::TextField> numberField(double size, double width, uint32_t color, plat::TextAlign align)
{
    return dc::text(size, width, color, align, false, CommonUIDesc::numberFontName);
}

int32_t ownUid() { return UserDataWrapper::data ? UserDataWrapper::data->uid : 0; }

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
    ++loadCountdown;
    UiPorts::assetSource().loadUI("dotline", guard([this](const UiAssets::Picture& picture) {
        dotline_ = picture;
        --loadCountdown;
    }));
    loadIcon();
}

void RankingListItem::reload(int32_t place, std::shared_ptr<RankingRecord> shown)
{
    rivalPlace = place;
    record = std::move(shown);
    loadIcon();
}

void RankingListItem::loadIcon()
{
    const int32_t generation = ++generation_;
    hasIcon_ = false;
    roboIcon_ = plat::Bitmap(ICON_WIDTH, ICON_HEIGHT, 0);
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
        if (!picture || picture->empty())
            return;
        roboIcon_ = plat::Bitmap(ICON_WIDTH, ICON_HEIGHT, ICON_PLATE_COLOR);
        dc::drawAt(roboIcon_, *picture, (ICON_WIDTH - picture->width()) / 2.0, (ICON_HEIGHT - picture->height()) / 2.0);
        hasIcon_ = true;
    }));
}

void RankingListItem::setup()
{
    canvas_ = plat::Bitmap(rowWidth_, rowHeight_, 0);
    refresh();
}

void RankingListItem::refresh()
{
    if (canvas_.width() != rowWidth_)
        canvas_ = plat::Bitmap(rowWidth_, rowHeight_, 0);
    canvas_.fillRect(canvas_.rect(), 0);
    const int32_t param = record ? record->param : 0;

    auto place = numberField(26, PLACE_WIDTH, TEXT_COLOR, plat::TextAlign::CENTER);
    UiTextFields::setText(*place, std::to_string(rivalPlace));
    dc::place(canvas_, *place, std::to_string(rivalPlace), 0, (rowHeight_ - place->textHeight()) / 2.0);

    dc::drawAt(canvas_, roboIcon_, ICON_X, 0);

    const auto rankIcon = CommonUIDesc::builtIn("ico_rank_small");
    double rankRight = RANK_X;
    if (rankIcon && !rankIcon->bitmap.empty()) {
        dc::drawAt(canvas_, rankIcon->bitmap, RANK_X, 0);
        rankRight += rankIcon->bitmap.width();
    }
    const std::string rank = std::to_string(RankingRecord::rankOf(param));
    auto rankText = numberField(20, 80, TEXT_COLOR, plat::TextAlign::LEFT);
    UiTextFields::setText(*rankText, rank);
    dc::place(canvas_, *rankText, rank, rankRight + 1, 0);

    const bool own = record && record->uid == ownUid();
    drawnNameColor_ = own ? OWN_NAME_COLOR : NAME_COLOR;
    auto name = dc::text(27, NAME_WIDTH, drawnNameColor_, plat::TextAlign::LEFT, true, CommonUIDesc::gothicFontName);
    const std::string playerName = record ? record->playerName : "";
    UiTextFields::setText(*name, playerName);
    dc::place(canvas_, *name, playerName, NAME_X, rowHeight_ - 4 - name->textHeight());

    const std::string points = CommonUIDesc::getNumStringCommas(record ? record->point : 0);
    auto point = numberField(26, POINT_WIDTH, TEXT_COLOR, plat::TextAlign::CENTER);
    UiTextFields::setText(*point, points);
    dc::place(canvas_, *point, points, rowWidth_ - POINT_WIDTH, (rowHeight_ - point->textHeight()) / 2.0);

    if (dotline_ && !dotline_->empty()) {
        const plat::Bitmap line = dotline_->scaled(rowWidth_, std::max(1, dotline_->height()));
        dc::drawAt(canvas_, line, 0, rowHeight_ - line.height());
    }
    drawnPlace_ = rivalPlace;
    drawnIcon_ = hasIcon_;
    overwrite(canvas_);
}

void RankingListItem::dispose() { ZoSprite::dispose(); }

} // namespace tav
