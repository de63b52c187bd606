/*
 * Builds a rotating gate and its swinging caption from two loaded pictures, then swaps their
 * effects as the button is pressed, hidden or warped. The constructor starts the loads and setup()
 * reads them, so setup() belongs after isLoaded() turns true. The label exists only from setup()
 * on; before that the caption methods do nothing.
 */
#include "tav/ui/WarpButton.h"

#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/ZoSprite.h"

namespace tav {

WarpButton::WarpButton()
    : loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("warpgate", loads_->into("warpgate"));
    assets.loadLocaleUI("txt_warp", loads_->into("txt_warp"));
}

bool WarpButton::isLoaded() const { return loads_->done(); }

void WarpButton::setup(zokr::ZoGroup& state, bool)
{
    plat::Bitmap face(SIZE, SIZE, 0);
    // Without a usable picture the face stays fully transparent but keeps its size.
    if (const auto gate = loads_->get("warpgate"); gate && !gate->empty()) {
        const plat::Bitmap scaled = gate->scaled(SIZE, SIZE);
        face.copyPixels(scaled, scaled.rect(), 0, 0, true);
    }
    showFace(face);
    label = std::make_shared<zokr::ZoSprite>();
    if (const auto caption = loads_->get("txt_warp"); caption && !caption->empty())
        label->overwrite(*caption);
    // shared_from_this() needs the button to be owned by a shared_ptr already.
    const auto self = std::static_pointer_cast<WarpButton>(shared_from_this());
    state.add(self);
    state.add(label);
    label->setParent(self);
    // The caption's right edge ends up 12 px past the gate's width, however wide the caption is.
    label->x = width - label->width + 12;
    label->y = 16;
    label->affect(zokr::ZoModel::AFFECTION_SWING);
    startRotate();
}

void WarpButton::startRotate()
{
    affect(zokr::ZoModel::AFFECTION_ROTATE_REVERSE_SLOW);
    rolling_ = true;
}

void WarpButton::stopRotate()
{
    // rolling_ changes only here and in startRotate(); the press, release and warp effects leave
    // it alone.
    affect(zokr::ZoModel::AFFECTION_NONE);
    rolling_ = false;
}

void WarpButton::hideLabel()
{
    if (!label)
        return;
    // The weak pointer keeps the pending callback from holding the label alive.
    const std::weak_ptr<zokr::ZoSprite> weak = label;
    label->affect(zokr::ZoModel::AFFECTION_STRETCH_REVERSE, 100, [weak] {
        if (auto l = weak.lock())
            l->destroy();
    });
}

void WarpButton::showLabel()
{
    if (!label)
        return;
    // hideLabel() destroys the label once it has shrunk, so it is revived before it can stretch
    // again.
    label->revive();
    const std::weak_ptr<zokr::ZoSprite> weak = label;
    label->affect(zokr::ZoModel::AFFECTION_STRETCH, 100, [weak] {
        if (auto l = weak.lock())
            l->affect(zokr::ZoModel::AFFECTION_SWING);
    });
}

void WarpButton::setVisible(bool b)
{
    ButtonBase::setVisible(b);
    if (label)
        label->setVisible(b);
    if (b)
        enable();
    else
        disable();
}

void WarpButton::setWarpCallback(WarpCallback callback)
{
    // An empty std::function throws when called, so an action that does nothing takes its place.
    if (!callback) {
        setButtonCallback([] {});
        return;
    }
    setButtonCallback([this, callback = std::move(callback)] { callback(guard([this] { startWarp(); })); });
}

void WarpButton::startWarp() { affect(zokr::ZoModel::AFFECTION_WARP); }

void WarpButton::mousePressedHandler()
{
    ButtonBase::mousePressedHandler();
    affect(zokr::ZoModel::AFFECTION_PRESSED_ROTATE_REVERSE);
}

void WarpButton::mouseReleasedHandler(bool cancel)
{
    ButtonBase::mouseReleasedHandler(cancel);
    affect(zokr::ZoModel::AFFECTION_RELEASED_ROTATE_REVERSE);
}

void WarpButton::dispose()
{
    loads_->dispose();
    if (label && !label->disposed)
        label->dispose();
    ButtonBase::dispose();
}

} // namespace tav
