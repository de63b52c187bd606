/*
 * Shows one reward as a single flat bitmap. The constructor starts the loads: the acquired mark,
 * the label for the type and the reward's picture, which for the silver ticket comes from the
 * locale pictures. setup() paints everything in one pass from back to front and puts the result
 * into the sprite, so it has to follow isLoaded(). Nothing repaints later: a best value that rises
 * afterwards shows only after another setup().
 */
#include "tav/lobby/ChainVictoryRewardItem.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/CardCost.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/RewardCardFace.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

namespace dc = panelcanvas;

namespace {

constexpr const char* ACQUIRED = "txt_acquired2";
constexpr const char* LABEL = "label";
constexpr const char* SILVER_TICKET = "gachaticket_slv_big";
// A robo of this parameter type is no fighter: its card shows no cost.
constexpr int32_t PARAM_TYPE_NO_COST = 10;

// Only the shape of the white frame is used: each pixel keeps the frame's alpha, scaled by the
// given factor, and takes the one colour. At 0.5 a solid pixel goes from 255 to 127, and the
// rounded edge fades in proportion.
plat::Bitmap tinted(int w, int h, uint32_t rgb, double alpha)
{
    plat::Bitmap square = dc::frame("mat_white", 7, w, h);
    plat::Bitmap tint(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = square.getPixel32(x, y) >> 24;
            tint.setPixel32(x, y, (uint32_t(a * alpha) << 24) | (rgb & 0xFFFFFF));
        }
    return tint;
}

} // namespace

ChainVictoryRewardItem::ChainVictoryRewardItem(int type, int w, int h, std::shared_ptr<LeagueWinsRewardDef> reward)
    : ZoSprite(0, 0)
    , type_(type)
    , reward_(std::move(reward))
    , loads_(std::make_shared<UiLoads>())
{
    width = w;
    height = h;
    auto& assets = UiPorts::assetSource();
    assets.loadLocaleUI(ACQUIRED, loads_->into(ACQUIRED));
    if (type_ == TYPE_POINT)
        assets.loadLocaleUI("txt_pointbonus", loads_->into(LABEL));
    else
        assets.loadLocaleUI("mat_winchainbonus", loads_->into(LABEL));
    const auto item = reward_ ? reward_->item : nullptr;
    if (!item)
        return;
    // Counted up before any request goes out, so isLoaded() cannot turn true while the ticket
    // picture that the request needs is still on its way.
    ++itemPending_;
    auto request = guard([this, item](const std::shared_ptr<const plat::Bitmap>&) {
        RewardCardFace::requestPicture(*item, loads_->get(SILVER_TICKET),
                                       guard([this](const RewardCardFace::Picture& picture) { itemPicture_ = picture; }));
        --itemPending_;
    });
    // The silver ticket is a locale picture; every other kind asks for its own.
    if (item->kind == ItemParam::KIND_GACHA_TICKET && item->id == ItemParam::GACHA_TICKET_ID_FREE)
        assets.loadLocaleUI(SILVER_TICKET, loads_->into(SILVER_TICKET, request));
    else
        request(nullptr);
}

bool ChainVictoryRewardItem::isAcquired(int type, const LeagueWinsRewardDef& reward)
{
    const auto& user = UserDataWrapper::wrapper;
    const int32_t best = type == TYPE_POINT ? user.getMaxLeaguePoint() : user.getMaxLeagueSeriesVictories();
    // Reaching the threshold exactly is enough: a best of 10 acquires the reward for 10. The
    // player's maximum counts, so a streak that has since ended takes no mark away.
    return best >= reward.wins;
}

bool ChainVictoryRewardItem::isLoaded() const { return loads_->done() && itemPending_ == 0; }

void ChainVictoryRewardItem::setup()
{
    const int w = int(width);
    const int h = int(height);
    plat::Bitmap canvas(w, h, 0);
    dc::drawAt(canvas, dc::frame("btn_stagemode_def", 7, w, h), 0, 0);
    // At 496 by 140 the square of 120 starts at 364 across and 10 down.
    const double squareX = w - 12 - SQUARE;
    const double squareY = (h - SQUARE) / 2.0;
    dc::drawAt(canvas, tinted(SQUARE, SQUARE, 0x99CCCC, 1), squareX, squareY);
    if (const auto label = loads_->get(LABEL))
        dc::drawAt(canvas, *label, 2, 10);

    const auto item = reward_ ? reward_->item : nullptr;
    plat::Bitmap picture;
    if (itemPicture_ && !itemPicture_->empty()) {
        picture = *itemPicture_;
        if (item && item->kind == ItemParam::KIND_ROBO) {
            const auto def = GameSetting::getRoboDef(item->id);
            if (def && def->paramType != PARAM_TYPE_NO_COST)
                CardCost::stamp(picture, def->cost);
        }
    }
    // Centred in height only; across, the picture ends 22 px before the right edge, so one 100 px
    // wide starts at 374.
    const auto centred = [&](const plat::Bitmap& shown) {
        dc::drawAt(canvas, shown, w - 22 - shown.width(), (h - shown.height()) / 2.0);
    };
    if (!picture.empty())
        centred(picture);

    acquired_ = reward_ && isAcquired(type_, *reward_);
    if (acquired_) {
        // Painted after the picture, so the half-clear yellow tints the reward too, and the mark
        // then lies on top of both.
        dc::drawAt(canvas, tinted(SQUARE, SQUARE, 0xFFEA00, 0.5), squareX, squareY);
        if (const auto mark = loads_->get(ACQUIRED))
            centred(*mark);
    }

    // A row without a reward shows the threshold 0 and an empty name.
    thresholdText_ = CommonUIDesc::getNumStringCommas(reward_ ? reward_->wins : 0);
    UiTextStyle number;
    number.width = thresholdWidth(type_);
    number.font = CommonUIDesc::numberFontName;
    number.size = 30;
    number.color = TEXT_COLOR;
    number.align = plat::TextAlign::RIGHT;
    number.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    auto threshold = UiTextFields::make(number);
    dc::place(canvas, *threshold, thresholdText_, 2, 12);

    nameText_ = item ? GameSetting::getItemName(*item) : "";
    auto name = dc::text(30, 280, TEXT_COLOR, plat::TextAlign::LEFT, true, CommonUIDesc::gothicFontName);
    dc::place(canvas, *name, nameText_, 75, 54);
    overwrite(canvas);
}

void ChainVictoryRewardItem::dispose()
{
    loads_->dispose();
    ZoSprite::dispose();
}

} // namespace tav
