// What the raid's prize lists share: one row of 140 px per entry of the table at 145 px steps (an
// entry without a row leaves its gap), and the scroll that brings the entry that concerns the
// player to the top after the dialog has moved in.
#pragma once

#include "tav/lobby/RaidWindow.h"
#include "tav/ui/SwipeableGroup.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zokr {
class ZoEntity;
class ZoSprite;
class ZoState;
} // namespace zokr

namespace tav {

class RaidPrizeList : public SwipeableGroup {
public:
    static constexpr int ROW_PITCH = 145;
    static constexpr int ROW_X = 14;
    static constexpr int ROW_HEIGHT = 140;
    static constexpr int32_t FOCUS_DELAY_MS = 100;

    bool isLoaded() const override;
    // Lays the rows out.
    virtual void setup() = 0;
    // What a prize dialog builds in create: the drawn window, the list laid out at the top of its
    // band (areaTop below the window's top) with its scroll bar and close button, all moving in
    // while touches wait, then the focus; `focused` once touches are back.
    RaidWindow::Mounted openIn(zokr::ZoState& dialog, const RaidWindow& window, const plat::Bitmap& canvas, int areaTop,
                               std::function<void()> focused);
    // Waits 100 ms, then scrolls (in about 300 ms) to the focused entry, held within both ends of
    // the list, or to the start without one; the callback 100 ms after the list arrives. A list
    // that fits its view calls back at once.
    void focus(std::function<void()> callback);
    // Touches wait while the dialog's parts move in (entry animation 1) and the list scrolls to its
    // focus; then they come back and `focused` runs.
    void moveOnAndFocus(std::initializer_list<std::shared_ptr<zokr::ZoEntity>> parts, std::function<void()> focused);
    // Minus 145 times the index of the focused entry; none when no entry is focused.
    const std::optional<int>& offset() const { return offset_; }

protected:
    RaidPrizeList(int w, int h, std::optional<int> offset);
    // The row of the entry at that index of the table.
    void keepRow(std::shared_ptr<zokr::ZoSprite> row, size_t index);
    // Adds every row kept, at its entry's place.
    void placeRows();

private:
    std::optional<int> offset_;
    std::vector<std::pair<std::shared_ptr<zokr::ZoSprite>, size_t>> placed_;
};

} // namespace tav
