/*
 * Turns a speed into whole letters per step. start() resets the counters and takes the first step
 * at once; step() then queues itself until done_ reports the end.
 */
#include "tav/ui/SequentialReveal.h"

#include "zokr/Zo.h"

#include <cmath>

namespace tav {

void SequentialReveal::start(const std::shared_ptr<zokr::ZoEntity>& owner, double speed,
                             std::function<void()> callback, int32_t fullLength)
{
    owner_ = owner;
    textSpeed = speed;
    callback_ = std::move(callback);
    count_ = 0;
    carry_ = 0;
    fullLength_ = fullLength;
    ++run_;
    step();
}

void SequentialReveal::step()
{
    if (done_()) {
        // Emptied before the call, so a callback that starts a new run does not have its new
        // callback wiped.
        auto callback = std::move(callback_);
        callback_ = nullptr;
        if (callback)
            callback();
        return;
    }
    // At 0.4 letters a step, the sums 0.4, 0.8 and 1.2 show nothing twice, then one letter,
    // carrying 0.2.
    const double n = textSpeed < 0 ? double(fullLength_) : textSpeed * zokr::Zo::dt + carry_;
    const double k = std::floor(n);
    carry_ = n - k;
    if (k >= 1) {
        count_ += int32_t(k);
        show_(count_);
    }
    // A second start abandons the steps of the first.
    zokr::Zo::scheduleCallback(1, [this, owner = owner_, run = run_] {
        // The owner is tested first: in the typewriter texts the reveal is a member of its owner,
        // so its fields may be read only while the owner lives.
        auto alive = owner.lock();
        if (!alive || alive->disposed || run != run_)
            return;
        step();
    });
}

} // namespace tav
