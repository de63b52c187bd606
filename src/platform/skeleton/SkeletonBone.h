// One bone of a built armature as the last pose left it, in the armature's space.
#pragma once

#include "platform/displaylist/DisplayMatrix.h"

#include <cmath>
#include <string>

namespace plat {

class SkeletonBone {
public:
    SkeletonBone(std::string name, int parent) : name_(std::move(name)), parent_(parent) {}

    const std::string& name() const { return name_; }
    // The index of the parent bone, or -1.
    int parent() const { return parent_; }
    float globalX() const { return world_.tx; }
    float globalY() const { return world_.ty; }
    // Radians, clockwise on screen: the direction the bone's x axis points in.
    float globalRotation() const { return std::atan2(world_.b, world_.a); }
    const DisplayMatrix& world() const { return world_; }

private:
    friend class Armature;

    std::string name_;
    int parent_;
    DisplayMatrix world_;
};

} // namespace plat
