// The letter-by-letter reveal the three typewriter texts share: one step now and one per frame
// after, each adding textSpeed x dt letters (fractions carry over), until the text reports that
// everything shows; the callback then runs once, on the step after the last letters appeared.
#pragma once

#include "zokr/ZoEntity.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class SequentialReveal {
public:
    // Whether the whole text shows; and how to show the first `count` letters.
    using Done = std::function<bool()>;
    using Show = std::function<void(int32_t count)>;

    SequentialReveal(Done done, Show show) : done_(std::move(done)), show_(std::move(show)) { }

    // Steps stop when the owner is gone or disposed. fullLength is what a negative speed adds.
    void start(const std::shared_ptr<zokr::ZoEntity>& owner, double speed, std::function<void()> callback,
               int32_t fullLength);
    // The next step reveals the rest.
    void forward() { textSpeed = -1; }

    double textSpeed = 0;
    int32_t count() const { return count_; }

private:
    void step();

    Done done_;
    Show show_;
    std::weak_ptr<zokr::ZoEntity> owner_;
    std::function<void()> callback_;
    int32_t count_ = 0;
    double carry_ = 0;
    int32_t fullLength_ = 0;
    uint32_t run_ = 0;
};

} // namespace tav
