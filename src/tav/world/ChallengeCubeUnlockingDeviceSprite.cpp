/*
 * Draws one unlocking device from the player's current data and turns it into a button when a tap
 * has something to do. The constructor requests the picture of the cube already set, setup stores
 * the callback, and refresh repaints everything and decides anew whether the device can be tapped.
 * The drag methods only switch the highlight, which reaction_ records. Device data is looked up by
 * id on each use, so a change in the data shows after the next refresh.
 */
#include "tav/world/ChallengeCubeUnlockingDeviceSprite.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeDef.h"
#include "tav/data/compati/ChallengeCubeUnlockingDeviceData.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/HelpButton.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace {

// The constructor stores a picture under this name and refresh fetches it by the same one, so both
// must build it here.
std::string cubeName(int32_t kind) { return "cube" + std::to_string(kind); }

std::shared_ptr<ChallengeCubeUnlockingDeviceData> deviceOf(int32_t id)
{
    return UserDataWrapper::wrapper.getChallengeCubeUnlockingDevice(id);
}

// The default width equals the device's own, which centres a text over the whole device.
UiTextStyle gothic(double size, plat::TextAlign align = plat::TextAlign::CENTER, double width = 246)
{
    UiTextStyle style;
    style.font = CommonUIDesc::gothicFontName;
    style.size = size;
    style.width = width;
    style.align = align;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    return style;
}

} // namespace

ChallengeCubeUnlockingDeviceSprite::ChallengeCubeUnlockingDeviceSprite(zokr::ZoState& state, int32_t id, bool help)
    : ButtonBase(0, 0)
    , state_(state)
    , id_(id)
    , help_(help)
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    const auto device = deviceOf(id_);
    if (device && device->cubeKey > 0)
        if (const auto cube = UserDataWrapper::wrapper.getChallengeCube(device->cubeKey))
            UiPorts::assetSource().loadChallengeCubeBig(cube->id, loads_->into(cubeName(cube->id)));
}

bool ChallengeCubeUnlockingDeviceSprite::isLoaded() const { return loads_->done(); }

// The first refresh waits until here because it may call shared_from_this, which needs an owning
// shared_ptr and so can't work in the constructor.
void ChallengeCubeUnlockingDeviceSprite::setup(std::function<void(int32_t)> callback)
{
    callback_ = std::move(callback);
    reaction_ = false;
    refresh();
}

// Asks the model each time instead of keeping the answer, since setting a cube or using up the
// charges changes it.
bool ChallengeCubeUnlockingDeviceSprite::placeable() const
{
    auto& model = UserDataWrapper::wrapper;
    return model.isEnabledSetChallengeCubeToUnlockingDevice(id_) && model.isUsableUnlockingDevice(id_);
}

void ChallengeCubeUnlockingDeviceSprite::refresh()
{
    // Undo what an earlier refresh may have left: a device that was out of uses still carries the
    // label and the grey tint.
    if (chargeLabel_)
        chargeLabel_->visible = false;
    color(0xFFFFFFFF);
    plat::Bitmap canvas(WIDTH, HEIGHT);
    const auto device = deviceOf(id_);
    // Below zero means unlimited uses, zero means a charge is needed. A device without data counts
    // as zero.
    const int32_t uses = device ? device->restUsableNum : 0;
    const auto stand = CommonUIDesc::builtIn(uses < 0 ? "cubestand0" : "cubestand1");
    // The stand's middle lies 41 pixels above the bottom edge, whatever the height of its picture.
    canvas.copyPixels(stand->bitmap, stand->bitmap.rect(), (WIDTH - stand->bitmap.width()) / 2,
                      HEIGHT - 41 - stand->bitmap.height() / 2, true);
    spent_ = 0;
    gaugeWidth_ = 0;
    usesText_.clear();
    auto& model = UserDataWrapper::wrapper;
    // Null when no cube is set or its key isn't found; either way the device is then drawn by its
    // uses alone.
    const auto cube = device && device->cubeKey > 0 ? model.getChallengeCube(device->cubeKey) : nullptr;
    if (cube) {
        if (const auto picture = loads_->get(cubeName(cube->id)); picture && !picture->empty())
            UiCanvas::stamp(canvas, *picture, LayoutManager::CENTER_TOP);
        const auto def = GameSetting::getChallengeCubeDef(cube->id);
        const int32_t required = def ? def->requiredStamina : 0;
        // With 40 required and 10 still to go, 30 are spent and the gauge is 150 * 30 / 40 =
        // 112.5, rounded to 113 pixels. A remainder above the requirement counts as nothing spent.
        spent_ = std::max(0, required - cube->restRequiredStamina);
        // A kind that needs no stamina is full at once rather than a division by zero.
        gaugeWidth_ = required > 0 ? int(std::floor(GAUGE_WIDTH * double(spent_) / required + 0.5)) : GAUGE_WIDTH;
        // A negative remainder would make spent exceed the requirement and push the bar past its
        // frame.
        gaugeWidth_ = std::clamp(gaugeWidth_, 0, GAUGE_WIDTH);
        const auto frame = CommonUIDesc::builtIn("cubestand_gauge_mat");
        canvas.copyPixels(frame->bitmap, frame->bitmap.rect(), WIDTH - frame->bitmap.width(), HEIGHT - frame->bitmap.height(), true);
        if (gaugeWidth_ > 0) {
            const auto fill = CommonUIDesc::builtIn("cubestand_gauge");
            // The fill is squeezed to the gauge's width rather than cut off, so its whole picture
            // shows at any progress. A width of zero is skipped above.
            const plat::Bitmap bar = fill->bitmap.scaled(gaugeWidth_, GAUGE_HEIGHT);
            canvas.copyPixels(bar, bar.rect(), WIDTH - GAUGE_WIDTH - 4, HEIGHT - GAUGE_HEIGHT - 4, true);
        }
        usesText_ = std::to_string(spent_) + GameSetting::replaceFirst(GameSetting::getUIText("challenge.cube.require.stamina.num"), "%1",
                                                          std::to_string(required));
        // Kept as one string in usesText_ but drawn as two fields of different size: the spent
        // number is aligned right in the left half, the requirement left in the right half, so
        // they meet near the middle.
        auto number = UiTextFields::make(gothic(25, plat::TextAlign::RIGHT, 120), std::to_string(spent_));
        UiCanvas::stamp(canvas, *number, LayoutManager::LEFT_BOTTOM, 0, -18);
        auto rest = UiTextFields::make(gothic(21, plat::TextAlign::LEFT, 120),
                                       GameSetting::replaceFirst(GameSetting::getUIText("challenge.cube.require.stamina.num"), "%1",
                                                    std::to_string(required)));
        UiCanvas::stamp(canvas, *rest, LayoutManager::RIGHT_BOTTOM, 0, -18);
    } else if (uses < 0) {
        usesText_ = GameSetting::getUIText("challenge.cube.usable.infinity");
        auto text = UiTextFields::make(gothic(33), usesText_);
        UiCanvas::stamp(canvas, *text, LayoutManager::CENTER_MIDDLE, 0, -20);
    } else {
        usesText_ = GameSetting::getUIText("challenge.cube.usable.rest") + std::to_string(uses)
                    + GameSetting::getUIText("challenge.cube.usable.num");
        auto text = UiTextFields::make(gothic(25), usesText_);
        UiCanvas::stamp(canvas, *text, LayoutManager::CENTER_MIDDLE, 0, -20);
    }
    showFace(canvas);
    // Clear the highlight and its flag together. updateReaction acts only on a change, so a flag
    // left true would keep a device under the dragged cube from lighting up again.
    affect(zokr::ZoModel::AFFECTION_NONE);
    reaction_ = false;
    if (!cube && uses == 0) {
        showChargeLabel();
        color(GREY);
    }

    // With a cube the tap waits until the cube is unlocked. Without one only exactly zero uses
    // count, so a device that is unlimited or has uses left ignores taps.
    tappable_ = cube ? model.isUnlockedChallengeCubeInUnlockingDevice(id_) : uses == 0;
    zokr::ZoExtendedSprite::mouseAccessible = tappable_;
    // The stored callback is read at tap time, not copied into the button, and may be empty.
    if (tappable_)
        setButtonCallback([this] {
            if (callback_)
                callback_(id_);
        });
    else
        setButtonCallback(nullptr);

    // refresh runs many times but the help button is made once. Its position is measured inside
    // the device, which becomes its parent.
    if (help_ && !helpButton_) {
        helpButton_ = std::make_shared<HelpButton>(std::nullopt, std::nullopt, [] {
            NoticeDialog::show(NOTICE_CUBE, HELP_DELAY_MS, [] {});
        });
        helpButton_->x = 19;
        helpButton_->y = 8;
        state_.add(helpButton_, false);
        helpButton_->setParent(shared_from_this());
    }
}

// Builds the label on first need and afterwards only shows it again and restarts its colour
// effect. Its middle sits 17 pixels above the device's bottom edge: y is 187 - 17 - 23 = 147 for a
// label 46 high.
void ChallengeCubeUnlockingDeviceSprite::showChargeLabel()
{
    if (!chargeLabel_) {
        plat::Bitmap label(130, 46);
        label.copyPixels(plat::Bitmap(130, 32, 0x40000000), plat::PixelRect{0, 0, 130, 32}, 0, 7, true);
        UiTextStyle style = gothic(24, plat::TextAlign::CENTER, 130);
        style.color = 0xFFFFFF40;
        auto text = UiTextFields::make(style, GameSetting::getUIText("challenge.cube.label.charge"));
        UiCanvas::stamp(label, *text, LayoutManager::CENTER_MIDDLE);
        chargeLabel_ = std::make_shared<zokr::ZoSprite>(0, 0);
        chargeLabel_->load(label);
        chargeLabel_->x = (WIDTH - 130) / 2.0;
        chargeLabel_->y = HEIGHT - 17 - 23;
        state_.add(chargeLabel_, false);
        chargeLabel_->setParent(shared_from_this());
    }
    chargeLabel_->visible = true;
    chargeLabel_->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO_MORE_HALF_SLOW);
}

// Starts an effect only when the point enters or leaves the device, so that repeated calls during
// a drag don't restart it. A device that can't take a cube keeps its state untouched.
void ChallengeCubeUnlockingDeviceSprite::updateReaction(double px, double py)
{
    if (!placeable())
        return;
    const bool inside = contains(px, py);
    if (inside && !reaction_) {
        affect(zokr::ZoModel::AFFECTION_PRESSED);
        reaction_ = true;
    } else if (!inside && reaction_) {
        affect(zokr::ZoModel::AFFECTION_RELEASED);
        reaction_ = false;
    }
}

// Doesn't ask whether a cube can be placed, so a highlight is also cleared if the device has
// stopped accepting cubes since it lit up.
void ChallengeCubeUnlockingDeviceSprite::endReaction()
{
    if (!reaction_)
        return;
    affect(zokr::ZoModel::AFFECTION_RELEASED);
    reaction_ = false;
}

// Uses the same two conditions as the highlight, so a drop is accepted where the device would
// light up. The cheap position test comes first and spares the model lookups.
bool ChallengeCubeUnlockingDeviceSprite::isContainsAndPlaceable(double px, double py) const
{
    return contains(px, py) && placeable();
}

void ChallengeCubeUnlockingDeviceSprite::dispose()
{
    loads_->dispose();
    // The label exists only if some refresh found the device out of uses.
    if (chargeLabel_)
        chargeLabel_->dispose();
    ButtonBase::dispose();
}

} // namespace tav
