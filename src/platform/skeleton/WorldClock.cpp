/*
 * Keeps a list of shared armatures and moves each live one by the same seconds. A listener may
 * change the list in the middle of a pass, so removal only empties an entry while advancing_ is
 * above zero, and compact() drops empty and disposed entries once the outermost pass ends.
 * Additions go to the end, past the part a running pass covers.
 */
#include "platform/skeleton/WorldClock.h"

#include <algorithm>

namespace plat {

void WorldClock::add(const std::shared_ptr<Armature>& armature)
{
    if (!armature || armature->disposed() || contains(*armature))
        return;
    armatures_.push_back(armature);
}

void WorldClock::remove(const Armature& armature)
{
    for (auto& entry : armatures_) {
        if (entry.get() == &armature) {
            // Entries leave once no advance walks the list.
            entry.reset();
            break;
        }
    }
    if (!advancing_)
        compact();
}

bool WorldClock::contains(const Armature& armature) const
{
    return std::any_of(armatures_.begin(), armatures_.end(),
                       [&](const std::shared_ptr<Armature>& a) { return a.get() == &armature; });
}

void WorldClock::clear()
{
    for (auto& entry : armatures_)
        entry.reset();
    if (!advancing_)
        compact();
}

size_t WorldClock::size() const
{
    return size_t(std::count_if(armatures_.begin(), armatures_.end(),
                                [](const std::shared_ptr<Armature>& a) { return a && !a->disposed(); }));
}

void WorldClock::advanceTime(double seconds)
{
    ++advancing_;
    // Fixed before the loop, so an armature added by a listener waits. Indexes stay valid when
    // that push reallocates the vector; iterators would not.
    const size_t count = armatures_.size();
    try {
        for (size_t i = 0; i < count; ++i) {
            // A copy keeps the armature alive through its own listener.
            std::shared_ptr<Armature> armature = armatures_[i];
            if (armature && !armature->disposed())
                armature->advanceTime(seconds);
        }
    } catch (...) {
        // The depth has to come back down on a throw too, or the list would never be compacted
        // again.
        --advancing_;
        if (!advancing_)
            compact();
        throw;
    }
    --advancing_;
    if (!advancing_)
        compact();
}

void WorldClock::compact()
{
    armatures_.erase(std::remove_if(armatures_.begin(), armatures_.end(),
                                    [](const std::shared_ptr<Armature>& a) { return !a || a->disposed(); }),
                     armatures_.end());
}

WorldClock& WorldClock::clock()
{
    static WorldClock shared;
    return shared;
}

void WorldClock::resetForTests()
{
    clock().armatures_.clear();
    clock().advancing_ = 0;
}

} // namespace plat
