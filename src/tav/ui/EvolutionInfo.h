// The before/after panel of a limit break: grade, level cap, appear count and HP of the robo
// before and after, the bonus the grades bring, the skill bonus where evolution strengthens the
// skill, the new robo's header strip and a button to the next robo or to close.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
class ZoState;
}

namespace tav {

class PictureButton;
class RoboDataWrapper;
class RoboInfoContainer;
class UiLoads;

class EvolutionInfo : public zokr::ZoGroup {
public:
    static constexpr int TYPE_CLOSE = 0;
    static constexpr int TYPE_NEXT = 1;
    static constexpr int WIDTH = 508;
    static constexpr int HEIGHT = 429;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 82;
    static constexpr uint32_t LABEL_COLOR = 0xFFCEF2F2;
    static constexpr uint32_t YELLOW = 0xFFFFF04C;
    static constexpr uint32_t WHITE = 0xFFFFFFFF;
    static constexpr int32_t BACK_KEY_DELAY_MS = 500;

    using Callback = std::function<void()>;

    // One row as drawn: the old and the new value and the new value's colour.
    struct Row {
        std::string name;
        std::string oldValue;
        std::string newValue;
        uint32_t newColor;
    };

    // Without robos the panel only loads its pictures.
    EvolutionInfo(int type, std::shared_ptr<RoboDataWrapper> newRobo, std::shared_ptr<RoboDataWrapper> oldRobo,
                  Callback callback, std::shared_ptr<zokr::ZoState> parent = nullptr);

    bool isLoaded() const override;
    void setup();
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void dispose() override;

    int type() const { return type_; }
    const std::vector<Row>& rows() const { return rows_; }
    bool hasSkillRow() const { return skillRow_; }
    const std::shared_ptr<PictureButton>& button() const { return button_; }
    const std::shared_ptr<RoboInfoContainer>& roboInfo() const { return roboInfo_; }
    // The caption picture of the button.
    std::string buttonCaption() const { return type_ == TYPE_NEXT ? "txt_next" : "txt_close"; }

private:
    plat::Bitmap drawPanel();

    int type_;
    std::shared_ptr<RoboDataWrapper> newRobo_;
    std::shared_ptr<RoboDataWrapper> oldRobo_;
    Callback callback_;
    std::weak_ptr<zokr::ZoState> parent_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RoboInfoContainer> roboInfo_;
    std::shared_ptr<zokr::ZoSprite> panel_;
    std::shared_ptr<PictureButton> button_;
    std::vector<Row> rows_;
    bool skillRow_ = false;
    bool enabled_ = true;
};

} // namespace tav
