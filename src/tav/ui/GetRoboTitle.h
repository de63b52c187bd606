// The banner above a robo panel when a robo is obtained: get, first get, limit break (with a line
// of explanation) or grade evolution complete, on a faint blurred black plate.
#pragma once

#include "zokr/ZoGroup.h"

#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class UiLoads;

class GetRoboTitle : public zokr::ZoGroup {
public:
    static constexpr int TYPE_DEFAULT = 0;
    static constexpr int TYPE_NEW = 1;
    static constexpr int TYPE_EVOLUTION = 2;
    static constexpr int TYPE_GRADE_EVOLUTION = 3;

    static constexpr int WIDTH = 508;
    static constexpr int HEIGHT = 84;
    static constexpr int EVOLUTION_HEIGHT = 144;
    static constexpr double BACK_ALPHA = 0.3;

    // Starts the loads of the four captions.
    GetRoboTitle();

    bool isLoaded() const override;
    // Draws the banner of that type, once, after loading; an unknown type is the default one.
    void setup(int type);
    void dispose() override;

    int type() const { return type_; }
    static const char* captionOf(int type);
    const std::shared_ptr<zokr::ZoSprite>& back() const { return back_; }
    const std::shared_ptr<zokr::ZoSprite>& front() const { return front_; }

private:
    std::shared_ptr<UiLoads> loads_;
    int type_ = TYPE_DEFAULT;
    std::shared_ptr<zokr::ZoSprite> back_;
    std::shared_ptr<zokr::ZoSprite> front_;
};

} // namespace tav
