#include "zokr/render/ZoKeptLayer.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/render/ZoBatch.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/gpu/GpuContext.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zokr {

namespace {

// What else the picture depends on beside the recording.
struct Circumstances {
    const ZoState* state = nullptr;
    int32_t layer = 0;
    uint32_t generation = 0;
    int width = 0;
    int height = 0;
    float background[4] = {0, 0, 0, 0};
    uint64_t uploads = 0;
    bool operator==(const Circumstances& o) const;
};

std::optional<ZoBatch::Recording> previous_;
Circumstances previousAround_;
// The beginning read last time was not opaque.
bool refused_ = false;
ZoBatch::Recording refusedHead_;
std::optional<ZoBatch::Recording> kept_;
Circumstances keptAround_;
bool showedKept_ = false;

// Left to the process's end: a sprite let go then would ask a context already gone to delete it.
std::shared_ptr<ZoSprite>& keptPicture()
{
    static auto* picture = new std::shared_ptr<ZoSprite>();
    return *picture;
}

bool Circumstances::operator==(const Circumstances& o) const
{
    return state == o.state && layer == o.layer && generation == o.generation && width == o.width && height == o.height
        && std::equal(std::begin(background), std::end(background), std::begin(o.background)) && uploads == o.uploads;
}

std::optional<Circumstances> circumstances(const ZoState& state)
{
    using Kept = ZoKeptLayer;
    plat::GpuContext* gpu = Zo::context();
    // Nothing drawn since the back buffer was cleared: the layer lands on the background alone.
    if (!Kept::enabled || !ZoBatch::enabled || !gpu || ZoBatch::pendingQuads() != 0 || gpu->drawCallsThisFrame() != 0)
        return std::nullopt;
    // The picture lies texel for pixel only on a canvas of the back buffer's size.
    const int width = int(Zo::width), height = int(Zo::height);
    if (width <= 0 || height <= 0 || gpu->backBufferWidth() != width || gpu->backBufferHeight() != height)
        return std::nullopt;
    Circumstances around;
    around.state = &state;
    around.layer = Zo::currentDrawingLayer;
    around.generation = gpu->generation();
    around.width = width;
    around.height = height;
    const ZoColor& ground = Zo::background;
    around.background[0] = float(ground.red);
    around.background[1] = float(ground.green);
    around.background[2] = float(ground.blue);
    around.background[3] = float(ground.alpha);
    around.uploads = ZoBatch::textureUploads;
    return around;
}

// Whether the draws blend at least the canvas's area: a picture of the whole canvas costs that
// much each frame, which a layer of a few small sprites would not.
bool worthKeeping(const ZoBatch::Recording& recording, int width, int height)
{
    double covered = 0;
    const std::vector<float>& v = recording.vertices;
    const size_t row = ZoBatch::ROW;
    for (size_t quad = 0; quad + ZoBatch::QUAD <= v.size(); quad += ZoBatch::QUAD) {
        // The corners come top-left, top-right, bottom-left: two sides of the parallelogram.
        const double ax = v[quad + row] - v[quad], ay = v[quad + row + 1] - v[quad + 1];
        const double bx = v[quad + 2 * row] - v[quad], by = v[quad + 2 * row + 1] - v[quad + 1];
        covered += std::abs(ax * by - ay * bx);
    }
    // Clip space spans 2 x 2 over the canvas.
    return covered * (width / 2.0) * (height / 2.0) >= double(width) * double(height);
}

// How many quads the two recordings begin with alike, drawn under the same state. A draw split
// into two of the same state puts the same pixels down, so a shared beginning may end inside one.
size_t commonQuads(const ZoBatch::Recording& a, const ZoBatch::Recording& b)
{
    size_t common = 0;
    for (size_t i = 0; i < a.draws.size() && i < b.draws.size(); ++i) {
        ZoBatch::Recording::Draw da = a.draws[i], db = b.draws[i];
        da.quads = db.quads = 0;
        if (!(da == db))
            return common;
        const size_t both = std::min(a.draws[i].quads, b.draws[i].quads);
        for (size_t q = 0; q < both; ++q, ++common) {
            const float* x = a.vertices.data() + common * ZoBatch::QUAD;
            const float* y = b.vertices.data() + common * ZoBatch::QUAD;
            if (!std::equal(x, x + ZoBatch::QUAD, y))
                return common;
        }
        if (a.draws[i].quads != b.draws[i].quads)
            return common;
    }
    return common;
}

size_t quadsOf(const ZoBatch::Recording& recording)
{
    return recording.vertices.size() / ZoBatch::QUAD;
}

// The recording's first `quads` quads (from = 0), or all after them.
ZoBatch::Recording part(const ZoBatch::Recording& recording, size_t quads, bool head)
{
    ZoBatch::Recording out;
    size_t seen = 0;
    for (const ZoBatch::Recording::Draw& draw : recording.draws) {
        const size_t before = std::min(draw.quads, quads > seen ? quads - seen : 0);
        ZoBatch::Recording::Draw piece = draw;
        piece.quads = head ? before : draw.quads - before;
        if (piece.quads > 0)
            out.draws.push_back(piece);
        seen += draw.quads;
    }
    const auto split = recording.vertices.begin() + long(std::min(quads, quadsOf(recording)) * ZoBatch::QUAD);
    if (head)
        out.vertices.assign(recording.vertices.begin(), split);
    else
        out.vertices.assign(split, recording.vertices.end());
    return out;
}

// Reads the layer just drawn off the back buffer into the kept picture; false when it is not
// opaque, since only an opaque picture lands on the cleared back buffer as the layer did.
bool keep()
{
    ZoBatch::flush();
    std::optional<plat::Bitmap> layer = ZoKeptLayer::opaqueBackBuffer();
    if (!layer)
        return false;
    auto& picture = keptPicture();
    if (!picture) {
        picture = std::make_shared<ZoSprite>(0, 0);
        picture->noScroll();
        picture->zooms = false;
    }
    picture->load(*layer);
    picture->x = 0;
    picture->y = 0;
    picture->update();
    return true;
}

} // namespace

bool ZoKeptLayer::showedKept()
{
    return showedKept_;
}

std::optional<plat::Bitmap> ZoKeptLayer::opaqueBackBuffer()
{
    plat::GpuContext* gpu = Zo::context();
    if (!gpu)
        return std::nullopt;
    const int width = gpu->backBufferWidth(), height = gpu->backBufferHeight();
    plat::Bitmap shot(width, height);
    shot.pixels() = gpu->readBackBuffer();
    const auto& bytes = shot.pixels();
    if (bytes.size() != size_t(width) * size_t(height) * 4)
        return std::nullopt;
    for (size_t alpha = 3; alpha < bytes.size(); alpha += 4)
        if (bytes[alpha] != 255)
            return std::nullopt;
    return shot;
}

void ZoKeptLayer::drawCovered(ZoState& state)
{
    // A frame draws its back layer first.
    if (Zo::currentDrawingLayer == Zo::DRAWINGLAYER_BACK)
        showedKept_ = false;
    const std::optional<Circumstances> around = circumstances(state);
    if (!around) {
        // Whatever was kept stays for a frame that draws this layer first again.
        state.draw();
        return;
    }
    ZoBatch::startRecording();
    state.draw();
    std::optional<ZoBatch::Recording> drawn = ZoBatch::endRecording();
    if (!drawn) {
        // Something beside the batch took part: the layer went to the GPU as it was drawn.
        forget();
        return;
    }
    // A layer of nothing (the back layer of a screen built in the fore one) leaves the next
    // layer first on the cleared back buffer.
    if (drawn->draws.empty())
        return;
    // A shaking camera would move the picture, which holds the layer where it was.
    const ZoCamera* camera = Zo::camera();
    const bool still = !camera || (camera->effectOffset.x == 0 && camera->effectOffset.y == 0);
    const auto& picture = keptPicture();
    if (kept_ && picture && still && keptAround_ == *around && commonQuads(*drawn, *kept_) == quadsOf(*kept_)) {
        // What the layer draws after the part kept (a pulse, a count-down) goes over the picture.
        picture->drawingLayer = around->layer;
        picture->draw();
        ZoBatch::flush();
        ZoBatch::replay(part(*drawn, quadsOf(*kept_), false));
        showedKept_ = true;
        previous_ = std::move(drawn);
        previousAround_ = *around;
        return;
    }
    kept_.reset();
    // What the layer drew the same as in the frame before, from the same texels, is kept.
    const size_t common = still && previous_ && previousAround_ == *around ? commonQuads(*previous_, *drawn) : 0;
    if (common > 0) {
        ZoBatch::Recording head = part(*drawn, common, true);
        if (!(refused_ && head == refusedHead_) && worthKeeping(head, around->width, around->height)) {
            ZoBatch::replay(head);
            if (keep()) {
                kept_ = std::move(head);
                keptAround_ = *around;
                // The picture's own upload changed no texel the layer samples.
                keptAround_.uploads = ZoBatch::textureUploads;
            } else {
                // A part that leaves the canvas uncovered is not read again while it draws the same.
                refused_ = true;
                refusedHead_ = std::move(head);
            }
            ZoBatch::replay(part(*drawn, common, false));
            previous_ = std::move(drawn);
            previousAround_ = *around;
            if (kept_)
                previousAround_.uploads = keptAround_.uploads;
            return;
        }
    }
    ZoBatch::replay(*drawn);
    previous_ = std::move(drawn);
    previousAround_ = *around;
}

void ZoKeptLayer::forget()
{
    showedKept_ = false;
    refused_ = false;
    refusedHead_ = ZoBatch::Recording{};
    previous_.reset();
    kept_.reset();
    if (auto& picture = keptPicture()) {
        picture->dispose();
        picture.reset();
    }
}

void ZoKeptLayer::resetForTests()
{
    forget();
    enabled = true;
}

} // namespace zokr
