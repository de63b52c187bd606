// The GPU objects every model shares: one program per key, one quad vertex buffer per frame size,
// one texture per embedded image and the sprites' six-index buffer. Rebuilt after a lost context.
#pragma once

#include "zokr/render/ZoEmbeddedImage.h"
#include "zokr/render/ZoShader.h"
#include "zokr/render/ZoTexture.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/gpu/GpuContext.h"
#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace zokr {

class ZoCache {
public:
    // Each time a GPU context is created; lostContext when a lost one came back (textures re-upload).
    static void reset(bool lostContext);
    // The program held under the key, linked on first request.
    static std::shared_ptr<ZoShader> shader(const std::string& key, const std::string& vertexSource,
        const std::string& fragmentSource, unsigned rowSize, plat::TextureFilter filter);
    // The shared quad: top-left, top-right, bottom-left, bottom-right as x, y, u, v.
    static plat::GpuBuffer vertexBuffer(unsigned width, unsigned height, double uvWidth, double uvHeight);
    // The one texture of an embedded image; fails on none with "Cannot create a texture from a null resource".
    static std::shared_ptr<ZoTexture> texture(const std::shared_ptr<const ZoEmbeddedImage>& image, bool kept = false);
    // What a sprite shows an embedded image from: a small one's slot on a shared atlas page (held
    // once per image, like its texture), otherwise the image's one texture.
    static std::shared_ptr<ZoTexture> picture(const std::shared_ptr<const ZoEmbeddedImage>& image, bool kept = false);
    // A texture of the bitmap's own, which stays the caller's.
    static std::shared_ptr<ZoTexture> texture(const plat::Bitmap& bitmap, bool kept = false);
    static uint32_t nextPowerOfTwo(uint32_t n);
    // The indices 0, 1, 2, 1, 2, 3 every sprite draws with.
    static plat::GpuBuffer spriteIndexBuffer();
    static size_t shaderCount() { return shaders_.size(); }
    static size_t textureCount() { return textures_.size(); }
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    static std::shared_ptr<ZoTexture> upload(const plat::Bitmap& bitmap, bool kept, bool usingCache);

    static inline std::unordered_map<std::string, std::shared_ptr<ZoShader>> shaders_;
    static inline std::unordered_map<std::string, plat::GpuBuffer> quads_;
    static inline std::map<const ZoEmbeddedImage*,
        std::pair<std::shared_ptr<const ZoEmbeddedImage>, std::shared_ptr<ZoTexture>>>
        textures_;
    static inline std::map<const ZoEmbeddedImage*,
        std::pair<std::shared_ptr<const ZoEmbeddedImage>, std::shared_ptr<ZoTexture>>>
        pictures_;
    static inline plat::GpuBuffer spriteIndices_;
};

} // namespace zokr
