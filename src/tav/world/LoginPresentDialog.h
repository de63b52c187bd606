// The daily login present: the calendar of day cards with the collected days dimmed and today's
// stamped, then the evolution of robos the present evolved, the notice that the items went to the
// present box, and the guide's closing line. The hub has granted everything before it opens.
#pragma once

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class LoginPresentDefWrapper;
class LoginPresentItem;
class MessageWindowSprite;
class PictureButton;
class UiLoads;
struct LoginPresentDef;
struct RoboData;

class LoginPresentDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "LoginPresentDialog";
    static constexpr uint32_t DIM_COLOR = 0x80000000;
    static constexpr int FRAME_WIDTH = 956;
    static constexpr int FRAME_HEIGHT = 400;
    static constexpr double SLIDE_SPEED = 2000;
    static constexpr double CARD_PITCH = 180;
    // The arrows between the cards, by their left edge in the band inside the frame.
    static constexpr int DAY_ARROW_X[] = {195, 375, 555, 735};
    static constexpr int DAY_ARROW_WIDTH = 21;
    static constexpr int DAY_ARROW_HEIGHT = 32;
    static constexpr int32_t BANG_TO_NEXT_MS = 200;
    static constexpr int32_t EVOLUTION_DELAY_MS = 500;

    using Robos = std::optional<std::vector<std::shared_ptr<RoboData>>>;
    using Flags = std::optional<std::vector<int32_t>>;

    struct Arguments {
        std::shared_ptr<LoginPresentDef> def;
        int32_t playeridx = 0;
        Robos oldRobo;
        Robos newRobo;
        Flags newRoboFlag;
        bool sentMail = false;
        std::function<void()> callback;
    };

    explicit LoginPresentDialog(Arguments arguments);
    static bool show(std::shared_ptr<LoginPresentDef> def, int32_t playeridx, Robos oldRobo, Robos newRobo,
                     Flags newRoboFlag, bool sentMail, std::function<void()> callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    void phaseStamp();
    void phaseEvolution();
    void phaseSentMailMessage();
    void phaseMessage();
    bool isEvolution() const;

    const std::vector<std::shared_ptr<LoginPresentItem>>& itemGroup() const { return items_; }
    const std::vector<std::shared_ptr<zokr::ZoSprite>>& dayArrows() const { return dayArrows_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return closeButton_; }
    const std::shared_ptr<MessageWindowSprite>& message() const { return message_; }
    const std::string& messageText() const { return messageText_; }
    // The whole dialog moves as one group while it slides in.
    const std::shared_ptr<zokr::ZoGroup>& body() const { return body_; }

private:
    void afterStamp();
    void close();

    Arguments arguments_;
    std::shared_ptr<LoginPresentDefWrapper> data_;
    std::shared_ptr<UiLoads> loads_;
    std::vector<std::shared_ptr<LoginPresentItem>> items_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> dayArrows_;
    std::shared_ptr<zokr::ZoGroup> body_;
    std::shared_ptr<MessageWindowSprite> message_;
    std::string messageText_;
    std::shared_ptr<PictureButton> closeButton_;
};

} // namespace tav
