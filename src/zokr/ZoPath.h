// A path for an entity to follow: points for its centre, each with the speed of the approach to it
// and a callback run when the entity leaves it (or, for the last point, arrives). It also serves as
// a plain list of points (shift, unshift, push, pop, get), as the tilemap's users fill it.
#pragma once

#include "zokr/ZoPoint.h"
#include "zokr/util/ZoNumber.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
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

    // The list of points: a pushed or unshifted point keeps the current speed and has no callback.
    ZoPath& push(double x, double y) { return add(x, y); }
    ZoPath& unshift(double x, double y)
    {
        nodes_.insert(nodes_.begin(), ZoPathNode{x, y, 0, {}});
        return *this;
    }
    // The first (last) point, taken out; none when the path is empty.
    std::optional<ZoPoint> shift()
    {
        if (nodes_.empty())
            return std::nullopt;
        const ZoPoint first(nodes_.front().x, nodes_.front().y);
        nodes_.erase(nodes_.begin());
        return first;
    }
    std::optional<ZoPoint> pop()
    {
        if (nodes_.empty())
            return std::nullopt;
        const ZoPoint last(nodes_.back().x, nodes_.back().y);
        nodes_.pop_back();
        return last;
    }
    std::optional<ZoPoint> get(size_t index) const
    {
        if (index >= nodes_.size())
            return std::nullopt;
        return ZoPoint(nodes_[index].x, nodes_[index].y);
    }
    // "(x,y) -> (x,y) -> ..."
    std::string toString() const
    {
        std::string text;
        for (const ZoPathNode& node : nodes_) {
            if (!text.empty())
                text += " -> ";
            text += "(" + ZoNumber::toText(node.x) + "," + ZoNumber::toText(node.y) + ")";
        }
        return text;
    }

private:
    std::vector<ZoPathNode> nodes_;
};

} // namespace zokr
