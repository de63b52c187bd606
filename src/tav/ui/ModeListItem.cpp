/*
 * Composes one campaign row into a single picture that is larger than its tap area. The
 * constructor requests the caption pictures, setup works out the texts, prize and lock state, and
 * reflesh draws everything from those stored values. reflesh runs on each selection change and
 * again when the prize icon is delivered, so it must cope with parts that are still absent. Later
 * drawing steps cover earlier ones.
 */
#include "tav/ui/ModeListItem.h"

#include "tav/common/CountryDesc.h"
#include "tav/data/EventDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ItemIconSprite.h"
#include "tav/ui/RewardIcon.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"

namespace tav {

namespace {

constexpr int PICTURE_WIDTH = ModeListItem::FACE_WIDTH + ModeListItem::OVER_LEFT + ModeListItem::OVER_RIGHT;
constexpr int PICTURE_HEIGHT = ModeListItem::FACE_HEIGHT + ModeListItem::OVER_TOP;
constexpr double PRIZE_AMOUNT_Y = 28;

// Pads 5 to "05"; a number of three digits keeps them all.
std::string twoDigits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::shared_ptr<plat::TextField> field(const std::string& font, double size, double width, uint32_t color,
                                       plat::TextAlign align = plat::TextAlign::LEFT)
{
    UiTextStyle style;
    style.width = width;
    style.font = font;
    style.size = size;
    style.color = color;
    style.align = align;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return UiTextFields::make(style);
}

} // namespace

ModeListItem::ModeListItem(int32_t index, int32_t cleared, std::shared_ptr<CampaignDef> def, std::shared_ptr<ZoneDef> z)
    : idx(index)
    , clearNum(cleared)
    , campaign(std::move(def))
    , zone(std::move(z))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    const int32_t type = campaign ? campaign->type : 0;
    // Both captions are requested up front because reflesh switches between them without loading.
    assets.loadLocaleUI(captionOf(type, false), loads_->into(captionOf(type, false)));
    assets.loadLocaleUI(captionOf(type, true), loads_->into(captionOf(type, true)));
    assets.loadLocaleUI("txt_acquired", loads_->into("txt_acquired"));
    // Settled once here, so the tag's picture is requested only when reflesh will want it.
    eventTag_ = zone && EventDataWrapper::hasEventEventRewardItem(*zone, idx);
    if (eventTag_)
        assets.loadLocaleUI("txt_onlynow", loads_->into("txt_onlynow"));
}

std::string ModeListItem::captionOf(int32_t type, bool selected)
{
    // Type 0, type 3 and any unlisted value share the normal caption.
    const char* mode = type == 1 ? "hard" : type == 2 ? "timeattack" : type == 4 ? "exchallenge" : "normal";
    return std::string("txt_stagemode_") + mode + (selected ? "_sel" : "_def");
}

std::string ModeListItem::timeText(int32_t t)
{
    // 95 gives "01 : 35 . 00". Minutes are not carried into hours, so 3600 gives "60 : 00 . 00",
    // and the last two digits are fixed.
    return twoDigits(t / 60) + " : " + twoDigits(t % 60) + " . 00";
}

std::string ModeListItem::rateText(int32_t rate)
{
    // The rate is in percent and the second decimal is cut, not rounded: 175 gives "x1.7".
    return "x" + std::to_string(rate / 100) + "." + std::to_string((rate % 100) / 10);
}

bool ModeListItem::isLoaded() const { return loads_->done(); }

void ModeListItem::setup()
{
    width = FACE_WIDTH;
    height = FACE_HEIGHT;
    if (campaign && campaign->type == 2)
        time_ = timeText(campaign->timelimit);
    // The event bonus counts only for a campaign without ranks.
    const int32_t eventBonus = zone && campaign && !campaign->ranks ? EventDataWrapper::getEventRewardBonus(*zone, idx) : 0;
    const int32_t bonus = campaign ? campaign->rewardBonus : 0;
    // With both bonuses 0 the rate stays empty and reflesh leaves out the labels too. A bonus of
    // 50 and an event bonus of 20 add up to 170, shown as "x1.7" in the event colour.
    if (bonus != 0 || eventBonus != 0) {
        rate_ = rateText(100 + bonus + eventBonus);
        rateColor_ = eventBonus != 0 ? EVENT_RATE_COLOR : RATE_COLOR;
    }
    if (campaign)
        if (const auto prizes = GameSetting::getSpecialRewardFromIndex(*campaign, 0); prizes && !prizes->empty())
            prize_ = prizes->front();
    // ModeListGroup reads this flag after setup to decide whether the row takes taps and may be
    // selected.
    tappable_ = zone && campaign && UserDataWrapper::wrapper.enableChallengeCampaign(*zone, idx) && !campaign->disable;
    color(tappable_ ? 0xFFFFFFFF : LOCKED_COLOR);
    if (prize_) {
        ItemIconSprite::create(0, 0, *prize_, guard([this](const std::shared_ptr<ItemIconSprite>& icon) {
            // The icon may be delivered after dispose, when the row must not be drawn again.
            if (loads_->disposed())
                return;
            prizeIcon_ = icon->bitmap();
            // Higher than on a reward cell: the row's picture ends with its face, which would cut
            // the amount's lower edge and glow.
            prizeAmount_ = RewardIcon::printAmount(prizeIcon_, *prize_, PRIZE_AMOUNT_Y);
            // Uses the stored selection, since the list may have changed it between the request
            // and the delivery.
            reflesh(selected_);
        }));
    }
}

void ModeListItem::reflesh(bool selected)
{
    selected_ = selected;
    // Starts from an empty picture each time, so nothing of the previous selection state remains.
    plat::Bitmap picture(PICTURE_WIDTH, PICTURE_HEIGHT, 0);
    plat::Bitmap back = ScaledBitmap::createScale9GridBitmapData(selected ? "btn_stagemode_sel" : "btn_stagemode_def",
                                                                 15, 15, 2, 2, FACE_WIDTH, FACE_HEIGHT);
    // A result of another width means the button picture could not be used; a flat colour then
    // stands in, so the row keeps its size.
    if (back.width() != FACE_WIDTH)
        back = plat::Bitmap(FACE_WIDTH, FACE_HEIGHT, selected ? 0xFFFFB030 : 0xFF3080A0);
    picture.copyPixels(back, back.rect(), OVER_LEFT, OVER_TOP, true);
    if (selected)
        if (const auto check = CommonUIDesc::builtIn("check"))
            picture.copyPixels(check->bitmap, check->bitmap.rect(), 0, OVER_TOP, true);
    const int32_t type = campaign ? campaign->type : 0;
    if (const auto caption = loads_->get(captionOf(type, selected)))
        picture.copyPixels(*caption, caption->rect(), OVER_LEFT + 30, OVER_TOP + (FACE_HEIGHT - caption->height()) / 2, true);
    if (!time_.empty()) {
        const std::string& locale = zokr::Zo::getLocale();
        // The time starts further right in the two locales named here.
        const double left = locale == CountryDesc::PT ? 210 : locale == CountryDesc::ID ? 220 : 174;
        auto timeField = field(CommonUIDesc::titleFontName, 20, 160, 0xFFFFFF);
        UiTextFields::setText(*timeField, time_);
        timeField->setPosition(OVER_LEFT + left, OVER_TOP + 20);
        timeField->drawOnto(picture);
    }
    // The prize column is reserved even without a prize, so the rate texts keep the same place on
    // every row.
    const double prizeX = OVER_LEFT + FACE_WIDTH - 100;
    if (!rate_.empty()) {
        // French changes the font of the labels only; the rate itself keeps the headline font.
        const bool french = zokr::Zo::getLocale() == CountryDesc::FR;
        const std::string& labelFont = french ? CommonUIDesc::gothicFontName : CommonUIDesc::headlineFontName;
        const auto& texts = UiPorts::textSource();
        auto labels = field(labelFont, 14, 180, RATE_COLOR, plat::TextAlign::RIGHT);
        UiTextFields::setText(*labels, texts.getUIText("start.zone.mode.rate.label.coin")
                                           + texts.getUIText("start.zone.mode.rate.label.and")
                                           + texts.getUIText("start.zone.mode.rate.label.exp"));
        // The field is 180 px wide and right-aligned, so its text ends 10 px left of the prize
        // column.
        labels->setPosition(prizeX - 190, OVER_TOP + 6);
        labels->drawOnto(picture);
        auto rateField = field(CommonUIDesc::headlineFontName, 18, 180, rateColor_, plat::TextAlign::RIGHT);
        UiTextFields::setText(*rateField, rate_);
        rateField->setPosition(prizeX - 190, OVER_TOP + 30);
        rateField->drawOnto(picture);
    }
    // The width stays 0 until an icon has been delivered, and the taken mark waits for it as well.
    if (prizeIcon_.width() > 0) {
        // Within the face's height: the list clips its rows to its box, and the first row lies only
        // 5 px below the box's top, so an icon standing out above the face lost its top.
        const int prizeY = OVER_TOP + (FACE_HEIGHT - ItemIconSprite::HEIGHT) / 2;
        picture.copyPixels(prizeIcon_, prizeIcon_.rect(), int(prizeX), prizeY, true);
        if (clearNum > 0) {
            // The box has the icon's size and is tinted to suit the selected or plain face; it is
            // drawn even when its caption is absent.
            plat::Bitmap mark(ItemIconSprite::WIDTH, ItemIconSprite::HEIGHT, selected ? ACQUIRED_SELECTED : ACQUIRED_PLAIN);
            // The words run along the box's head, a little smaller: across its middle they hid
            // the prize they mark, and along its foot they covered the amount or the stars the
            // icon writes there; the tinted box already says it was taken.
            if (const auto acquired = loads_->get("txt_acquired"); acquired && !acquired->empty())
                UiCanvas::stamp(mark, ScaledBitmap::byFactor(*acquired, 0.75),
                                LayoutManager::CENTER_TOP);
            picture.copyPixels(mark, mark.rect(), int(prizeX), prizeY, true);
        }
    }
    // Drawn last and flush with the picture's top right corner, so it lies over the prize and
    // reaches above the face.
    if (eventTag_)
        if (const auto tag = loads_->get("txt_onlynow"))
            picture.copyPixels(*tag, tag->rect(), PICTURE_WIDTH - tag->width(), 0, true);
    overwrite(picture);
    // The picture reaches beyond the face; the tap area stays the face.
    bounds(FACE_WIDTH, FACE_HEIGHT, OVER_LEFT, OVER_TOP);
}

void ModeListItem::dispose()
{
    // The prize callback tests this object's disposed state, so a late icon is dropped from here
    // on.
    loads_->dispose();
    ZoExtendedSprite::dispose();
}

} // namespace tav
