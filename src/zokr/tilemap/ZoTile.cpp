/*
 * Gives a tile its map, index and size, and looks up properties, with a null pointer for an
 * unknown key.
 */
#include "zokr/tilemap/ZoTile.h"

namespace zokr {

ZoTile::ZoTile(const std::shared_ptr<ZoTilemap>& owner, uint32_t tileIndex, double tileWidth, double tileHeight)
    : map(owner), index(tileIndex)
{
    width = tileWidth;
    height = tileHeight;
}

const std::any* ZoTile::getProperty(const std::string& key) const
{
    const auto it = properties_.find(key);
    return it == properties_.end() ? nullptr : &it->second;
}

} // namespace zokr
