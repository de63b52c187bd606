// The summary of a draw of several robos or with bonus items: the drawn robos' cards in a grid of
// at most two rows, each marked as a limit break or as new, the first bonus item in a panel that
// slides in, and the evolution presentation of bonus robos that merged into owned ones.
#pragma once

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class GachaExtraPanel;
class ItemParam;
class PictureButton;
class RoboData;
class UiLoads;

class GachaResultDialog : public zokr::ZoState {
public:
    using Robos = std::vector<std::shared_ptr<RoboData>>;
    using Flags = std::vector<int32_t>;
    using Items = std::vector<std::shared_ptr<ItemParam>>;

    static constexpr int CELL_WIDTH = 104;
    static constexpr int CELL_HEIGHT = 120;
    // Where the robo's card picture stands in its cell.
    static constexpr int CARD_X = 2, CARD_Y = 2;
    static constexpr uint32_t VEIL_COLOR = 0x77000000;
    static constexpr int CLOSE_WIDTH = 210;
    static constexpr int CLOSE_HEIGHT = 82;
    static constexpr int32_t EXTRA_DELAY_MS = 200;
    static constexpr double EXTRA_SPEED = 2000;
    // Where the bonus panel comes to rest, from the canvas's right and bottom edges. It stands
    // above the gacha screen's play buttons, whose price captions it would otherwise cover.
    static constexpr int EXTRA_RIGHT = 27;
    static constexpr int EXTRA_BOTTOM = 155;
    // The least room between the window and the bonus panel beside it.
    static constexpr int EXTRA_GAP = 12;
    static constexpr int32_t EVOLUTION_DELAY_MS = 1000;

    // The grid of n cards: its columns and rows, and the window's size.
    struct Grid {
        int columns;
        int rows;
        int windowWidth;
        int windowHeight;
    };
    static Grid gridOf(int n);
    // The window's left edge on a canvas of the given width: centred, unless the bonus panel at
    // its place would then cover the window's right side (the eleven's six columns reach under
    // it), when the window stands left of the panel instead.
    static double windowXOf(const Grid& grid, double canvasWidth, bool withExtraPanel);
    // The mark of card i: "ico_gacharesult_limitbreak", "ico_gacharesult_new" or none.
    static const char* markOf(const std::shared_ptr<RoboData>& oldRobo, int32_t newFlag);

    GachaResultDialog(Robos oldRobo, Robos newRobo, Flags newRoboFlag, Items extraItems, Robos oldExtraRobo,
                      Robos newExtraRobo, Flags newExtraRoboFlag, std::function<void()> callback);
    static void show(Robos oldRobo, Robos newRobo, Flags newRoboFlag, Items extraItems, Robos oldExtraRobo,
                     Robos newExtraRobo, Flags newExtraRoboFlag, std::function<void()> callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    const std::shared_ptr<GachaExtraPanel>& extraPanel() const { return extra_; }
    const std::vector<std::shared_ptr<zokr::ZoSprite>>& cards() const { return cards_; }
    const std::vector<const char*>& marks() const { return marks_; }
    const std::shared_ptr<zokr::ZoSprite>& window() const { return window_; }

private:
    void drawCard(size_t i, const std::shared_ptr<plat::Bitmap>& picture);
    void close();

    Robos oldRobo_;
    Robos newRobo_;
    Flags newRoboFlag_;
    Items extraItems_;
    Robos oldExtraRobo_;
    Robos newExtraRobo_;
    Flags newExtraRoboFlag_;
    std::function<void()> callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<GachaExtraPanel> extra_;
    std::shared_ptr<zokr::ZoSprite> window_;
    std::shared_ptr<PictureButton> close_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> cards_;
    std::vector<const char*> marks_;
    bool closed_ = false;
};

} // namespace tav
