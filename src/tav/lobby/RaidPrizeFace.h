// The face every row of the raid's prize lists wears: the row's plate, the light plate at the
// right carrying the main prize's picture, the dark ribbon at the top left for the row's label,
// and the names of the main prize and of at most two more beside the light plate.
#pragma once

#include "tav/data/compati/ItemParam.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class ItemIconSprite;

class RaidPrizeFace {
public:
    static constexpr int PLATE = 120;
    using Items = std::optional<std::vector<std::shared_ptr<ItemParam>>>;

    // The plates and the icon (when it has a picture); the light plate's left edge.
    static double drawPlates(plat::Bitmap& face, const std::shared_ptr<ItemIconSprite>& icon);
    // The label on the ribbon.
    static void writeLabel(plat::Bitmap& face, const std::string& label);
    // The names shown, main prize first.
    static std::vector<std::string> namesOf(const Items& items);
    static void writeNames(plat::Bitmap& face, const std::vector<std::string>& names, double plateX);
    // The main prize's picture, made once it has loaded; none for an empty prize.
    static std::shared_ptr<ItemIconSprite> iconOf(const Items& items, std::function<void()> drawn);
};

} // namespace tav
