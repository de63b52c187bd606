// One linked GPU program with the locations of the engine's attributes and uniforms.
#pragma once

#include "platform/gpu/GpuContext.h"

#include <string>

namespace zokr {

class ZoShader {
public:
    // Links the program on the engine's current GPU context.
    ZoShader(std::string vertexSource, std::string fragmentSource, unsigned numbersPerVertex,
        plat::TextureFilter textureFilter);

    plat::GpuProgram program;
    unsigned rowSize;
    std::string vertexShader;
    std::string fragmentShader;
    // The name the cache holds it under; set by the cache.
    std::string key;
    plat::TextureFilter filter;

    // Attribute and uniform locations; -1 where the program has none.
    int aPos = -1;
    int aUv = -1;
    int aRgba = -1;
    int uMvp = -1;
    int uUvOff = -1;
    int uCol = -1;
    int uTex = -1;
};

} // namespace zokr
