// A stepping stone for heavy screens: a blank state that shows a still picture of the old screen
// while the old states are disposed, and only then switches to the next state, so the old screen
// is gone before the new one is built.
#pragma once

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <memory>
#include <optional>

namespace tav {

class BlankSwitchState : public zokr::ZoState {
public:
    // Without a screenshot it takes a picture of the current frame at once.
    explicit BlankSwitchState(std::shared_ptr<zokr::ZoState> nextState,
                              std::optional<plat::Bitmap> screenshot = std::nullopt);

    void create() override;

    const std::shared_ptr<zokr::ZoState>& nextState() const { return nextState_; }
    bool holdsScreenshot() const { return screenshot_.has_value(); }

private:
    std::shared_ptr<zokr::ZoState> nextState_;
    std::optional<plat::Bitmap> screenshot_;
};

} // namespace tav
