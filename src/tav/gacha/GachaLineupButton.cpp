#include "tav/gacha/GachaLineupButton.h"

#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"

namespace tav {

GachaLineupButton::GachaLineupButton(std::function<void()> callback)
    : button_(std::make_shared<ButtonBase>())
{
    width = WIDTH;
    height = HEIGHT;
    button_->setType(ButtonBase::TYPE_PUSH);
    // Above the swipe list of panels, so that a press on it is not taken for a swipe.
    button_->priorityID = 1;
    const auto picture = CommonUIDesc::builtIn("btn_question2");
    button_->load(picture && !picture->bitmap.empty() ? picture->bitmap : plat::Bitmap(WIDTH, HEIGHT, 0xFF4080C0));
    button_->setButtonCallback(std::move(callback));
}

void GachaLineupButton::setup()
{
    if (button_->parent())
        return;
    add(button_);
}

} // namespace tav
