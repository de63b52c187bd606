// The rest pose of the placeholder robo armature without its pictures: where each bone stands
// relative to the armature's origin, its parents' transforms applied, for an armature of that box
// whose origin sits at the body's feet. The battle's rules time hits from these places, so they
// read them here rather than from anything drawn.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct PlacedBone {
    std::string name;
    double x = 0;
    double y = 0;
};

std::vector<PlacedBone> placeholderRoboPose(int width, int height);

} // namespace plat
