#include "tav/battle/field/view/FieldLayers.h"
#include "tav/common/ZoDisplaySprite.h"
#include "tav/common/ZoDisplaySpriteGroup.h"

#include "platform/displaylist/DisplayContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Piece {
    std::string name;
    std::shared_ptr<tav::ZoDisplaySprite> sprite;
};

Piece piece(const std::string& name, double y, int32_t sortOffset)
{
    auto sprite = std::make_shared<tav::ZoDisplaySprite>();
    sprite->setupByDisplayObject(std::make_shared<plat::DisplayContainer>());
    sprite->make(0, y);
    sprite->sortOffset = sortOffset;
    return {name, sprite};
}

// The pieces' names bottom to top as the container stacks them.
std::vector<std::string> stacked(const plat::DisplayContainer& container, const std::vector<Piece>& pieces)
{
    std::vector<std::string> names;
    for (const auto& child : container.children())
        for (const Piece& p : pieces)
            if (p.sprite->displayObject == child)
                names.push_back(p.name);
    return names;
}

} // namespace

TEST(FieldLayersTest, TheDepthSortStacksAHostsPiecesAmongTheRobosByTheirSortIndex)
{
    tav::FieldLayers layers;
    // The battle screen's group in the robos' container: the skill-chain counter far under every
    // robo, the draw gear far over them, only a floating robo over it.
    auto hud = std::make_shared<tav::ZoDisplaySpriteGroup>(layers.sortable->container);
    layers.shareSortable(hud);
    const std::vector<Piece> pieces = {piece("front", 460, 0), piece("gear", 604, 2000), piece("rear", 200, 0),
                                       piece("chain", 42, -1000), piece("middle", 330, 0),
                                       piece("floating", 100, 10000)};
    for (const Piece& p : pieces)
        (p.name == "gear" || p.name == "chain" ? *hud : *layers.sortable).add(p.sprite, false);
    layers.sortDepth();
    const std::vector<std::string> expected = {"chain", "rear", "middle", "front", "gear", "floating"};
    EXPECT_EQ(stacked(*layers.sortable->container, pieces), expected);
    // A robo moving forward passes another; the screen's pieces keep their places, whichever group
    // sorts.
    pieces[2].sprite->make(0, 500);
    layers.sortDepth();
    const std::vector<std::string> moved = {"chain", "middle", "front", "rear", "gear", "floating"};
    EXPECT_EQ(stacked(*layers.sortable->container, pieces), moved);
    // A piece that does not exist is not restacked; the others sort around it.
    pieces[5].sprite->destroy();
    pieces[0].sprite->make(0, 700);
    layers.sortDepth();
    const std::vector<std::string> without = {"chain", "middle", "rear", "front", "gear"};
    auto order = stacked(*layers.sortable->container, pieces);
    std::erase(order, "floating");
    EXPECT_EQ(order, without);
}
