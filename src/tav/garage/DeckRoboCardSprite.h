// One material slot of the combine screen: the slot's background and, while it holds a robo, the
// robo's card picture with its cost, which the player presses and drags. Each release is told to
// the screen as a tap (0), a drop below the card-list line (1) or another drop (-1); a card
// dropped where nothing happens comes back to its slot.
#pragma once

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zokr {
class ZoExtendedSprite;
class ZoSprite;
}

namespace tav {

class RoboDataWrapper;
class UiLoads;
class ZoDisplaySprite;

class DeckRoboCardSprite : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 110;
    static constexpr int HEIGHT = 116;
    static constexpr int CARD_X = 5;
    static constexpr int CARD_Y = 1;
    // Released within this many pixels of the press on both axes: a tap.
    static constexpr int TAP_TRAVEL = 30;
    // Released below this line: over the card list.
    static constexpr double LIST_LINE = 390;
    static constexpr int RELEASE_TAP = 0;
    static constexpr int RELEASE_LIST = 1;
    static constexpr int RELEASE_MOVED = -1;

    using PressedCallback = std::function<void(const std::shared_ptr<ZoDisplaySprite>& card)>;
    using ReleasedCallback = std::function<void(const std::shared_ptr<ZoDisplaySprite>& card, int index,
                                                const std::shared_ptr<RoboDataWrapper>& robo,
                                                const std::function<void()>& empty, int releaseType)>;

    DeckRoboCardSprite(int deckType, std::shared_ptr<zokr::ZoGroup> figureGroup,
                       std::shared_ptr<zokr::ZoGroup> backgroundGroup, std::shared_ptr<zokr::ZoGroup> numberGroup,
                       double x, double y, int index, bool leader, int type, PressedCallback pressedCallback = {},
                       ReleasedCallback releasedCallback = {});

    void init(const std::shared_ptr<RoboDataWrapper>& robo);
    bool isLoaded() const override;
    void setup(const std::shared_ptr<RoboDataWrapper>& robo);
    void addRobo(const std::shared_ptr<RoboDataWrapper>& robo);
    void refresh(std::shared_ptr<RoboDataWrapper> robo = nullptr);
    void removeRobo();
    const std::shared_ptr<RoboDataWrapper>& getRoboData() const { return robodata_; }
    const std::shared_ptr<ZoDisplaySprite>& card() const { return card_; }
    int index() const { return index_; }
    // What a release at (x, y) after a press at (pressX, pressY) is.
    static int releaseType(double pressX, double pressY, double x, double y);

    void update() override;
    void dispose() override;

private:
    void drawBackground();
    void pressed();
    void released();

    std::weak_ptr<zokr::ZoGroup> figureGroup_;
    std::weak_ptr<zokr::ZoGroup> backgroundGroup_;
    int index_;
    bool leader_;
    PressedCallback pressedCallback_;
    ReleasedCallback releasedCallback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RoboDataWrapper> robodata_;
    std::shared_ptr<ZoDisplaySprite> card_;
    std::shared_ptr<zokr::ZoSprite> background_;
    double pressX_ = 0;
    double pressY_ = 0;
};

} // namespace tav
