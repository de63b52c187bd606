// A check box that answers with an id; with keep set it is one choice of several: a tap only checks
// it, and the owner unchecks the others (the country chooser, the consent boxes).
#pragma once

#include "tav/ui/CheckBoxBase.h"

#include <any>
#include <functional>

namespace tav {

class CheckBoxAdvance : public CheckBoxBase {
public:
    using Callback = std::function<void(bool checked, const std::any& id)>;

    CheckBoxAdvance(bool checked, std::any id, Callback callback, bool keep = false);

    std::any id;
    bool _keepCheck;

protected:
    bool toggles() const override { return !(_keepCheck && _check); }
    void notify() override;

private:
    Callback callback_;
};

} // namespace tav
