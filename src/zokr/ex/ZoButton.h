// The engine's stock button: a sprite of three frames (idle, hover, down) that tests the pointer
// itself, outside the click arbitration, with an optional centred label.
#pragma once

#include "zokr/ZoSprite.h"
#include "zokr/text/ZoFont.h"
#include "zokr/text/ZoText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {

class ZoButton : public ZoSprite {
public:
    // Without a graphic the button shows the engine's stock picture.
    ZoButton(double px, double py, const std::shared_ptr<const ZoEmbeddedImage>& graphic = nullptr,
             double frameW = 150, double frameH = 30);

    std::function<void()> callback;
    bool onRelease = true;
    std::shared_ptr<ZoText> label;

    // A dark grey label as wide as a frame, centred, in the given font or the engine's default.
    ZoButton& text(const std::string& str, std::shared_ptr<ZoFont> font = nullptr, int32_t verticalOffset = 6,
                   int32_t horizontalOffset = 0);
    // The callback fires when the pointer goes up over the button, or down with onRelease false.
    ZoButton& onClick(std::function<void()> fn, bool fireOnRelease = true);
    // 1 while the button is held down: the label sinks by a pixel.
    uint32_t pressOffset() const { return pressOffset_; }

    void update() override;
    void draw() override;
    void dispose() override;
    void resetOnLostContext() override;
    std::string className() const override { return "ZoButton"; }

private:
    int32_t labelOffsetY_ = 0;
    uint32_t pressOffset_ = 0;
};

} // namespace zokr
