/*
 * Draws one mission as a row: background, texts, reward frame and, with detail, a claim button or
 * a plate with the state. The constructor starts the picture loads, and the arrival of the reward
 * caption starts the load of the reward's own picture. Once isLoaded() holds, setup() draws the
 * row for the first time. After a claim, updateMission() takes the new step and value, removes the
 * old parts and goes through the drawing and the picture load again. The frame is composed
 * separately from the rest, because its picture can arrive after the row is drawn.
 */
#include "tav/data/GameSetting.h"
#include "tav/menu/MissionListItem.h"

#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/MissionDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/CardCost.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FitToRoom.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/RewardCardFace.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/VisiblePart.h"
#include "tav/ui/ScaledBitmap.h"

#include "platform/bitmap/ColorTransform.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>
#include <optional>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int SIDE_WIDTH = 180;
constexpr int SIDE_HEIGHT = 70;
constexpr int TEXT_X = 150;

// The kinds whose picture request answers; the others show an empty frame.
bool hasPicture(int32_t kind)
{
    switch (kind) {
    case ItemParam::KIND_ROBO:
    case ItemParam::KIND_MONEY:
    case ItemParam::KIND_BATTLE:
    case ItemParam::KIND_STAMINA:
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
    case ItemParam::KIND_GACHA_TICKET:
    case ItemParam::KIND_BOOST_TICKET:
    case ItemParam::KIND_CHALLENGE_CUBE:
        return true;
    }
    return false;
}

constexpr int CARD_GAP = 2;

// One past the lowest row of the caption's letters; 0 for a clear picture.
int inkBottom(const plat::Bitmap& picture)
{
    // Pixels fainter than LETTER_ALPHA don't count, so a soft shadow or clear margin under the
    // letters needn't push the card down.
    const plat::PixelRect ink = visibleRect(picture, LETTER_ALPHA);
    return ink.height > 0 ? ink.y + ink.height : 0;
}

std::shared_ptr<zokr::ZoSprite> spriteOf(const plat::Bitmap& bitmap, double x, double y)
{
    auto sprite = std::make_shared<zokr::ZoSprite>(x, y);
    sprite->load(bitmap);
    return sprite;
}

} // namespace

MissionListItem::MissionListItem(int width, int height, int32_t type, bool detail, int32_t id, int32_t step, int32_t value,
                                 Callback callback)
    : missionId(id)
    , progress(step)
    , width_(width)
    , height_(height)
    , type_(type)
    , detail_(detail)
    , value_(value)
    , callback_(std::move(callback))
    , def_(GameSetting::getMissionDef(id, type))
    , loads_(std::make_shared<UiLoads>())
{
    this->width = width;
    this->height = height;
    reward = def_->reward(progress);
    if (detail_)
        missionState = stateOf(*def_, progress, value_);
    auto& assets = UiPorts::assetSource();
    if (detail_)
        for (const char* name : {"txt_get3", "txt_received", "new_2", "clearstamp"})
            assets.loadLocaleUI(name, loads_->into(name));
    assets.loadLocaleUI("gachaticket_slv_big", loads_->into("gachaticket_slv_big"));
    // The reward picture waits for the caption, whose size decides where a robot's card goes in
    // the frame.
    assets.loadLocaleUI("txt_reward2", loads_->into("txt_reward2", guard([this](const UiLoads::Picture&) { loadRewardPicture(); })));
}

int32_t MissionListItem::stateOf(const MissionDef& def, int32_t progress, int32_t value)
{
    // This must be tested first: -1 lies below an ordinary goal and would otherwise read as a
    // mission still in progress.
    if (value == -1)
        return STATE_ACQUIRED;
    // With a goal of 10, a value of 9 is in progress and 10 is claimable, unless the definition
    // counts this step as complete already.
    if (value >= def.goal(progress))
        return def.isComplete(progress) ? STATE_ACQUIRED : STATE_ACQUIRABLE;
    return STATE_PROGRESSION;
}

std::string MissionListItem::deadlineText(const MissionDef& def, bool publisher)
{
    // A mission without a deadline gives an empty text, and draw() then leaves out the whole line.
    const auto parts = def.deadlineParts();
    if (!parts)
        return "";
    std::string text = GameSetting::getUIText("date.yyyymmddhh.until");
    // The first part replaces "%1", the second "%2" and so on.
    for (size_t i = 0; i < parts->size(); ++i)
        text = GameSetting::replaceFirst(text, "%" + std::to_string(i + 1), (*parts)[i]);
    // Before the server has named its zone there is none to show, rather than an empty "()".
    if (const auto& zone = UserDataWrapper::wrapper.getServerTimeZoneId(); publisher && zone && !zone->empty())
        text = "(" + *zone + ") " + text;
    return text;
}

std::string MissionListItem::amountText(const ItemParam& item, bool* small)
{
    if (small)
        *small = false;
    switch (item.kind) {
    case ItemParam::KIND_MONEY:
    case ItemParam::KIND_STAMINA:
        // For these kinds the amount is in id, not in num: an id of 12000 gives "12,000" in the
        // small size, 9999 still the normal one.
        if (small)
            *small = item.id >= 10000;
        return GameSetting::replaceFirst(GameSetting::getUIText("loginpresent.value.label.money"), "%1",
                                         CommonUIDesc::getNumStringCommas(item.id));
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
        return GameSetting::getUIText("loginpresent.value.label.metal") + std::to_string(item.id);
    default:
        // A single piece gets no amount text.
        return item.num > 1 ? GameSetting::getUIText("loginpresent.value.label.metal") + std::to_string(item.num) : "";
    }
}

void MissionListItem::loadRewardPicture()
{
    rewardPicture_.reset();
    if (!reward || !hasPicture(reward->kind)) {
        // Without detail the frame is left to setup(), so that it is composed just once.
        if (detail_)
            composeRewardFrame();
        return;
    }
    // Counted up before the request, because the answer can come at once, as it does for the
    // built-in picture below. isLoaded() stays false until the count is back at 0.
    ++pendingPicture_;
    auto into = guard([this, wanted = reward](const UiLoads::Picture& picture) {
        --pendingPicture_;
        // updateMission() may have changed the reward since the request. A late answer is still
        // counted off, but its picture is dropped.
        if (wanted != reward)
            return;
        rewardPicture_ = picture;
        if (detail_)
            composeRewardFrame();
    });
    if (reward->kind == ItemParam::KIND_CHARGE_METAL) {
        const auto image = CommonUIDesc::builtIn("magicalstone_big");
        into(image ? UiLoads::Picture(std::make_shared<plat::Bitmap>(image->bitmap)) : UiLoads::Picture());
        return;
    }
    RewardCardFace::requestPicture(*reward, loads_->get("gachaticket_slv_big"), into);
}

void MissionListItem::composeRewardFrame()
{
    const int size = detail_ ? DETAIL_FRAME : SIMPLE_FRAME;
    const uint32_t tint = detail_ && missionState == STATE_PROGRESSION ? PROGRESS_TINT : CLAIM_TINT;
    plat::Bitmap canvas = gc::frame("mat_white", 8, size, size);
    plat::ColorTransform tinted;
    // Each channel of the tint becomes a factor from 0 to 1: 0xFF leaves the channel as it is and
    // 0x80 halves it, so white turns into the tint itself.
    tinted.redMultiplier = ((tint >> 16) & 0xFF) / 255.0;
    tinted.greenMultiplier = ((tint >> 8) & 0xFF) / 255.0;
    tinted.blueMultiplier = (tint & 0xFF) / 255.0;
    canvas.colorTransform(canvas.rect(), tinted);
    rewardPictureShown_ = false;
    std::optional<plat::Bitmap> caption;
    // A wide caption shrinks to the frame's width in proportion: 150 x 30 in a frame of 120
    // becomes 120 x 24. The height is kept at 1 or more, as the whole-number division could give
    // 0.
    if (const auto loaded = loads_->get("txt_reward2"); loaded && !loaded->empty())
        caption = loaded->width() > size ? loaded->scaled(size, std::max(1, loaded->height() * size / loaded->width()))
                                         : *loaded;
    if (rewardPicture_ && !rewardPicture_->empty() && reward) {
        plat::Bitmap picture = *rewardPicture_;
        if (reward->kind == ItemParam::KIND_ROBO) {
            const auto def = GameSetting::getRoboDef(reward->id);
            // The cost is stamped before any scaling, so it shrinks together with the card.
            if (def && !def->isMaterial() && def->cost > 0)
                CardCost::stamp(picture, def->cost, 0xFFFFFFFF, 2, 4);
            if (detail_)
                picture = picture.scaled(int(picture.width() * 0.9), int(picture.height() * 0.9));
        }
        if (picture.width() > size || picture.height() > size) {
            // The longer side is brought to size - 6, which leaves 3 pixels on either side: in a
            // frame of 120, a picture of 200 x 150 is scaled by 114 / 200 = 0.57.
            const double scale = double(size - 6) / std::max(picture.width(), picture.height());
            picture = ScaledBitmap::byFactor(picture, scale);
        }
        double pictureY = (size - picture.height()) / 2.0;
        // A card's cost stands in its upper left corner, where the caption would cover it: the card
        // goes under the caption's letters instead, smaller where the frame leaves it less height.
        if (reward->kind == ItemParam::KIND_ROBO && caption) {
            // In a frame of 120 with letters ending at 24, top is 26 and room 92. A card 110 high
            // shrinks to 92 and starts at 26; one 60 high keeps its size and its centred start at
            // 30.
            const int top = inkBottom(*caption) + CARD_GAP;
            const int room = size - top - CARD_GAP;
            if (room > 0 && picture.height() > room)
                picture = ScaledBitmap::byFactor(picture, double(room) / picture.height());
            pictureY = std::max(pictureY, double(top));
        }
        gc::drawAt(canvas, picture, (size - picture.width()) / 2.0, pictureY);
        rewardPictureBox_ = {int((size - picture.width()) / 2.0), int(pictureY), picture.width(), picture.height()};
        rewardPictureShown_ = true;
    } else if (reward && hasPicture(reward->kind)) {
        Zo::traceLog("MissionListItem RewardIcon Error: " + std::to_string(reward->kind) + ", " + std::to_string(reward->id) + ", "
                     + std::to_string(reward->num));
    }
    if (caption) {
        // Drawn after the picture, so that the caption lies on top of it.
        gc::drawAt(canvas, *caption, 0, 0);
        captionInkBottom_ = inkBottom(*caption);
    }
    amount_ = reward ? amountText(*reward, &amountSmall_) : "";
    if (!amount_.empty()) {
        auto field = gc::text(amountSmall_ ? 22 * SMALL_AMOUNT : 22, size - 6, 0xFFFFFFFF, plat::TextAlign::RIGHT, true,
                              CommonUIDesc::numberFontName);
        gc::place(canvas, *field, amount_, 0, size - field->height() - 2);
    }
    if (frame_) {
        remove(frame_);
        frame_->dispose();
    }
    frame_ = spriteOf(canvas, 10, (height_ - size) / 2.0);
    // Before the first draw the frame is only kept: draw() adds it after the background, which
    // would otherwise cover it.
    if (setUp_)
        add(frame_);
}

bool MissionListItem::isLoaded() const { return loads_->done() && pendingPicture_ == 0 && ZoGroup::isLoaded(); }

void MissionListItem::setup()
{
    // A second call would add all the parts again.
    if (setUp_)
        return;
    if (!detail_)
        composeRewardFrame();
    draw(true);
    setUp_ = true;
}

void MissionListItem::draw(bool firstSetup)
{
    const bool publisher = Zo::isLocaleTovanel();
    const bool progressing = detail_ && missionState == STATE_PROGRESSION;
    plat::Bitmap canvas = gc::frame(progressing ? "btn_stagemode_def" : "btn_stagemode_yellow", 10, width_, height_);
    if (detail_ && !progressing)
        if (const auto stamp = loads_->get("clearstamp"); stamp && !stamp->empty())
            gc::drawAt(canvas, *stamp, width_ - SIDE_WIDTH - stamp->width() - 30, (height_ - stamp->height()) / 2.0, 0.8);
    // Leaves room on the right for the button or plate: a detailed row 936 wide has 936 - 150 -
    // 210 = 576 for its texts.
    const int textWidth = width_ - TEXT_X - (detail_ ? SIDE_WIDTH + 30 : 20);
    title_ = def_->title;
    auto title = gc::text(26, textWidth, 0xFFFFFFFF);
    gc::place(canvas, *title, title_, TEXT_X, 12);
    // The end of the visible title, at most the field's end; the new mark is placed 8 pixels after
    // it.
    titleEnd_ = TEXT_X + std::min<double>(textWidth, title->textWidth());
    description_ = def_->description(progress);
    auto desc = gc::text(20, textWidth, 0xFFFFFFFF);
    desc->setWordWrap(true);
    gc::place(canvas, *desc, description_, TEXT_X, 50);
    deadline_ = detail_ ? deadlineText(*def_, publisher) : "";
    if (!deadline_.empty()) {
        auto deadline = gc::text(17, 320, 0xFFFFFFFF, plat::TextAlign::RIGHT);
        gc::place(canvas, *deadline, deadline_, width_ - SIDE_WIDTH - 30 - 320, height_ - 30);
        if (publisher) {
            auto notice = gc::text(16, 320, NOTICE_COLOR);
            gc::place(canvas, *notice, GameSetting::getUIText("message.timezone.differs"), TEXT_X, height_ - 30);
        }
    }
    canvas_ = spriteOf(canvas, 0, 0);
    add(canvas_);
    if (frame_)
        add(frame_);
    if (!detail_)
        return;

    const double sideX = width_ - SIDE_WIDTH - 16;
    const double sideY = (height_ - SIDE_HEIGHT) / 2.0;
    progressText_.clear();
    if (missionState == STATE_ACQUIRABLE) {
        claim_ = PlateButton::make(loads_->get("txt_get3"), SIDE_WIDTH, SIDE_HEIGHT);
        claim_->x = sideX;
        claim_->y = sideY;
        claim_->setButtonCallback(guard([this] {
            // Tested at the press, not when the button is made, so the list can switch claiming on
            // and off without a redraw.
            if (claimEnabled_ && callback_)
                callback_(*this);
        }));
        add(claim_);
    } else {
        plat::Bitmap plate = gc::frame(missionState == STATE_ACQUIRED ? "btn_mat_down_yellow" : "btn_mat_down", 12, SIDE_WIDTH, SIDE_HEIGHT);
        if (missionState == STATE_ACQUIRED) {
            if (const auto received = loads_->get("txt_received"); received && !received->empty())
                gc::drawAt(plate, *received, (SIDE_WIDTH - received->width()) / 2.0, (SIDE_HEIGHT - received->height()) / 2.0);
        } else {
            progressText_ = std::to_string(value_) + "/" + std::to_string(def_->goal(progress));
            auto text = gc::text(28, SIDE_WIDTH - 10, 0xFFFFFFFF, plat::TextAlign::CENTER, true, CommonUIDesc::numberFontName);
            gc::place(plate, *text, progressText_, 5, (SIDE_HEIGHT - text->height()) / 2.0);
        }
        plate_ = spriteOf(plate, sideX, sideY);
        add(plate_);
    }
    if (const auto mark = loads_->get("new_2"); mark && !mark->empty()) {
        const plat::Bitmap small = mark->height() > 30 ? FitToRoom::toHeight(*mark, 30) : *mark;
        newMark_ = spriteOf(small, titleEnd_ + 8, 10);
        // Hidden on a redraw; updateMission() sets it again as its last step.
        newMark_->visible = newShown_ && firstSetup;
        add(newMark_);
    }
    // A mission already received when the row is first drawn gets a grey background and a dark
    // layer, 0x99 or 60 percent black, over its parts. One completed by a claim while the dialog
    // is open is redrawn without this.
    if (firstSetup && missionState == STATE_ACQUIRED) {
        plat::Bitmap shade(width_, height_, 0x99000000);
        overlay_ = spriteOf(shade, 0, 0);
        add(overlay_);
        remove(canvas_);
        canvas_->dispose();
        canvas.applyFilter(plat::BitmapFilter(CommonUIDesc::COLORMATRIX_GRAYSCALE));
        canvas_ = spriteOf(canvas, 0, 0);
        add(canvas_, true, true, 0);
    }
}

void MissionListItem::setClaimEnabled(bool enabled) { claimEnabled_ = enabled; }

void MissionListItem::setVisibleNewIcon(bool visible)
{
    // Remembered even before the mark exists, as draw() reads it when it makes the mark.
    newShown_ = visible;
    if (newMark_)
        newMark_->visible = visible;
}

void MissionListItem::clearParts()
{
    if (claim_) {
        remove(claim_);
        claim_->dispose();
        claim_.reset();
    }
    for (auto* part : {&plate_, &newMark_, &frame_, &canvas_})
        if (*part) {
            remove(*part);
            (*part)->dispose();
            // The empty pointer matters for frame_: draw() adds the frame if there is one, and
            // must not put back the disposed one.
            part->reset();
        }
}

void MissionListItem::updateMission(int32_t step, int32_t value)
{
    // The state and reward below are worked out from the new step and value, so these are set
    // first.
    progress = step;
    value_ = value;
    missionState = stateOf(*def_, progress, value_);
    reward = def_->reward(progress);
    // Must come before draw(), which overwrites the pointers and would leave the old sprites in
    // the group.
    clearParts();
    newShown_ = missionState != STATE_ACQUIRED;
    draw(false);
    // Comes after draw(), so that the new frame, whenever it is composed, is added above the new
    // background. Until then the row has no frame.
    loadRewardPicture();
    setVisibleNewIcon(newShown_);
}

void MissionListItem::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
