/*
 * Resolves an explanation text once, shows a question-mark button for it, and on a tap paints a
 * balloon with that text onto a sprite the size of the canvas. Construction goes through create,
 * because build needs the object to be owned by a shared_ptr already. The open balloon and the
 * group holding it are kept in two static weak pointers shared by all buttons, so open,
 * closeWindow and dispose must keep the pair in step.
 */
#include "tav/ui/PanelHelpButton.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

constexpr double TEXT_INSET_X = 15;
constexpr double TEXT_INSET_Y = 10;

} // namespace

std::shared_ptr<PanelHelpButton> PanelHelpButton::create(const std::optional<std::string>& key,
                                                         const std::optional<std::string>& text)
{
    auto button = std::make_shared<PanelHelpButton>(key, text);
    button->build();
    return button;
}

PanelHelpButton::PanelHelpButton(const std::optional<std::string>& key, const std::optional<std::string>& text)
    : zokr::ZoGroup(0, 0)
{
    width = SIZE;
    height = SIZE;
    if (text && !text->empty())
        text_ = *text;
    else if (key)
        text_ = UiPorts::textSource().getUIText(*key);
}

// The group owns the button and the button owns its callback, so the callback holds this object
// weakly; a strong pointer would form a cycle and keep the group alive. The disposed test covers a
// group that still exists after its screen has gone.
void PanelHelpButton::build()
{
    const auto picture = CommonUIDesc::builtIn(PICTURE);
    button_ = std::make_shared<PictureButton>(ButtonPicture(picture), SIZE, SIZE);
    button_->setType(ButtonBase::TYPE_PUSH);
    button_->priorityID = 1;
    const std::weak_ptr<PanelHelpButton> weak = std::static_pointer_cast<PanelHelpButton>(shared_from_this());
    button_->setButtonCallback([weak] {
        if (auto self = weak.lock(); self && !self->disposed)
            self->open();
    });
    add(button_);
}

void PanelHelpButton::closeWindow()
{
    // Both are locked before the slots are cleared, so the balloon stays alive through its removal
    // from the group until dispose has run. An expired or already disposed balloon only has its
    // slots cleared.
    auto window = window_.lock();
    auto owner = windowOwner_.lock();
    window_.reset();
    windowOwner_.reset();
    if (!window || window->disposed)
        return;
    if (owner)
        owner->remove(window, false);
    window->dispose();
}

void PanelHelpButton::open()
{
    if (isDrawingFore)
        button_->drawingLayer = Zo::DRAWINGLAYER_FORE;
    closeWindow();
    // The balloon's corner sits below and right of the button, or mirrored to its left where it
    // would pass the canvas's right edge.
    const double gx = button_->globalX() + 10;
    const double gy = button_->globalY() + 29;
    // On a canvas 640 wide, a button at global x 500 gives gx 510, and 510 + 480 passes 640. The
    // balloon then starts at 510 - 475 = 35 and ends at 515; unmirrored it would start at 516.
    const bool over = gx + WINDOW_WIDTH > Zo::width;
    UiTextStyle style;
    style.width = WINDOW_WIDTH - 30;
    style.font = CommonUIDesc::gothicFontName;
    style.size = Zo::isLocaleTovanel() ? 18 : 20;
    style.color = 0xFF000000;
    style.bold = true;
    style.wordWrap = true;
    auto field = UiTextFields::make(style, text_);
    // The text starts 10 px down, which leaves 16 px of the added 26 below it.
    const double balloonHeight = field->height() + 26;
    const double left = over ? gx - 20 + 25 - WINDOW_WIDTH : gx + 6;
    const double top = gy + 8;

    plat::Bitmap balloon = ScaledBitmap::createScale9GridBitmapData(BALLOON, 9, 9, 2, 2, WINDOW_WIDTH, balloonHeight);
    if (over)
        balloon = balloon.flippedHorizontally();
    // The surface covers the whole canvas, so global positions serve directly as drawing
    // positions.
    plat::Bitmap surface(int(Zo::width), int(Zo::height));
    surface.copyPixels(balloon, balloon.rect(), int(left), int(top), true);
    field->setPosition(left + TEXT_INSET_X + (over ? 5 : 0), top + TEXT_INSET_Y);
    field->drawOnto(surface);

    auto window = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
    window->load(surface);
    window->drawingLayer = button_->drawingLayer;
    window->priorityID = 0;
    window->mouseReleasedCallback = [](zokr::ZoExtendedSprite&, double, double) { closeWindow(); };
    // Canvas coordinates: the balloon is a member of this group but no child of it.
    add(window, false);
    // The balloon's key is 0 and the button's priority is 1; members that are not extended sprites
    // also count as 0.
    sortBy([](const zokr::ZoEntity& entity) {
        auto* sprite = dynamic_cast<const zokr::ZoExtendedSprite*>(&entity);
        return sprite ? double(sprite->priorityID) : 0.0;
    });
    window_ = window;
    windowOwner_ = std::static_pointer_cast<zokr::ZoGroup>(shared_from_this());
}

// The slots are cleared only when this button opened the balloon, so disposing another button
// leaves an open one reachable for closeWindow.
void PanelHelpButton::dispose()
{
    // A balloon of this button goes with it.
    if (windowOwner_.lock().get() == this) {
        window_.reset();
        windowOwner_.reset();
    }
    ZoGroup::dispose();
}

} // namespace tav
