// The flag editor's scrolling grid of pieces: the "none" cell and the pictures 0 to count - 1,
// four to a row, the current layer's piece checked and scrolled to the top of the view.
#pragma once

#include "tav/ui/SwipeableGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tav {

class GuildFlagPieceContainer;

class GuildFlagListGroup : public SwipeableGroup {
public:
    static constexpr int PITCH = 134;
    static constexpr int itemWidth = 128;
    static constexpr int itemHeight = 128;

    GuildFlagListGroup(int width, int height, std::function<void(int32_t layer, int32_t id)> callback);

    void setup(int32_t layer, int32_t count, int32_t checkedId = 1);
    void setupGroup();
    void changeCheckedItem(int32_t layer, int32_t id);
    void clearList();
    void update() override;
    void dispose() override;

    int32_t layer() const { return order_; }
    int columnNum() const { return columnNum_; }
    const std::vector<std::shared_ptr<GuildFlagPieceContainer>>& cells() const { return cells_; }
    std::shared_ptr<GuildFlagPieceContainer> cellOf(int32_t id) const;
    // Where the cell of that place in the list stands.
    static std::pair<int, int> cellPosition(size_t index, int columns);

private:
    void picked(int32_t id);

    std::function<void(int32_t, int32_t)> callback_;
    int32_t order_ = 0;
    int columnNum_;
    std::vector<std::shared_ptr<GuildFlagPieceContainer>> cells_;
};

} // namespace tav
