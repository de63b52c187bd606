/*
 * Runs a three-frame sprite whose update picks the frame from the pointer state and calls the
 * click callback on either the release or the press. The optional label is a separate object, so
 * update, draw, dispose and the lost-context reset are each passed on to it. Calling text() again
 * disposes the old label before building the new one.
 */
#include "zokr/ex/ZoButton.h"

#include "zokr/resource/ZoResource.h"

namespace zokr {

ZoButton::ZoButton(double px, double py, const std::shared_ptr<const ZoEmbeddedImage>& graphic, double frameW,
                   double frameH)
    : ZoSprite(px, py)
{
    load(graphic ? graphic : ZoResource::BUTTON(), frameW, frameH);
    addAnimation("idle", {0});
    addAnimation("hover", {1});
    addAnimation("down", {2});
}

ZoButton& ZoButton::text(const std::string& str, std::shared_ptr<ZoFont> font, int32_t verticalOffset,
                         int32_t horizontalOffset)
{
    if (label && !label->disposed)
        label->dispose();
    label = std::make_shared<ZoText>(horizontalOffset, verticalOffset, font ? std::move(font) : ZoResource::font(), str,
                                     unsigned(frameWidth), "center");
    label->setColor(0.113, 0.113, 0.113);
    labelOffsetY_ = verticalOffset;
    // Empty while no shared_ptr owns the button, as during construction; the label then gets no
    // parent.
    if (auto self = weak_from_this().lock())
        label->setParent(self);
    return *this;
}

ZoButton& ZoButton::onClick(std::function<void()> fn, bool fireOnRelease)
{
    callback = std::move(fn);
    onRelease = fireOnRelease;
    return *this;
}

void ZoButton::update()
{
    if (released()) {
        if (callback && onRelease) {
            // The copy keeps the function alive while it runs, since it may call onClick and
            // replace the member.
            const std::function<void()> fn = callback;
            fn();
        }
        pressOffset_ = 0;
    } else if (clicked()) {
        if (callback && !onRelease) {
            const std::function<void()> fn = callback;
            fn();
        }
        pressOffset_ = 1;
    }
    if (held()) {
        animate("down");
        pressOffset_ = 1;
    } else if (hover()) {
        animate("hover");
        pressOffset_ = 0;
    } else {
        animate("idle");
        pressOffset_ = 0;
    }
    ZoSprite::update();
    if (label) {
        // Set from the stored offset, not added to, so presses don't accumulate: an offset of 6
        // gives 7 while held, then 6 again.
        label->y = labelOffsetY_ + double(pressOffset_);
        label->update();
    }
}

void ZoButton::draw()
{
    ZoSprite::draw();
    if (!label)
        return;
    label->scroll = scroll;
    label->draw();
}

void ZoButton::dispose()
{
    if (label && !label->disposed)
        label->dispose();
    ZoSprite::dispose();
}

void ZoButton::resetOnLostContext()
{
    ZoSprite::resetOnLostContext();
    if (label)
        label->resetOnLostContext();
}

} // namespace zokr
