// Up to 16,000 sprites that share one texture, drawn with a single draw call. The members stay
// ordinary sprites; each frame rebuilds only the parts of the vertex data its action flags name.
#pragma once

#include "zokr/ZoModel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zokr {

class ZoSprite;

class ZoCloud : public ZoModel {
public:
    static constexpr uint32_t MAX_CAPACITY = 16000;
    static constexpr uint32_t NONE = 0;
    static constexpr uint32_t MOVE = 1;
    static constexpr uint32_t COLOR = 2;
    static constexpr uint32_t TRANSFORM = 4;
    static constexpr uint32_t ANIMATE = 8;
    static constexpr uint32_t ALL = 15;
    // Numbers per vertex: x, y, u, v, red, green, blue, alpha.
    static constexpr unsigned ROW = 8;

    // A drawing layer below 0 takes the engine's default; a capacity above 16000 fails.
    explicit ZoCloud(uint32_t actionFlags = ALL, int32_t layer = -1, double px = 0, double py = 0,
        uint32_t maxMembers = MAX_CAPACITY);

    uint32_t actions;
    const uint32_t capacity;
    // An add was refused because the cloud was full; nothing clears it.
    bool full = false;
    bool dirty = true;
    uint32_t activeMembers = 0;
    uint32_t inactiveMembers = 0;

    ZoCloud& add(const std::shared_ptr<ZoSprite>& sprite, bool linkParent = false, bool prepend = false);
    ZoCloud& freeze();
    ZoCloud& unfreeze();
    void update() override;
    void draw() override;
    bool overlaps(const ZoRect& other) const override;
    void cleanup();
    void clear(bool disposeMembers = true);
    void dispose() override;
    void resetOnLostContext() override;
    const std::vector<std::shared_ptr<ZoSprite>>& members() const { return members_; }
    const std::vector<float>& vertexData() const { return vertexData_; }

private:
    void build();
    // The vertex data of the last build to the cloud's own buffers.
    void upload(plat::GpuContext& gpu);
    // The active quads into the engine's batch, through the matrix the draw just built.
    void batch(plat::GpuContext& gpu);

    // The cloud's own buffers hold the last build.
    bool bufferCurrent_ = false;

    std::vector<std::shared_ptr<ZoSprite>> members_;
    std::vector<std::shared_ptr<ZoSprite>> tempMembers_;
    std::vector<float> vertexData_;
    std::vector<uint16_t> indexData_;
    std::array<float, 16> uploaded_{};
};

} // namespace zokr
