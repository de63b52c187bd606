// The plain check box (the stamina boost of the stage-start dialog, boxes in friend lists).
#pragma once

#include "tav/ui/CheckBoxBase.h"

#include <functional>

namespace tav {

class CheckBox : public CheckBoxBase {
public:
    using Callback = std::function<void(bool checked)>;

    CheckBox(bool checked, Callback callback);

protected:
    void notify() override;

private:
    Callback callback_;
};

} // namespace tav
