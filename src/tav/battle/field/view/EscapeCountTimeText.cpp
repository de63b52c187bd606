/*
 * Shows the model's escapeTime divided by 1000 and rounded down: 2999 reads 2, and 999 down to 1
 * read 0 until the text disposes itself.
 */
#include "tav/battle/field/view/EscapeCountTimeText.h"

#include "tav/battle/field/RoboModel.h"

#include <string>

namespace tav {

// The base class is initialised first, so `model` is read here before it is moved into model_.
EscapeCountTimeText::EscapeCountTimeText(std::shared_ptr<RoboModel> model, double x, double y,
                                         std::shared_ptr<zokr::ZoFont> font)
    : ZoText(x, y, std::move(font), std::to_string(model->escapeTime / 1000))
    , model_(std::move(model))
{
}

void EscapeCountTimeText::update()
{
    if (disposed)
        return;
    if (model_->escapeTime <= 0) {
        dispose();
        return;
    }
    ZoText::update();
    // Rebuilt only when the number shown changes.
    const std::string shown = std::to_string(model_->escapeTime / 1000);
    if (shown != text())
        text(shown);
}

} // namespace tav
