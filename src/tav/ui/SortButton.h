// A sort tab of the garage's card list: orange with yellow arrows while it is the active order,
// green otherwise, the arrow showing the direction. It acts at the release itself and changes
// nothing by itself: the owner flips, enables and disables the tabs and redraws them.
#pragma once

#include "tav/ui/ScaledBitmap.h"

#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/TextField.h"

#include <functional>
#include <memory>
#include <string>

namespace tav {

class SortButton : public zokr::ZoExtendedSprite {
public:
    static constexpr int WIDTH = 150;
    static constexpr int HEIGHT = 45;

    using Callback = std::function<void(SortButton& button)>;

    SortButton(int index, double x, double y, const std::string& textKey, bool descending, Callback callback);

    void refresh();
    // Neither redraws.
    void enable() { disabled = false; }
    void disable() { disabled = true; }

    int index;
    bool descending;
    // Not the active order.
    bool disabled = false;

    const plat::Bitmap& brush() const { return brush_; }
    const std::shared_ptr<plat::TextField>& caption() const { return caption_; }

private:
    Callback callback_;
    plat::Bitmap active_;
    plat::Bitmap inactive_;
    std::shared_ptr<plat::TextField> caption_;
    plat::Bitmap brush_;
};

} // namespace tav
