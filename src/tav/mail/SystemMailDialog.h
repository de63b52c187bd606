// One system mail taken off the player's queue, shown through the system-mail dialogs; what it
// was opened with runs once the player has dealt with it, so that the next one can follow.
#pragma once

#include "tav/data/arguments/SystemMailDialogArguments.h"

#include "zokr/ZoState.h"

namespace tav {

class SystemMailDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "SystemMailDialog";

    explicit SystemMailDialog(SystemMailDialogArguments arguments);
    void create() override;
    void update() override;

private:
    SystemMailDialogArguments arguments_;
    bool handed_ = false;
};

} // namespace tav
