// Some cells of one grid in a stated order: the lines, lanes, neighbourhoods and stencil picks
// that a grid answers, to iterate, count, or spread a concentrated target over. A value with room
// for a whole grid, so asking never allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tav {

class SectionSprite;

class SectionList {
public:
    void add(SectionSprite* cell)
    {
        if (cell && size_ < cells_.size())
            cells_[size_++] = cell;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    SectionSprite* operator[](size_t i) const { return cells_[i]; }
    SectionSprite* const* begin() const { return cells_.data(); }
    SectionSprite* const* end() const { return cells_.data() + size_; }
    bool contains(const SectionSprite* cell) const;

    // Cells holding a robo, alive or not; cells with a living robo; the HP of the robos held.
    uint32_t countAvailableRobos() const;
    uint32_t countAliveRobo() const;
    uint32_t calculateTotalHp() const;
    // Every cell shoots at `target` until now + time (see SectionGroup::concentrateTarget).
    void concentrateTarget(SectionSprite& target, int32_t time, bool forceShootReady) const;

private:
    std::array<SectionSprite*, 9> cells_{};
    size_t size_ = 0;
};

} // namespace tav
