// The small check box of the guild dialogs.
#pragma once

#include "tav/ui/CheckBoxBase.h"

#include <functional>

namespace tav {

class SmallCheckBox : public CheckBoxBase {
public:
    using Callback = std::function<void(bool checked)>;

    SmallCheckBox(bool checked, Callback callback);

protected:
    void notify() override;

private:
    Callback callback_;
};

} // namespace tav
