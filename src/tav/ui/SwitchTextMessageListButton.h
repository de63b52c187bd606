// A switch text button with a count badge in a 20 px margin above and to the right of its
// background: the mail box's tabs with their numbers of mails.
#pragma once

#include "tav/ui/SwitchTextButton.h"

#include "platform/bitmap/TextField.h"

#include <cstdint>
#include <memory>

namespace tav {

class SwitchTextMessageListButton : public SwitchTextButton {
public:
    static constexpr int MARGIN = 20;
    static constexpr int MAX_SHOWN_COUNT = 99;
    static constexpr const char* BADGE = "mat_notice";

    SwitchTextMessageListButton(std::shared_ptr<plat::TextField> onText, std::shared_ptr<plat::TextField> offText,
                                int width, int height, bool on = false,
                                const std::shared_ptr<ScaledBitmap>& offBg9 = nullptr,
                                const std::shared_ptr<ScaledBitmap>& onBg9 = nullptr, double textOffsetX = 0,
                                double textOffsetY = 0, int32_t count = 0);

    using SwitchTextButton::refresh;
    void refresh(bool on, int32_t count);
    void refreshNum(int32_t count);
    // The count field; its text is what the badge showed last.
    const std::shared_ptr<plat::TextField>& countField() const { return countField_; }
    bool showsBadge() const { return badgeShown_; }

protected:
    void drawFace() override;

private:
    int32_t count_ = 0;
    std::shared_ptr<plat::TextField> countField_;
    bool badgeShown_ = false;
};

} // namespace tav
