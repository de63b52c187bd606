// How a two-button confirmation answers: once, and only after the dialog has left the stack, so
// that the caller may open the next dialog or send a request from within its callback.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace zokr {
class ZoState;
}

namespace tav {

class ConfirmationAnswer {
public:
    using Callback = std::function<void(int choice)>;

    explicit ConfirmationAnswer(Callback callback = {}) : callback_(std::move(callback)) {}

    // Pops the dialog, then calls back with the choice; later choices are dropped. A dialog that
    // built on another drawing layer hands back the one it found (`layer`) before it leaves.
    void give(zokr::ZoState& dialog, int choice, std::optional<int32_t> layer = std::nullopt);

private:
    Callback callback_;
    bool given_ = false;
};

} // namespace tav
