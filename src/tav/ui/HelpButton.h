// A small question-mark button beside a value or a control; a tap opens a help window with its
// explanation next to it, and the next tap that reaches the window closes it. One help window is
// open at a time in the whole game.
#pragma once

#include "tav/ui/HelpWindowSprite.h"
#include "tav/ui/PictureButton.h"

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class HelpButton : public zokr::ZoGroup {
public:
    static constexpr int SIZE = 40;
    static constexpr double WINDOW_WIDTH = 480;
    static constexpr int WINDOW_TIME = 150;

    // The window open anywhere. Held weakly: a window disposed with its screen is gone, not dangling.
    static inline std::weak_ptr<HelpWindowSprite> window;

    // The explanation is the text, else the UI text of the key; a callback replaces the window.
    explicit HelpButton(const std::optional<std::string>& key = std::nullopt,
                        const std::optional<std::string>& text = std::nullopt, std::function<void()> callback = {});

    // Any call makes the button move to the fore layer when its window opens.
    void setClickedDrowingLayer(bool flag);
    void setDrawingLayer(int layer);
    void relateMouseHandler(const std::shared_ptr<zokr::ZoExtendedSprite>& sprite);

    void update() override;

    const std::shared_ptr<PictureButton>& button() const { return button_; }
    const std::optional<std::string>& text() const { return text_; }
    bool isDrawingFore = false;

private:
    void open();
    // The button is drawn relative to this group once the group is owned.
    void linkButton();

    std::shared_ptr<PictureButton> button_;
    std::optional<std::string> text_;
};

} // namespace tav
