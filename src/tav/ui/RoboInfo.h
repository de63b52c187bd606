// The robo information panel: level and experience, awakening grade, draw count, HP and attack
// (held to the planet's level limit and the card cost limit and raised by reinforcement and deck
// bonuses when limits apply), skill, weapon and properties, or a material robo's description,
// under the header strip; with combine, sell and lock buttons, or a close or next button.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
class ZoState;
}

namespace tav {

class PictureButton;
class PropertyItem;
class HelpButton;
class RoboDataWrapper;
class RoboInfoContainer;
class ScrollGroup;
class SwitchButton;
class UiLoads;

class RoboInfo : public zokr::ZoGroup {
public:
    static constexpr int TYPE_DEFAULT = 0;
    static constexpr int TYPE_CLOSE = 1;
    static constexpr int TYPE_NEXT = 2;
    static constexpr int WIDTH = 508;
    static constexpr int HEIGHT = 520;
    static constexpr double EXP_BAR_WIDTH = 192;
    static constexpr double MARQUEE_WIDTH = 385;
    static constexpr double MARQUEE_HEIGHT = 30;
    static constexpr double PROPERTY_PITCH = 32;
    static constexpr int32_t BACK_KEY_DELAY_MS = 500;
    static constexpr const char* LOCK_OFF_ICON = "ico_key_off";
    static constexpr const char* LOCK_ON_ICON = "ico_key_on";

    using Callback = std::function<void()>;
    using LockCallback =
        std::function<void(const std::shared_ptr<PictureButton>& sell, const std::shared_ptr<SwitchButton>& lock)>;

    // One value row as drawn: its caption key, its text and colour.
    struct Row {
        std::string caption;
        std::string value;
        uint32_t color;
    };

    // Without a robo the panel only loads its pictures and is disposed without setup.
    RoboInfo(int type, std::shared_ptr<RoboDataWrapper> robo, Callback callback, Callback sellCallback = {},
             LockCallback lockCallback = {}, std::shared_ptr<zokr::ZoState> parent = nullptr);

    bool isLoaded() const override;
    // Builds the panel; once, after loading.
    void setup(bool limitEnabled = false);
    void setEnabled(bool enabled);
    void setSellEnabled(bool enabled);
    void dispose() override;

    int type() const { return type_; }
    const std::vector<Row>& rows() const { return rows_; }
    // The caption keys of the sections in the order drawn.
    const std::vector<std::string>& captions() const { return captions_; }
    const std::vector<std::shared_ptr<PropertyItem>>& properties() const { return properties_; }
    const std::vector<std::shared_ptr<HelpButton>>& helpButtons() const { return helpButtons_; }
    const std::shared_ptr<RoboInfoContainer>& roboInfo() const { return roboInfo_; }
    const std::shared_ptr<PictureButton>& combineButton() const { return combineButton_; }
    const std::shared_ptr<PictureButton>& sellButton() const { return sellButton_; }
    const std::shared_ptr<PictureButton>& nextButton() const { return nextButton_; }
    const std::shared_ptr<SwitchButton>& lockButton() const { return lockButton_; }
    // The skill's short description, scrolling when it does not fit its box.
    const std::shared_ptr<ScrollGroup>& marquee() const { return marquee_; }

private:
    void drawRows(plat::Bitmap& canvas, bool limitEnabled);
    void addButtons();
    std::shared_ptr<PictureButton> plateButton(const std::string& caption, int w, int h);
    void addHelp(const std::optional<std::string>& key, const std::optional<std::string>& text, double x, double y);

    int type_;
    std::shared_ptr<RoboDataWrapper> robo_;
    Callback callback_;
    Callback sellCallback_;
    LockCallback lockCallback_;
    std::weak_ptr<zokr::ZoState> parent_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RoboInfoContainer> roboInfo_;
    std::vector<Row> rows_;
    std::vector<std::string> captions_;
    std::vector<std::shared_ptr<PropertyItem>> properties_;
    std::vector<std::shared_ptr<HelpButton>> helpButtons_;
    std::shared_ptr<zokr::ZoSprite> panel_;
    std::shared_ptr<ScrollGroup> marquee_;
    std::shared_ptr<PictureButton> combineButton_;
    std::shared_ptr<PictureButton> sellButton_;
    std::shared_ptr<PictureButton> nextButton_;
    std::shared_ptr<SwitchButton> lockButton_;
};

} // namespace tav
