// A pair of blend factors; models hold one of the seven shared modes, or none for straight alpha.
#pragma once

#include "platform/gpu/GpuContext.h"

namespace zokr {

struct ZoBlendMode {
    plat::BlendFactor source;
    plat::BlendFactor destination;

    static const ZoBlendMode ADD;
    static const ZoBlendMode BLEND;
    // Multiply.
    static const ZoBlendMode FILTER;
    static const ZoBlendMode MODULATE;
    // Draws nothing visible.
    static const ZoBlendMode NONE;
    static const ZoBlendMode PARTICLE;
    // Premultiplied alpha: the default of sprites.
    static const ZoBlendMode TRANSPARENT_TEXTURE;

    // The factors a model without a mode draws with.
    static const ZoBlendMode& orDefault(const ZoBlendMode* mode) { return mode ? *mode : BLEND; }
};

inline constexpr ZoBlendMode ZoBlendMode::ADD{plat::BlendFactor::One, plat::BlendFactor::One};
inline constexpr ZoBlendMode ZoBlendMode::BLEND{plat::BlendFactor::SourceAlpha, plat::BlendFactor::OneMinusSourceAlpha};
inline constexpr ZoBlendMode ZoBlendMode::FILTER{plat::BlendFactor::DestinationColor, plat::BlendFactor::Zero};
inline constexpr ZoBlendMode ZoBlendMode::MODULATE{plat::BlendFactor::DestinationColor, plat::BlendFactor::Zero};
inline constexpr ZoBlendMode ZoBlendMode::NONE{plat::BlendFactor::Zero, plat::BlendFactor::One};
inline constexpr ZoBlendMode ZoBlendMode::PARTICLE{plat::BlendFactor::SourceAlpha, plat::BlendFactor::One};
inline constexpr ZoBlendMode ZoBlendMode::TRANSPARENT_TEXTURE{
    plat::BlendFactor::One, plat::BlendFactor::OneMinusSourceAlpha};

} // namespace zokr
