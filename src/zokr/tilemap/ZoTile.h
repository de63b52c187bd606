// One tile index of a map: the sides it blocks, whether it blocks one way only, a callback and free
// properties. A single tile serves every cell of its index; an overlap test places it on the cell.
#pragma once

#include "zokr/ZoEntity.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zokr {

class ZoTilemap;

class ZoTile : public ZoEntity {
public:
    using Callback = std::function<void(ZoTile& tile, ZoEntity& entity)>;

    ZoTile(const std::shared_ptr<ZoTilemap>& map, uint32_t index, double tileWidth, double tileHeight);

    // The owning map; none once it is gone.
    std::weak_ptr<ZoTilemap> map;
    const uint32_t index;
    // The blocking sides, of LEFT, RIGHT, UP, DOWN.
    uint32_t collision = NONE;
    // A one-way side blocks only an entity that arrives from that side.
    bool oneWay = false;
    Callback callback;

    void setCallback(Callback fn) { callback = std::move(fn); }
    void setProperty(const std::string& key, std::any value) { properties_[key] = std::move(value); }
    // None when absent.
    const std::any* getProperty(const std::string& key) const;
    bool hasProperty(const std::string& key) const { return properties_.count(key) != 0; }

    std::string className() const override { return "ZoTile"; }

private:
    std::map<std::string, std::any> properties_;
};

} // namespace zokr
