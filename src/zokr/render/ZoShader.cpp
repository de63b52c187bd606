/*
 * Links a GPU program from two GLSL sources and looks up its attribute and uniform locations once,
 * for later draws to use. Construction throws when there is no GPU context.
 */
#include "zokr/render/ZoShader.h"

#include "zokr/Zo.h"

#include <stdexcept>

namespace zokr {

ZoShader::ZoShader(
    std::string vertexSource, std::string fragmentSource, unsigned numbersPerVertex, plat::TextureFilter textureFilter)
    : rowSize(numbersPerVertex)
    , vertexShader(std::move(vertexSource))
    , fragmentShader(std::move(fragmentSource))
    , filter(textureFilter)
{
    plat::GpuContext* gpu = Zo::context();
    if (!gpu)
        throw std::runtime_error("A shader needs the GPU context, which does not exist yet");
    // The sources are read from the members because the parameters were moved from.
    program = gpu->createProgram(vertexShader, fragmentShader);
    aPos = gpu->attributeLocation(program, "a_pos");
    aUv = gpu->attributeLocation(program, "a_uv");
    // The sprite sources declare no a_rgba, so this lookup can find nothing.
    aRgba = gpu->attributeLocation(program, "a_rgba");
    uMvp = gpu->uniformLocation(program, "u_mvp");
    uUvOff = gpu->uniformLocation(program, "u_uvOff");
    uCol = gpu->uniformLocation(program, "u_col");
    uTex = gpu->uniformLocation(program, "u_tex");
}

} // namespace zokr
