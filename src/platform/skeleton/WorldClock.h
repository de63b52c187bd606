// The shared clock of armatures: each frame the engine advances it by the frame's game time, and
// it advances every armature on it. Armatures may be added, removed or disposed while it runs
// (from a complete listener); those added then move from the next advance on.
#pragma once

#include "platform/process/ProcessReset.h"
#include "platform/skeleton/Armature.h"

#include <memory>
#include <vector>

namespace plat {

class WorldClock {
public:
    // Adding an armature that is already on the clock changes nothing.
    void add(const std::shared_ptr<Armature>& armature);
    void remove(const Armature& armature);
    bool contains(const Armature& armature) const;
    void clear();
    // Armatures on the clock, disposed ones not counted.
    size_t size() const;
    void advanceTime(double seconds);

    // The clock the engine advances.
    static WorldClock& clock();
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};

private:
    void compact();

    std::vector<std::shared_ptr<Armature>> armatures_;
    int advancing_ = 0;
};

} // namespace plat
