// The whole seconds left before a robo escapes, beside the escape icon on its bar; it goes when
// the model's time has run out.
#pragma once

#include "zokr/text/ZoText.h"

#include <memory>

namespace tav {

class RoboModel;

class EscapeCountTimeText : public zokr::ZoText {
public:
    EscapeCountTimeText(std::shared_ptr<RoboModel> model, double x, double y, std::shared_ptr<zokr::ZoFont> font);

    void update() override;

private:
    std::shared_ptr<RoboModel> model_;
};

} // namespace tav
