// One lost-card notice of the recorded opponent in a match: its robo's card over a plate saying
// whose doing it was, and the card burning away.
#pragma once

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class GhostLostCardGroup : public zokr::ZoGroup {
public:
    static constexpr int32_t TYPE_SELF = 0;
    static constexpr int32_t TYPE_OPPONENT = 1;
    static constexpr int WIDTH = 268;
    static constexpr int HEIGHT = 164;
    static constexpr int PLATE_HEIGHT = 48;
    static constexpr int CARD_WIDTH = 100;
    static constexpr int CARD_HEIGHT = 116;
    static constexpr int32_t BURN_CARD_MS = 130;
    static constexpr int32_t BURN_END_MS = 330;

    // A notice with its plate and card, owned so that its members can be added.
    static std::shared_ptr<GhostLostCardGroup> create(int32_t type, int32_t roboId);
    GhostLostCardGroup(int32_t type, int32_t roboId);

    // The UI-text key of the plate for a notice type; any type but 0 is the opponent's doing.
    static std::string plateKey(int32_t type);
    void burn();
    // The same affection on every drawable member, each with the callback.
    void affect(int32_t type, int32_t time = -1, std::function<void()> callback = {});

    const std::shared_ptr<zokr::ZoSprite>& card() const { return card_; }
    const std::shared_ptr<zokr::ZoSprite>& plate() const { return plate_; }
    bool cardDrawn() const { return cardDrawn_; }

private:
    void build();

    int32_t type_;
    int32_t roboId_;
    std::shared_ptr<zokr::ZoSprite> plate_;
    std::shared_ptr<zokr::ZoSprite> card_;
    bool cardDrawn_ = false;
};

} // namespace tav
