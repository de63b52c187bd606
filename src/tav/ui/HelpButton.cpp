/*
 * Builds a question-mark face into a push button and, unless a callback was given, answers a press
 * by building a help window from the stored text. The group owns both the button and the window,
 * while a static weak pointer shared by all instances lets a new window dispose the previous one.
 * Parent linking waits for update() or open(), because weak_from_this() is still empty in the
 * constructor.
 */
#include "tav/ui/HelpButton.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"

namespace tav {

namespace {

plat::Bitmap questionFace()
{
    plat::Bitmap face(HelpButton::SIZE, HelpButton::SIZE);
    face.draw(CommonUIDesc::builtIn("btn_question")->bitmap);
    return face;
}

} // namespace

HelpButton::HelpButton(const std::optional<std::string>& key, const std::optional<std::string>& text,
                       std::function<void()> callback)
    : button_(std::make_shared<PictureButton>(questionFace(), SIZE, SIZE))
{
    width = SIZE;
    height = SIZE;
    // An empty text counts as absent and falls back to the key. With neither, text_ stays unset
    // and open() passes an empty string.
    if (text && !text->empty())
        text_ = text;
    else if (key)
        text_ = UiPorts::textSource().getUIText(*key);
    button_->setType(ButtonBase::TYPE_PUSH);
    button_->priorityID = 1;
    if (callback)
        button_->setButtonCallback(std::move(callback));
    else
        button_->setButtonCallback([this] { open(); });
    add(button_, false);
}

void HelpButton::setClickedDrowingLayer(bool) { isDrawingFore = true; }

void HelpButton::setDrawingLayer(int layer) { button_->drawingLayer = layer; }

void HelpButton::relateMouseHandler(const std::shared_ptr<zokr::ZoExtendedSprite>& sprite)
{
    button_->relateMouseHandler(sprite);
}

void HelpButton::linkButton()
{
    if (button_->parent())
        return;
    // The lock fails while no shared_ptr owns the group; the next update() or open() then tries
    // again.
    if (auto self = weak_from_this().lock())
        button_->setParent(self);
}

void HelpButton::update()
{
    linkButton();
    ZoGroup::update();
}

void HelpButton::open()
{
    if (disposed)
        return;
    linkButton();
    if (isDrawingFore)
        button_->drawingLayer = zokr::Zo::DRAWINGLAYER_FORE;
    if (auto open = window.lock(); open && !open->disposed)
        open->dispose();
    // A button at global (100, 200) anchors its window at (110, 229).
    auto next = std::make_shared<HelpWindowSprite>(
        globalX() + 10, globalY() + 29, WINDOW_WIDTH, WINDOW_TIME, text_.value_or(""),
        [](zokr::ZoExtendedSprite& sprite, double, double) {
            // Clear the shared pointer only if it still names this window, so closing an older one
            // can't unregister its successor.
            if (window.lock().get() == &sprite)
                window.reset();
            sprite.dispose();
        });
    // Canvas coordinates: the window is not linked to the button.
    add(next, false);
    next->drawingLayer = button_->drawingLayer;
    next->priorityID = 0;
    // The window first, under the question mark, which wins a tap on it over the window.
    sortBy(
        [](const zokr::ZoEntity& e) {
            const auto* sprite = dynamic_cast<const zokr::ZoExtendedSprite*>(&e);
            return sprite ? double(sprite->priorityID) : 0.0;
        },
        ASCENDING);
    window = next;
}

} // namespace tav
