/*
 * Plays the item step as a row of timed steps on a screen owned elsewhere. The constructor
 * requests the pictures; run() lays the veil and schedules addItem() per item, each fall ends in
 * landed(), the last card's flash leads to showBand(), and the band's arrival to showBandText(),
 * which calls the caller back. slideOut() moves away what has been made by then and counts the
 * motions until the last has ended. Cards, faces, lights, boxes and excess labels are parallel
 * vectors under the item's index, with null where an item has no box or label.
 */
#include "tav/battle/result/RewardItemStrip.h"

#include "tav/battle/result/ResultFormats.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonRewardDialog.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/RewardCardFace.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBlendMode.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

constexpr const char* CARD_LIGHT = "card_light";
constexpr const char* CAPTION = "txt_get";
constexpr const char* SILVER_TICKET = "gachaticket_slv_big";
constexpr const char* BOX = "ico_treasurebox2";

} // namespace

RewardItemStrip::RewardItemStrip(ResultPhaseChain& chain, Items items,
    std::optional<std::vector<int32_t>> isExcessFlags, int32_t normalItemCount, Look look)
    : chain_(chain)
    , items_(std::move(items))
    , isExcessFlags_(std::move(isExcessFlags))
    , normalItemCount_(normalItemCount)
    , look_(look)
    , loads_(std::make_shared<UiLoads>())
{
    UiAssets& assets = UiPorts::assetSource();
    assets.loadUI(CARD_LIGHT, loads_->into(CARD_LIGHT));
    assets.loadLocaleUI(CAPTION, loads_->into(CAPTION));
    assets.loadLocaleUI(SILVER_TICKET, loads_->into(SILVER_TICKET));
}

RewardItemStrip::Items RewardItemStrip::present(const std::optional<std::vector<std::shared_ptr<ItemParam>>>& items)
{
    // addItem() and names() dereference every entry unchecked, so null items are dropped here; an
    // absent list gives an empty one.
    Items out;
    if (items)
        for (const auto& item : *items)
            if (item)
                out.push_back(item);
    return out;
}

bool RewardItemStrip::isLoaded() const
{
    // addItem() and showBandText() read the pictures from loads_ when they run, so run() belongs
    // after this has turned true.
    return loads_->done();
}

bool RewardItemStrip::isExcess(size_t i) const
{
    // Only a flag of exactly 1 marks an item; without a list, or past the end of a short one, an
    // item is not excess: flags {0, 1} for three items mark item 1 alone.
    return isExcessFlags_ && i < isExcessFlags_->size() && (*isExcessFlags_)[i] == 1;
}

double RewardItemStrip::cardCentreX(size_t i, size_t n)
{
    // Counted in double, since n - 1 on size_t would wrap for n = 0 and halving it would drop the
    // fraction: two cards stand 65 left and 65 right of the middle, three at -130, 0 and +130.
    return Zo::width / 2.0 + CARD_STEP * (double(i) - (double(n) - 1) / 2.0);
}

std::string RewardItemStrip::names() const
{
    std::vector<std::string> parts;
    for (const auto& item : items_)
        parts.push_back(GameSetting::getItemName(*item));
    return ResultFormats::joined(parts);
}

void RewardItemStrip::addVeil(zokr::ZoGroup& screen)
{
    // A screen may darken itself before run(); its veil then stays, instead of a second one making
    // the screen darker still.
    if (veil_)
        return;
    ForeDrawingLayer fore;
    veil_ = std::make_shared<zokr::ZoSprite>(0, 0);
    veil_->load(plat::Bitmap(int(Zo::width), int(Zo::height), VEIL_COLOR));
    screen.add(veil_);
}

void RewardItemStrip::run(zokr::ZoGroup& screen, std::string note, std::function<void()> named)
{
    // Held weakly, so that the strip does not keep the screen alive; later steps lock it and do
    // nothing once it is gone. shared_from_this() needs a screen owned by a shared_ptr.
    screen_ = std::static_pointer_cast<zokr::ZoGroup>(screen.shared_from_this());
    noteText_ = std::move(note);
    named_ = std::move(named);
    addVeil(screen);
    sound_ = CommonRewardDialog::soundOf(items_);
    SoundEffectDesc::play(sound_);
    // Item 3 starts at 600 ms. With no items nothing is scheduled, so neither the band nor named_
    // follows.
    for (size_t i = 0; i < items_.size(); ++i)
        chain_.after(int32_t(ITEM_INTERVAL_MS * i), [this, i] { addItem(i); });
}

void RewardItemStrip::addItem(size_t i)
{
    auto screen = screen_.lock();
    if (!screen)
        return;
    ForeDrawingLayer fore;
    const double cx = cardCentreX(i, items_.size());
    const double cy = Zo::height / 2.0;
    auto card = std::make_shared<zokr::ZoGroup>(
        cx - RewardCardFace::WIDTH / 2.0, cy - RewardCardFace::HEIGHT / 2.0 - Zo::height);
    card->width = RewardCardFace::WIDTH;
    card->height = RewardCardFace::HEIGHT;

    std::shared_ptr<zokr::ZoSprite> box;
    if (isBonus(i)) {
        // Behind the card, and seen while it falls.
        box = std::make_shared<zokr::ZoSprite>(0, 0);
        if (const auto image = CommonUIDesc::builtIn(BOX)) {
            box->load(image);
            box->x = (RewardCardFace::WIDTH - box->width) / 2;
            box->y = (RewardCardFace::HEIGHT - box->height) / 2;
        }
        card->add(box);
    }
    auto face = std::make_shared<zokr::ZoSprite>(0, 0);
    face->load(plat::Bitmap(RewardCardFace::WIDTH, RewardCardFace::HEIGHT));
    face->blend = &zokr::ZoBlendMode::TRANSPARENT_TEXTURE;
    face->visible = false;
    card->add(face);
    // Added even without its picture, as landed() hangs the rest of the sequence on this sprite's
    // flash.
    auto light = std::make_shared<zokr::ZoSprite>(0, 0);
    if (const auto picture = loads_->get(CARD_LIGHT); picture && !picture->empty()) {
        plat::Bitmap canvas(RewardCardFace::WIDTH, RewardCardFace::HEIGHT);
        UiCanvas::stamp(canvas, *picture, LayoutManager::CENTER_MIDDLE);
        light->load(canvas);
    }
    light->blend = &zokr::ZoBlendMode::TRANSPARENT_TEXTURE;
    card->add(light);
    std::shared_ptr<ZoTextLabel> excess;
    if (isExcess(i)) {
        excess = std::make_shared<ZoTextLabel>(0, 0, 130, CommonUIDesc::gothicFontName, 23,
            plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK), EXCESS_COLOR, "center");
        excess->setText(GameSetting::getUIText("reward.excess"));
        excess->x = (RewardCardFace::WIDTH - 130) / 2.0;
        // Puts the label's bottom edge 36 below the card's top: a label 30 high starts at 6.
        excess->y = 36 - excess->height;
        excess->visible = false;
        card->add(excess);
    }
    screen->add(card);
    cards_.push_back(card);
    faces_.push_back(face);
    lights_.push_back(light);
    boxes_.push_back(box);
    excess_.push_back(excess);

    // A picture that arrives after its card went is dropped; nothing of the strip is held.
    std::weak_ptr<zokr::ZoSprite> weakFace = face;
    RewardCardFace::requestPicture(*items_[i], loads_->get(SILVER_TICKET),
        [weakFace, item = items_[i], light = loads_->get(CARD_LIGHT), grey = isExcess(i)](
            const RewardCardFace::Picture& picture) {
            auto target = weakFace.lock();
            if (!target || target->disposed)
                return;
            target->overwrite(RewardCardFace::compose(*item, light, picture));
            if (grey)
                target->color(EXCESS_TINT);
        });

    // Path points name the centre of the moving sprite, not its top left corner, hence cx and cy.
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(cx, cy, FALL_SPEED, chain_.guard([this, i] { landed(i); }));
    card->followPath(path);
}

void RewardItemStrip::landed(size_t i)
{
    faces_[i]->visible = true;
    // Cards start 200 ms apart and each falls one screen height at the same speed, so the highest
    // index lands last.
    const bool last = i + 1 == items_.size();
    lights_[i]->affect(zokr::ZoModel::AFFECTION_ALPHA_INV_EXPANSION, FLASH_MS, chain_.guard([this, i, last] {
        auto light = lights_[i];
        cards_[i]->remove(light);
        light->dispose();
        if (last)
            chain_.after(BAND_DELAY_MS, [this] { showBand(); });
    }));
    // Null for an item that is no bonus. The path runs in the card's coordinates: a box 80 high
    // stops with its centre at -40 and its bottom edge at 0.
    if (const auto& box = boxes_[i]) {
        auto path = std::make_shared<zokr::ZoPath>();
        // Up until its bottom edge meets the card's top edge.
        // Held weakly: the path belongs to the box.
        path->add(box->x + box->width / 2.0, -box->height / 2.0, BOX_SPEED,
            chain_.guard([weak = std::weak_ptr<zokr::ZoSprite>(box)] {
                if (auto held = weak.lock())
                    held->affect(zokr::ZoModel::AFFECTION_SWING_FAST, BOX_SWING_MS);
            }));
        box->followPath(path);
    }
    if (const auto& label = excess_[i])
        chain_.after(EXCESS_DELAY_MS, [label] { label->visible = true; });
}

void RewardItemStrip::showBand()
{
    auto screen = screen_.lock();
    if (!screen)
        return;
    ForeDrawingLayer fore;
    // The band's bottom edge stands 132 above the screen's, its top edge 242; it starts a full
    // width to the left, out of sight, and ends at x = 0.
    const double y = Zo::height - BAND_BOTTOM_ABOVE - BAND_HEIGHT;
    band_ = std::make_shared<zokr::ZoSprite>(-double(Zo::width), y);
    band_->load(plat::Bitmap(int(Zo::width), BAND_HEIGHT, look_.band));
    screen->add(band_);
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(Zo::width / 2.0, y + BAND_HEIGHT / 2.0, BAND_SPEED, chain_.guard([this] { showBandText(); }));
    band_->followPath(path);
}

void RewardItemStrip::showBandText()
{
    auto screen = screen_.lock();
    if (!screen)
        return;
    ForeDrawingLayer fore;
    // The text has its own sprite at the band's final place, so it appears at once instead of
    // sliding in with the band.
    const plat::Bitmap canvas = RewardCardFace::bandText(loads_->get(CAPTION), names(), int(Zo::width), BAND_HEIGHT);
    const double bandY = Zo::height - BAND_BOTTOM_ABOVE - BAND_HEIGHT;
    bandText_ = std::make_shared<zokr::ZoSprite>(0, bandY);
    bandText_->load(canvas);
    screen->add(bandText_);

    std::optional<plat::BitmapFilter> glow;
    if (look_.noteGlow)
        glow = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    note_ = std::make_shared<ZoTextLabel>(
        0, 0, uint32_t(look_.noteWidth), CommonUIDesc::gothicFontName, 24, glow, look_.noteColor, "center");
    note_->setText(noteText_);
    note_->x = (Zo::width - look_.noteWidth) / 2.0;
    note_->y = bandY + BAND_HEIGHT + 36 - note_->height;
    screen->add(note_);
    // Moved out first, so the callback runs from a local that stays valid whatever it does to the
    // strip.
    if (const auto named = std::move(named_))
        named();
}

void RewardItemStrip::moveAway(const std::shared_ptr<zokr::ZoEntity>& part, double dx, double dy)
{
    if (!part)
        return;
    ++slideWaitCount_;
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(part->x + part->width / 2.0 + dx, part->y + part->height / 2.0 + dy, SLIDE_OUT_SPEED,
        chain_.guard([this, weak = std::weak_ptr<zokr::ZoEntity>(part)] {
            // motionEnded() runs even when the part has already gone; otherwise the count would
            // never reach zero.
            if (auto gone = weak.lock()) {
                if (auto parent = screen_.lock())
                    parent->remove(gone);
                gone->dispose();
            }
            motionEnded();
        }));
    part->followPath(path);
}

void RewardItemStrip::slideOut(std::function<void()> gone)
{
    gone_ = std::move(gone);
    // Each started motion adds one: three cards, band, text, note and veil make 7, and gone_ waits
    // for all of them.
    slideWaitCount_ = 0;
    moveAway(bandText_, Zo::width, 0);
    moveAway(band_, Zo::width, 0);
    moveAway(note_, Zo::width, 0);
    for (const auto& card : cards_)
        moveAway(card, 0, Zo::height);
    if (veil_) {
        ++slideWaitCount_;
        veil_->affect(zokr::ZoModel::AFFECTION_ALPHA_INV_TIMER, VEIL_FADE_MS,
            chain_.guard([this, weak = std::weak_ptr<zokr::ZoSprite>(veil_)] {
                if (auto veil = weak.lock()) {
                    if (auto parent = screen_.lock())
                        parent->remove(veil);
                    veil->dispose();
                }
                motionEnded();
            }));
    }
    // Without a motion there is no callback to report an end, so it is reported here.
    if (slideWaitCount_ == 0)
        motionEnded();
}

void RewardItemStrip::motionEnded()
{
    if (slideWaitCount_ > 0)
        --slideWaitCount_;
    if (slideWaitCount_ > 0)
        return;
    // A moved-from std::function is in an unspecified state, so gone_ is cleared explicitly, and
    // before the call, which may start another slide.
    if (const auto gone = std::move(gone_)) {
        gone_ = nullptr;
        gone();
    }
}

} // namespace tav
