/*
 * Links the four sprite, text, cloud and tilemap programs on an offscreen GPU and checks which
 * inputs survive in them.
 */
#include "support/OffscreenGpu.h"

#include "zokr/render/ZoShaderSources.h"

#include <gtest/gtest.h>

using zokr::ZoShaderSources;

TEST(ZoShaderSourcesRender, TheFourProgramsLinkWithTheirInputs)
{
    plat::GpuContext& gpu = strelltest::offscreenGpu();
    // colours tells whether a_rgba must exist, and frameOffset whether u_uvOff must; the other
    // inputs are required of all four programs.
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
        bool colours;
        bool frameOffset;
    };
    const Case cases[] = {
        {"sprite", ZoShaderSources::SPRITE_VERTEX, ZoShaderSources::SPRITE_FRAGMENT, false, true},
        {"text", ZoShaderSources::COLOURED_VERTEX, ZoShaderSources::TEXT_FRAGMENT, true, false},
        {"cloud", ZoShaderSources::COLOURED_VERTEX, ZoShaderSources::CLOUD_FRAGMENT, true, false},
        {"tilemap", ZoShaderSources::TILEMAP_VERTEX, ZoShaderSources::TILEMAP_FRAGMENT, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::GpuProgram program = gpu.createProgram(c.vertex, ZoShaderSources::fragment(c.fragment));
        EXPECT_GE(gpu.attributeLocation(program, "a_pos"), 0);
        EXPECT_GE(gpu.attributeLocation(program, "a_uv"), 0);
        // A negative location means the linked program has no such active input. Comparing with
        // the flag therefore checks absence as well as presence: the sprite program must not have
        // a_rgba, and the text program must.
        EXPECT_EQ(gpu.attributeLocation(program, "a_rgba") >= 0, c.colours);
        EXPECT_GE(gpu.uniformLocation(program, "u_mvp"), 0);
        EXPECT_GE(gpu.uniformLocation(program, "u_col"), 0);
        EXPECT_EQ(gpu.uniformLocation(program, "u_uvOff") >= 0, c.frameOffset);
        gpu.deleteProgram(program);
    }
}
