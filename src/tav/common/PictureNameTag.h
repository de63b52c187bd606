// A developer's aid for telling the placeholder pictures apart on screen: with the config switch
// "debug.pictureNames" on, every picture read from a file carries its file name as a small tag in
// its lower left corner. Off (the default), pictures are left as they are.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <string>

namespace tav {

class PictureNameTag {
public:
    static constexpr const char* CONFIG_KEY = "debug.pictureNames";

    static bool enabled();
    // Tags the picture read from the path when the switch is on.
    static void apply(plat::Bitmap& picture, const std::string& path);
};

} // namespace tav
