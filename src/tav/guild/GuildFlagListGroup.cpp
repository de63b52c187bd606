/*
 * Keeps one set of cells for all three layers: changing the layer only changes order_ and the
 * check marks, without loading pictures again. A tapped cell checks itself and reports to
 * picked(), which clears the others and passes the id on with the current layer. setup() has to
 * run before anything can be checked or scrolled to.
 */
#include "tav/guild/GuildFlagListGroup.h"

#include "tav/guild/GuildFlagPieceContainer.h"

#include <algorithm>

namespace tav {

// columnNum_ is the index of the last column, not the number of columns: a width of 550 gives 550
// / 134 - 1 = 3, thus four cells to a row.
GuildFlagListGroup::GuildFlagListGroup(int w, int h, std::function<void(int32_t, int32_t)> callback)
    : SwipeableGroup(false)
    , callback_(std::move(callback))
    , columnNum_(w / PITCH - 1)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
}

// With columns 3, index 5 gives column 1 and row 1, at (134, 134).
std::pair<int, int> GuildFlagListGroup::cellPosition(size_t index, int columns)
{
    const int perRow = columns + 1;
    return {PITCH * int(index % size_t(perRow)), PITCH * int(index / size_t(perRow))};
}

void GuildFlagListGroup::setup(int32_t layer, int32_t count, int32_t checkedId)
{
    clearList();
    order_ = layer;
    const auto pick = [this](int32_t id) { picked(id); };
    // The "none" cell comes first, so the picture of an id stands at index id + 1.
    cells_.push_back(std::make_shared<GuildFlagPieceContainer>(-1, layer, 1, pick, true, checkedId == -1));
    for (int32_t id = 0; id < count; ++id)
        cells_.push_back(std::make_shared<GuildFlagPieceContainer>(id, layer, 1, pick, true, id == checkedId));
    updateScrollBarAddTiming = false;
    for (const auto& cell : cells_) {
        cell->list = std::static_pointer_cast<SwipeableGroup>(shared_from_this());
        add(cell);
    }
    updateScrollBarAddTiming = true;
    setupGroup();
}

// Cells get their places before the base positions are taken from them; changeCheckedItem later
// scrolls by those.
void GuildFlagListGroup::setupGroup()
{
    for (size_t i = 0; i < cells_.size(); ++i) {
        const auto [cx, cy] = cellPosition(i, columnNum_);
        cells_[i]->x = cx;
        cells_[i]->y = cy;
    }
    resetBasePositionMap();
    updateBasePositions();
    updateScrollBar();
}

void GuildFlagListGroup::update()
{
    // Each cell shows as soon as its picture is in, without holding up the editor.
    for (const auto& cell : cells_)
        if (!cell->isSetuped() && cell->isLoaded())
            cell->setup();
    SwipeableGroup::update();
}

// Id 4 stands at index 5, so its row begins at 134 and the offset is -134. An id without a cell
// leaves everything unchecked and the list at its top.
void GuildFlagListGroup::changeCheckedItem(int32_t layer, int32_t id)
{
    order_ = layer;
    setItemsPosition(0);
    std::shared_ptr<GuildFlagPieceContainer> checked;
    for (const auto& cell : cells_) {
        cell->setCheck(cell->id == id);
        if (cell->id == id)
            checked = cell;
    }
    if (!checked)
        return;
    // The checked row to the top of the view, the list's end no further up than the view's bottom.
    const int offset = -int(getBasePosition(checked).y);
    setItemsPosition(std::max(offset, std::min(0, getMaximumOffset())));
}

std::shared_ptr<GuildFlagPieceContainer> GuildFlagListGroup::cellOf(int32_t id) const
{
    for (const auto& cell : cells_)
        if (cell->id == id)
            return cell;
    return nullptr;
}

void GuildFlagListGroup::picked(int32_t id)
{
    for (const auto& cell : cells_)
        if (cell->id != id)
            cell->setCheck(false);
    if (callback_)
        callback_(order_, id);
}

// Also run at the start of setup(), so a repeated setup replaces the cells instead of adding to
// them.
void GuildFlagListGroup::clearList()
{
    for (const auto& cell : cells_) {
        remove(cell);
        cell->dispose();
    }
    cells_.clear();
}

void GuildFlagListGroup::dispose()
{
    clearList();
    SwipeableGroup::dispose();
}

} // namespace tav
