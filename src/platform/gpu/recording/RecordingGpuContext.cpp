/*
 * Stands in for a GPU with three tables of object records and one running draw state. Creating an
 * object appends a record and hands out its index as the handle; later calls check that handle and
 * change state_. drawTriangles copies state_ into the list of draws, which lasts until the next
 * clear of the back buffer. A simulated context loss raises the generation, which by itself
 * invalidates handles made earlier.
 */
#include "platform/gpu/recording/RecordingGpuContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

// Uniform and attribute names get small fixed locations so that recorded uniforms can be read back by
// location; the engine looks them up once per program.
const char* const UNIFORM_NAMES[] = {"u_mvp", "u_uvOff", "u_col", "u_tex"};
// The position is the location: "a_uv" gives 1, and "u_col" above gives 2. Reordering a list
// changes the locations handed out.
const char* const ATTRIBUTE_NAMES[] = {"a_pos", "a_uv", "a_rgba"};

} // namespace

RecordingGpuContext::RecordingGpuContext()
{
    // Handle 0 is "none" in every table.
    textures_.emplace_back();
    buffers_.emplace_back();
    programs_.emplace_back();
    // Clearing the list keeps this room, so frames of up to 64 draws never regrow it.
    draws_.reserve(64);
}

void RecordingGpuContext::configureBackBuffer(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw GpuError("back buffer size must be positive");
    backWidth_ = width;
    backHeight_ = height;
}

void RecordingGpuContext::setPresentOffset(int, int)
{
}

void RecordingGpuContext::clear(float red, float green, float blue, float alpha)
{
    // Clearing an off-screen target leaves the frame's record alone.
    if (state_.target)
        return;
    clearColor_ = {red, green, blue, alpha};
    // Only the records go. state_ keeps its program, bindings and uniforms, so they carry over
    // into the next frame.
    draws_.clear();
    ++clears_;
    if (trace_)
        trace_("clear");
}

// Records are only appended, never erased, so an id is not reused and a stale handle cannot name a
// newer object. The append may move the table, so a reference from live() must not be held across
// it.
uint32_t RecordingGpuContext::make(std::vector<Object>& table, int width, int height, size_t elements)
{
    table.push_back(Object{generation_, width, height, elements, true});
    return uint32_t(table.size() - 1);
}

RecordingGpuContext::Object& RecordingGpuContext::live(std::vector<Object>& table, uint32_t id, const char* kind)
{
    // The range tests come first because they guard the indexing. A texture made in generation 1
    // still has its live flag after a loss, but fails here once generation_ is 2.
    if (id == 0 || id >= table.size() || !table[id].live || table[id].generation != generation_)
        throw GpuError(std::string("no such ") + kind + " " + std::to_string(id));
    return table[id];
}

GpuTexture RecordingGpuContext::createTexture(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw GpuError("texture size must be positive");
    return GpuTexture{make(textures_, width, height, 0)};
}

// The pixels are not kept; an upload is only checked and counted.
void RecordingGpuContext::uploadTexture(GpuTexture texture, const uint8_t* rgba, int width, int height)
{
    Object& object = live(textures_, texture.id, "texture");
    if (width != object.width || height != object.height || !rgba)
        throw GpuError("texture upload does not match the texture's size");
    ++uploads_;
}

void RecordingGpuContext::uploadTextureRegion(GpuTexture texture, int x, int y, const uint8_t* rgba, int width,
                                              int height)
{
    Object& object = live(textures_, texture.id, "texture");
    // A region may touch the far edge: in a texture 64 wide, a region 4 wide fits at x = 60 and
    // throws at x = 61.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > object.width || y + height > object.height || !rgba)
        throw GpuError("texture region upload does not fit the texture");
    ++uploads_;
}

// Handle 0, an unknown handle or one already deleted is accepted quietly. Deleting the current
// render target sends drawing back to the back buffer.
void RecordingGpuContext::deleteTexture(GpuTexture texture)
{
    if (texture.id && texture.id < textures_.size())
        textures_[texture.id].live = false;
    if (state_.target.id == texture.id)
        state_.target = {};
}

GpuTexture RecordingGpuContext::createRenderTarget(int width, int height)
{
    return createTexture(width, height);
}

void RecordingGpuContext::setRenderTarget(std::optional<GpuTexture> target)
{
    // A dead or foreign handle does not throw here. It selects the back buffer, so a clear that
    // follows counts as a frame's clear.
    const bool live = target && target->id && target->id < textures_.size() && textures_[target->id].live &&
                      textures_[target->id].generation == generation_;
    state_.target = live ? *target : GpuTexture{};
}

GpuBuffer RecordingGpuContext::createVertexBuffer(std::span<const float> data)
{
    return GpuBuffer{make(buffers_, 0, 0, data.size())};
}

void RecordingGpuContext::updateVertexBuffer(GpuBuffer buffer, std::span<const float> data)
{
    Object& object = live(buffers_, buffer.id, "buffer");
    // The recorded size only grows: after 100 floats, an update with 40 leaves 100 and one with
    // 150 makes it 150.
    object.elements = std::max(object.elements, data.size());
}

void RecordingGpuContext::streamVertices(GpuBuffer buffer, size_t capacityFloats, size_t offsetFloats,
                                         std::span<const float> data, bool)
{
    // A write may end exactly at the capacity: 100 floats at offset 1100 fit in 1200, 101 throw.
    if (offsetFloats + data.size() > capacityFloats)
        throw GpuError("a stream write of " + std::to_string(data.size()) + " floats at " +
                       std::to_string(offsetFloats) + " runs past the buffer");
    Object& object = live(buffers_, buffer.id, "buffer");
    object.elements = std::max(object.elements, capacityFloats);
}

GpuBuffer RecordingGpuContext::createIndexBuffer(std::span<const uint16_t> indices)
{
    return GpuBuffer{make(buffers_, 0, 0, indices.size())};
}

GpuBuffer RecordingGpuContext::createIndexBuffer32(std::span<const uint32_t> indices)
{
    return GpuBuffer{make(buffers_, 0, 0, indices.size())};
}

void RecordingGpuContext::updateIndexBuffer(GpuBuffer buffer, std::span<const uint16_t> indices)
{
    Object& object = live(buffers_, buffer.id, "buffer");
    object.elements = std::max(object.elements, indices.size());
}

void RecordingGpuContext::deleteBuffer(GpuBuffer buffer)
{
    if (buffer.id && buffer.id < buffers_.size())
        buffers_[buffer.id].live = false;
}

// Nothing is compiled; any two non-empty sources give a program.
GpuProgram RecordingGpuContext::createProgram(const std::string& vertexSource, const std::string& fragmentSource)
{
    if (vertexSource.empty() || fragmentSource.empty())
        throw GpuError("program source is empty");
    return GpuProgram{make(programs_, 0, 0, 0)};
}

void RecordingGpuContext::deleteProgram(GpuProgram program)
{
    if (program.id && program.id < programs_.size())
        programs_[program.id].live = false;
}

int RecordingGpuContext::attributeLocation(GpuProgram program, const std::string& name)
{
    live(programs_, program.id, "program");
    for (int i = 0; i < int(std::size(ATTRIBUTE_NAMES)); ++i)
        if (name == ATTRIBUTE_NAMES[i])
            return i;
    // The uniform setters ignore a location of -1, so a name that is not in the list needs no
    // check by the caller.
    return -1;
}

int RecordingGpuContext::uniformLocation(GpuProgram program, const std::string& name)
{
    live(programs_, program.id, "program");
    for (int i = 0; i < int(std::size(UNIFORM_NAMES)); ++i)
        if (name == UNIFORM_NAMES[i])
            return i;
    return -1;
}

void RecordingGpuContext::useProgram(GpuProgram program)
{
    // A program of 0 is allowed and unbinds; the next draw then throws.
    if (program)
        live(programs_, program.id, "program");
    state_.program = program;
}

void RecordingGpuContext::setUniformMatrix4(int location, const float* columnMajor16)
{
    // The slots belong to state_ and not to a program, so values set under one program are still
    // recorded after switching to another.
    if (location >= 0 && location < int(state_.uniforms.size()))
        std::memcpy(state_.uniforms[size_t(location)].data(), columnMajor16, 16 * sizeof(float));
}

void RecordingGpuContext::setUniform4(int location, const float* values4)
{
    // Only the first four floats of the slot change; the other twelve keep what an earlier matrix
    // left there.
    if (location >= 0 && location < int(state_.uniforms.size()))
        std::memcpy(state_.uniforms[size_t(location)].data(), values4, 4 * sizeof(float));
}

void RecordingGpuContext::setUniform1i(int location, int value)
{
    if (location >= 0 && location < int(state_.uniforms.size()))
        state_.uniforms[size_t(location)][0] = float(value);
}

// The unit is not recorded, so a draw shows the texture bound last, whichever unit it went to.
void RecordingGpuContext::bindTexture(int, GpuTexture texture, TextureFilter filter)
{
    if (texture)
        live(textures_, texture.id, "texture");
    state_.texture = texture;
    state_.filter = filter;
}

void RecordingGpuContext::setVertexLayout(GpuBuffer vertices, int, std::span<const VertexAttribute>)
{
    live(buffers_, vertices.id, "buffer");
    state_.vertices = vertices;
}

void RecordingGpuContext::setBlend(BlendFactor source, BlendFactor destination)
{
    state_.source = source;
    state_.destination = destination;
}

void RecordingGpuContext::setScissor(std::optional<ScissorRect> rect)
{
    state_.scissor = rect;
}

void RecordingGpuContext::drawTriangles(GpuBuffer indices, int firstIndex, int triangles, IndexWidth)
{
    live(buffers_, indices.id, "buffer");
    if (!state_.program)
        throw GpuError("draw without a program");
    state_.indices = indices;
    state_.firstIndex = firstIndex;
    state_.triangles = triangles;
    // The copy fixes the state as it is now; changes made afterwards do not reach draws already
    // recorded.
    draws_.push_back(state_);
}

std::vector<uint8_t> RecordingGpuContext::readBackBuffer()
{
    std::vector<uint8_t> pixels(size_t(backWidth_) * size_t(backHeight_) * 4);
    uint8_t rgba[4];
    // Clamping comes before scaling so that the result fits a byte: 0.5 becomes 127.5 and rounds
    // to 128, while 1.5 becomes 255.
    for (int i = 0; i < 4; ++i)
        rgba[i] = uint8_t(std::lround(std::clamp(clearColor_[size_t(i)], 0.0f, 1.0f) * 255));
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::memcpy(&pixels[i], rgba, 4);
    return pixels;
}

// The draws stay readable after a present; only a clear of the back buffer drops them.
void RecordingGpuContext::present()
{
    ++presents_;
    if (trace_)
        trace_("present");
}

void RecordingGpuContext::simulateContextLoss()
{
    // The generation and the state change before the listener runs, so objects it creates belong
    // to the new generation and it starts with nothing bound.
    ++generation_;
    state_ = Draw{};
    if (restored_)
        restored_();
}

size_t RecordingGpuContext::liveTextures() const
{
    return size_t(std::count_if(
        textures_.begin(), textures_.end(), [this](const Object& o) { return o.live && o.generation == generation_; }));
}

// Applies the same test as live(), but answers false where that would throw.
bool RecordingGpuContext::isLive(GpuTexture texture) const
{
    return texture.id && texture.id < textures_.size() && textures_[texture.id].live
        && textures_[texture.id].generation == generation_;
}

} // namespace plat
