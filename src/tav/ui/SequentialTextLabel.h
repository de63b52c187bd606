// A text label that types its text out letter by letter (the Thai sentences of the talk scenes).
#pragma once

#include "tav/ui/SequentialReveal.h"
#include "tav/ui/ZoTextLabel.h"

#include <functional>
#include <string>

namespace tav {

class SequentialTextLabel : public ZoTextLabel {
public:
    SequentialTextLabel(const std::string& text, int width, int size,
                        std::optional<plat::BitmapFilter> filter = std::nullopt, uint32_t colour = 0xFF333333,
                        const std::string& alignment = "left");

    // Letters per second; a negative speed reveals the rest at the next step.
    void startText(double speed, std::function<void()> callback);
    void forwardText() { reveal_.forward(); }

    const std::string& originalText() const { return originalText_; }
    double textSpeed() const { return reveal_.textSpeed; }

private:
    std::string originalText_;
    // In UTF-16 units, as the text's length is counted.
    int32_t length_;
    SequentialReveal reveal_;
};

} // namespace tav
