// A path for an entity to follow: points for its centre, each with the speed of the approach to it
// and a callback run when the entity leaves it (or, for the last point, arrives).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace zokr {

struct ZoPathNode {
    double x = 0;
    double y = 0;
    // px/s; 0 keeps the current speed; below 0 marks a leading point that is jumped to at once.
    double speed = 0;
    std::function<void()> callback;
};

class ZoPath {
public:
    ZoPath& add(double x, double y, double speed = 0, std::function<void()> callback = {})
    {
        nodes_.push_back(ZoPathNode{x, y, speed, std::move(callback)});
        return *this;
    }
    // Drops every point; an entity still following the path stops at its next update.
    void destroy() { nodes_.clear(); }

    size_t size() const { return nodes_.size(); }
    // The point at an index, or none outside the path.
    const ZoPathNode* at(long index) const
    {
        return index >= 0 && size_t(index) < nodes_.size() ? &nodes_[size_t(index)] : nullptr;
    }

private:
    std::vector<ZoPathNode> nodes_;
};

} // namespace zokr
