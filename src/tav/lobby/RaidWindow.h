// The window the raid lobby's dialogs stand in: the canvas under a black curtain of the dialog's
// own opacity, a framed dark panel at its place, the title at the panel's top, and the darkened
// bands with dotted edges that hold their lists.
#pragma once

#include "tav/ui/ListMount.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace zokr {
class ZoEntity;
class ZoGroup;
class ZoState;
} // namespace zokr

namespace tav {

class PictureButton;
class SwipeableGroup;

class RaidWindow {
public:
    static constexpr uint32_t FILL = 0xF0283440;
    static constexpr int CLOSE_SIZE = 64;
    using Picture = std::shared_ptr<const plat::Bitmap>;

    // Centred across; `top` the panel's top edge, or centred with `offsetY` when top is negative.
    RaidWindow(int width, int height, double top = -1, double offsetY = 0);

    // The whole canvas: curtain, panel and title (centred in a band of titleBand px).
    plat::Bitmap compose(uint32_t curtain, const std::string& title, double titleSize, int titleBand) const;
    // A darkened band across the panel, from `top` (panel coordinates) for h px, with the dotted line
    // along its edges.
    void band(plat::Bitmap& canvas, int top, int w, int h, const Picture& dotline, uint32_t shade = 0x66000000) const;
    // The orange close button at the panel's top right corner, with the cancel sound.
    std::shared_ptr<PictureButton> closeButton() const;
    // The laid-out list added to the dialog, its scroll bar in a group of its own over it, and the
    // close button that takes the dialog off at once.
    using Mounted = ListMount;
    Mounted mountList(zokr::ZoState& dialog, const std::shared_ptr<SwipeableGroup>& list) const;
    // Entry animation 1 on every part; `moved` runs once for each picture moved.
    static void moveOn(std::initializer_list<std::shared_ptr<zokr::ZoEntity>> parts, const std::function<void()>& moved = {});

    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;
};

} // namespace tav
