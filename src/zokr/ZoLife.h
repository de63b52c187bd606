// The one lifetime guard of the client: whoever hands a callback to something that may answer
// later (a load, a timer, a reply, a dialog's answer, the end of a motion) wraps it in its owner's
// guard, and an answer that comes after the owner ended or went away changes nothing.
#pragma once

#include <memory>
#include <utility>

namespace zokr {

// Every entity and state holds one (ZoEntity::guard, ended by dispose); any other owner (a mode of
// the battle, a view, a service) holds a ZoLife of its own and ends it when it is done, or simply
// by going away.
class ZoLife {
public:
    ZoLife() = default;
    // A copy is another owner: the guards of the original stay the original's.
    ZoLife(const ZoLife&) { }
    ZoLife& operator=(const ZoLife&) { return *this; }
    ~ZoLife() = default;

    // A callable that runs fn with its arguments only while this life lasts; afterwards, and when
    // made after the end, it does nothing. It may be made in the owner's constructor.
    template <class Fn> auto guard(Fn fn) const
    {
        std::weak_ptr<const bool> watch;
        if (!ended_) {
            if (!token_)
                token_ = std::make_shared<const bool>(true);
            watch = token_;
        }
        return [watch = std::move(watch), fn = std::move(fn)](auto&&... args) mutable {
            if (watch.expired())
                return;
            fn(std::forward<decltype(args)>(args)...);
        };
    }

    // Every guard made so far, and every one made from now on, does nothing.
    void end()
    {
        ended_ = true;
        token_.reset();
    }
    bool ended() const { return ended_; }

private:
    // Made with the first guard, so that owners that never hand out a callback pay nothing; held
    // only here, so that a guard sees the owner end or go.
    mutable std::shared_ptr<const bool> token_;
    bool ended_ = false;
};

} // namespace zokr
