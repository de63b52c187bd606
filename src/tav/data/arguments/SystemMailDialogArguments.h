#pragma once

#include <functional>
#include <memory>

namespace tav {

struct ReceivedSystemMailData;

// "SystemMailDialog": one dialog-type system mail taken off the player's queue; then() runs once
// the player has dealt with it, so that the next one can follow.
struct SystemMailDialogArguments {
    std::shared_ptr<ReceivedSystemMailData> mail;
    std::function<void()> then;
};

} // namespace tav
