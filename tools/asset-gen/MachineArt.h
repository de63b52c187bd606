// The robos as drawn machines: a body, a head, arms and the weapon of the robo's range type,
// coloured by its parameter type, standing with its feet on the bottom of a unit box and facing
// right (the battle mirrors the player's). Enemy machines have their own shape language (hunched,
// spiked, a single red eye, dark armour), so that a player tells them from their own at a glance.
// The chest plate carries the robo's key colour in every picture of it.
#pragma once

#include "tools/asset-gen/Paint.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace assetgen {

struct Machine {
    int range = 0;
    int param = 0;
    bool enemy = false;
    bool flying = false;
    bool large = false;
    uint32_t chest = 0xFF808080;
    // Varies details (antenna, trim) between machines of the same facts.
    uint32_t seed = 0;

    // From the catalogue's facts of a robo; without facts, the seed picks them.
    static Machine of(const nlohmann::json& facts, uint32_t seed, uint32_t chest);
    uint32_t armour() const;
    uint32_t trim() const;
    uint32_t eye() const;
};

class MachineArt {
public:
    // Draws the machine into the unit box whose top left is (x, y) and whose side is size pixels.
    static void draw(Paint& paint, const Machine& machine, double x, double y, double size);
};

} // namespace assetgen
