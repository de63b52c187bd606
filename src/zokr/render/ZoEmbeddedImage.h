// A picture packaged with the program, known by its identity: the GPU cache holds one texture per
// image however many sprites show it.
#pragma once

#include "platform/bitmap/Bitmap.h"

#include <string>

namespace zokr {

struct ZoEmbeddedImage {
    std::string name;
    plat::Bitmap bitmap;
};

} // namespace zokr
