// The question mark beside a value of the robo panels: a tap opens a balloon with the explanation
// next to it, and the next tap that reaches the balloon closes it. One balloon is open at a time
// in the whole game; opening another replaces it.
#pragma once

#include "zokr/ZoGroup.h"

#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoExtendedSprite;
}

namespace tav {

class ButtonBase;

class PanelHelpButton : public zokr::ZoGroup {
public:
    static constexpr int SIZE = 40;
    static constexpr double WINDOW_WIDTH = 480;
    static constexpr const char* PICTURE = "btn_question";
    static constexpr const char* BALLOON = "mat_help";

    // The explanation is `text` when it is not empty, else the UI text of `key`, else none.
    static std::shared_ptr<PanelHelpButton> create(const std::optional<std::string>& key,
                                                   const std::optional<std::string>& text);
    PanelHelpButton(const std::optional<std::string>& key, const std::optional<std::string>& text);

    // Any call moves the button to the fore layer when its balloon opens.
    void setClickedDrowingLayer(bool flag) { isDrawingFore = true; }
    const std::string& text() const { return text_; }
    const std::shared_ptr<ButtonBase>& button() const { return button_; }
    void dispose() override;

    // The balloon open anywhere; none when there is none.
    static std::shared_ptr<zokr::ZoExtendedSprite> openWindow() { return window_.lock(); }
    static void closeWindow();

    bool isDrawingFore = false;

private:
    void build();
    void open();

    std::string text_;
    std::shared_ptr<ButtonBase> button_;
    // Held weakly: the balloon belongs to the group of the button that opened it, and a balloon
    // disposed with its screen must not be reached again.
    static inline std::weak_ptr<zokr::ZoExtendedSprite> window_;
    static inline std::weak_ptr<zokr::ZoGroup> windowOwner_;
};

} // namespace tav
