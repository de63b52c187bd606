// The engine's GPU programs in GLSL ES 1.00: sprites, text, clouds and the tilemap, and the one that
// draws their batches. Attribute and uniform names are the ones ZoShader looks up.
#pragma once

#include <string>

namespace zokr {

struct ZoShaderSources {
    // Fragment programs run at high precision where the GPU has it: atlas coordinates on wide glyph
    // atlases lose whole texels at medium precision.
    static constexpr const char* PRECISION = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

    // x, y, u, v; the frame's offset in the texture added to u, v.
    static constexpr const char* SPRITE_VERTEX = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
uniform mat4 u_mvp;
uniform vec4 u_uvOff;
varying vec2 v_uv;
void main() {
    v_uv = a_uv + u_uvOff.xy;
    gl_Position = u_mvp * vec4(a_pos, 0.0, 1.0);
}
)";
    static constexpr const char* SPRITE_FRAGMENT = R"(
varying vec2 v_uv;
uniform sampler2D u_tex;
uniform vec4 u_col;
void main() {
    gl_FragColor = u_col * texture2D(u_tex, v_uv);
}
)";

    // x, y, u, v, r, g, b, a, for text and clouds.
    static constexpr const char* COLOURED_VERTEX = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_rgba;
uniform mat4 u_mvp;
varying vec2 v_uv;
varying vec4 v_rgba;
void main() {
    v_uv = a_uv;
    v_rgba = a_rgba;
    gl_Position = u_mvp * vec4(a_pos, 0.0, 1.0);
}
)";
    static constexpr const char* TEXT_FRAGMENT = R"(
varying vec2 v_uv;
varying vec4 v_rgba;
uniform sampler2D u_tex;
uniform vec4 u_col;
void main() {
    gl_FragColor = u_col * v_rgba * texture2D(u_tex, v_uv);
}
)";
    static constexpr const char* CLOUD_FRAGMENT = R"(
varying vec2 v_uv;
varying vec4 v_rgba;
uniform sampler2D u_tex;
uniform vec4 u_col;
void main() {
    gl_FragColor = v_rgba * u_col * texture2D(u_tex, v_uv);
}
)";

    // x, y, u, v without a frame offset.
    static constexpr const char* TILEMAP_VERTEX = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
uniform mat4 u_mvp;
varying vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = u_mvp * vec4(a_pos, 0.0, 1.0);
}
)";
    static constexpr const char* TILEMAP_FRAGMENT = SPRITE_FRAGMENT;

    // Batches: the vertices come through their models' matrices already, and each carries its
    // model's colour constant (times its own colour, for text and clouds).
    static constexpr const char* BATCH_VERTEX = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_rgba;
varying vec2 v_uv;
varying vec4 v_rgba;
void main() {
    v_uv = a_uv;
    v_rgba = a_rgba;
    gl_Position = vec4(a_pos, 0.0, 1.0);
}
)";
    static constexpr const char* BATCH_FRAGMENT = R"(
varying vec2 v_uv;
varying vec4 v_rgba;
uniform sampler2D u_tex;
void main() {
    gl_FragColor = v_rgba * texture2D(u_tex, v_uv);
}
)";

    static std::string fragment(const char* body) { return std::string(PRECISION) + body; }
};

} // namespace zokr
