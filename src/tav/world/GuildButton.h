// The world map's guild button: the guild icon and, above 0, the count badge, which never shows
// more than two digits.
#pragma once

#include "tav/ui/ButtonBase.h"

#include <cstdint>
#include <memory>

namespace tav {

class UiLoads;

class GuildButton : public ButtonBase {
public:
    static constexpr int WIDTH = 90;
    static constexpr int HEIGHT = 90;
    static constexpr int32_t BADGE_MAX = 99;

    explicit GuildButton(int32_t count = 0);

    bool isLoaded() const override;
    // Draws the icon and the badge for that count; drawn again once the icon has arrived.
    void refresh(int32_t count);
    void dispose() override;

    // The number on the badge; 0 when none shows.
    int32_t badge() const { return badge_; }

private:
    std::shared_ptr<UiLoads> loads_;
    int32_t count_ = 0;
    int32_t badge_ = 0;
};

} // namespace tav
