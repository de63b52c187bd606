/*
 * Runs the engine's drawing on OpenGL ES 2. Handles are looked up in maps that lead to GL names,
 * and a handle that is not there raises GpuError or, when deleting, is ignored. Clears and
 * triangle draws go to the framebuffer bindTarget picks, either a render target or an off-screen
 * back buffer, which present then copies to the window before it swaps. The last state sent to GL
 * is remembered so that repeated calls can be skipped, which holds only while each change of
 * bindings, deletions included, is also recorded here.
 */
#include "platform/gpu/gles/GlesContext.h"

#include "platform/gpu/Letterbox.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

GLenum toGl(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::SourceColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSourceColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DestinationAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDestinationAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DestinationColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDestinationColor: return GL_ONE_MINUS_DST_COLOR;
    }
    // Reached only by a value outside the enumeration, since each named factor returns above.
    return GL_ONE;
}

// Returns a shader the caller has to delete. On failure the shader is deleted here, after its log
// has been read, and the log goes into the GpuError.
GLuint compile(GLenum kind, const std::string& source)
{
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The log length may be 0, so at least one character is kept; c_str() below then ends the
        // message at GL's terminator instead of carrying padding nulls along.
        std::string log(size_t(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw GpuError(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " program does not compile: " +
                       log.c_str());
    }
    return shader;
}

// Builds a program from two sources and owns both shaders until it is done. If the fragment source
// fails to compile, the vertex shader is released before the error goes on to the caller.
GLuint link(const std::string& vertexSource, const std::string& fragmentSource)
{
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked by this call; GL frees it when the program that holds it
    // goes, so the program alone has to be deleted later.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        throw GpuError(std::string("program does not link: ") + log.c_str());
    }
    return program;
}

// Turns clip-space corners into texture coordinates: -1 becomes 0 and 1 becomes 1, so the quad
// from (-1, -1) to (1, 1) shows the whole back buffer inside the current viewport.
const char* BLIT_VERTEX = R"(
attribute vec2 position;
varying vec2 uv;
void main() {
    uv = position * 0.5 + 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

const char* BLIT_FRAGMENT = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D picture;
void main() {
    gl_FragColor = texture2D(picture, uv);
}
)";

} // namespace

GlesContext::GlesContext(Window window) : window_(std::move(window))
{
    boundTextures_.fill(UNKNOWN);
}

// Marks the remembered bindings, viewport, blend, scissor and vertex layout as unknown, so the
// next call for each reaches GL even if the value is the same. Texture filters, the current
// program and the list of enabled attributes are kept, so code that relies on those has to deal
// with them separately.
void GlesContext::forgetState()
{
    boundFramebuffer_ = UNKNOWN;
    // No viewport has a negative size, so this matches no request and the next one is sent.
    viewport_ = {-1, -1, -1, -1};
    boundArrayBuffer_ = UNKNOWN;
    boundElementBuffer_ = UNKNOWN;
    activeUnit_ = -1;
    boundTextures_.fill(UNKNOWN);
    blendEnabled_ = -1;
    blendFactors_.reset();
    scissorEnabled_ = -1;
    scissorRect_.reset();
    layout_.reset();
}

void GlesContext::bindFramebuffer(uint32_t name)
{
    if (boundFramebuffer_ == name)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    boundFramebuffer_ = name;
}

void GlesContext::viewport(int x, int y, int width, int height)
{
    const std::array<int, 4> next{x, y, width, height};
    if (viewport_ == next)
        return;
    glViewport(x, y, width, height);
    viewport_ = next;
}

void GlesContext::bindArrayBuffer(uint32_t name)
{
    if (boundArrayBuffer_ == name)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    boundArrayBuffer_ = name;
}

void GlesContext::bindElementBuffer(uint32_t name)
{
    if (boundElementBuffer_ == name)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    boundElementBuffer_ = name;
}

void GlesContext::activeUnit(int unit)
{
    if (activeUnit_ == unit)
        return;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    activeUnit_ = unit;
}

// While the active unit is unknown, as after forgetState, the bind is sent but not recorded. That
// costs at most a repeated bind later, whereas recording it under a guessed unit would let a
// needed bind be skipped.
void GlesContext::bindTexture2D(uint32_t name)
{
    // Binding goes to the active unit, which may be unknown here.
    if (activeUnit_ >= 0 && size_t(activeUnit_) < boundTextures_.size()) {
        if (boundTextures_[size_t(activeUnit_)] == name)
            return;
        boundTextures_[size_t(activeUnit_)] = name;
    }
    glBindTexture(GL_TEXTURE_2D, name);
}

// The remembered value has three states: -1 for unknown, 0 for off and 1 for on, so an unknown
// state never equals a request.
void GlesContext::enableBlend(bool on)
{
    if (blendEnabled_ == int(on))
        return;
    if (on)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    blendEnabled_ = int(on);
}

// GL puts texture 0 in place of a deleted texture on the units that held it, and may give the name
// out again. Without this a new texture with the same name would seem to be bound already, and
// would inherit a filter it was never given.
void GlesContext::forgetTexture(uint32_t name)
{
    for (uint32_t& bound : boundTextures_)
        if (bound == name)
            bound = 0;
    filters_.erase(name);
}

// As with textures, a deleted buffer's name can come back. The layout is dropped too, otherwise
// setVertexLayout could take a new buffer of that name for the old one and leave the attribute
// pointers unset.
void GlesContext::forgetBuffer(uint32_t name)
{
    if (boundArrayBuffer_ == name)
        boundArrayBuffer_ = 0;
    if (boundElementBuffer_ == name)
        boundElementBuffer_ = 0;
    if (layout_ && layout_->buffer == name)
        layout_.reset();
}

GlesContext::~GlesContext()
{
    destroyEverything();
}

uint32_t GlesContext::textureName(GpuTexture texture) const
{
    auto it = textures_.find(texture.id);
    if (it == textures_.end())
        throw GpuError("texture " + std::to_string(texture.id) + " does not exist on this context");
    return it->second;
}

const GlesContext::BufferEntry& GlesContext::buffer(GpuBuffer buffer) const
{
    auto it = buffers_.find(buffer.id);
    if (it == buffers_.end())
        throw GpuError("buffer " + std::to_string(buffer.id) + " does not exist on this context");
    return it->second;
}

uint32_t GlesContext::programName(GpuProgram program) const
{
    auto it = programs_.find(program.id);
    if (it == programs_.end())
        throw GpuError("program " + std::to_string(program.id) + " does not exist on this context");
    return it->second;
}

// Replaces the back buffer and loses its picture; textures, buffers, programs and render targets
// stay. The size is stored first because createBackBuffer reads it, also when simulateContextLoss
// rebuilds the back buffer.
void GlesContext::configureBackBuffer(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw GpuError("back buffer size must be positive");
    backWidth_ = width;
    backHeight_ = height;
    destroyBackBuffer();
    createBackBuffer();
}

void GlesContext::createBackBuffer()
{
    glGenTextures(1, &colorTexture_);
    bindTexture2D(colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, backWidth_, backHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // This texture has no handle and is not in filters_, so its filter is remembered here for
    // present to compare with.
    blitFilter_ = GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    bindFramebuffer(framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw GpuError("back buffer framebuffer is incomplete");
    viewport(0, 0, backWidth_, backHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    enableBlend(true);
    // Factors for premultiplied colour: a source of 0.5 with alpha 0.5 over a destination of 1
    // gives 0.5 + 1 * (1 - 0.5) = 1. They are recorded by hand because setBlend is bypassed.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blendFactors_ = std::make_pair(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
}

void GlesContext::destroyBackBuffer()
{
    if (framebuffer_) {
        // Unbinding first keeps the remembered framebuffer in step, so a new one that gets the
        // same name is not mistaken for one already bound.
        bindFramebuffer(0);
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    if (colorTexture_) {
        glDeleteTextures(1, &colorTexture_);
        forgetTexture(colorTexture_);
        colorTexture_ = 0;
    }
}

void GlesContext::bindBackBuffer()
{
    if (!framebuffer_)
        throw GpuError("the back buffer is not configured");
    bindFramebuffer(framebuffer_);
    viewport(0, 0, backWidth_, backHeight_);
}

void GlesContext::setPresentOffset(int x, int y)
{
    presentX_ = x;
    presentY_ = y;
}

// Makes the chosen target current together with its viewport. currentTarget_ is 0 for the back
// buffer or else a key of targets_; setRenderTarget, deleteTexture and destroyEverything keep it
// so, which is why at() finds its entry.
void GlesContext::bindTarget()
{
    if (!currentTarget_) {
        bindBackBuffer();
        return;
    }
    const TargetEntry& target = targets_.at(currentTarget_);
    bindFramebuffer(target.framebuffer);
    viewport(0, 0, target.width, target.height);
}

void GlesContext::clear(float red, float green, float blue, float alpha)
{
    bindTarget();
    // glClear obeys the scissor test, so a rectangle left over from earlier draws would confine
    // the clear to it. The scissor stays off afterwards, and a caller that needs one sets it
    // again.
    setScissor(std::nullopt);
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!currentTarget_)
        drawCalls_ = 0;
}

// Allocates storage without defined contents. The new texture stays bound on the active unit in
// place of what was there, as it does after an upload, so textures for a draw are bound after such
// calls.
GpuTexture GlesContext::createTexture(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw GpuError("texture size must be positive");
    GLuint name = 0;
    glGenTextures(1, &name);
    bindTexture2D(name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL ES 2 samples sizes that are not powers of two only with clamped edges and a filter
    // without mipmaps, and the default minifying filter expects mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    filters_[name] = GL_LINEAR;
    uint32_t id = nextId_++;
    textures_[id] = name;
    return GpuTexture{id};
}

void GlesContext::uploadTexture(GpuTexture texture, const uint8_t* rgba, int width, int height)
{
    bindTexture2D(textureName(texture));
    // Rows are read as tightly packed, width * 4 bytes each. The storage comes from createTexture
    // and is only filled here, so the size given has to fit inside it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlesContext::uploadTextureRegion(GpuTexture texture, int x, int y, const uint8_t* rgba, int width, int height)
{
    bindTexture2D(textureName(texture));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// The picture is an ordinary texture with a framebuffer attached, both filed under the same id, so
// it can be sampled like any other texture and deleteTexture finds both.
GpuTexture GlesContext::createRenderTarget(int width, int height)
{
    GpuTexture texture = createTexture(width, height);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    bindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureName(texture), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Filed before the completeness check so that deleteTexture below also frees the framebuffer.
    // bindTarget in between returns to the target that was current, since creating one does not
    // select it.
    targets_[texture.id] = TargetEntry{framebuffer, width, height};
    bindTarget();
    if (!complete) {
        deleteTexture(texture);
        throw GpuError("render target of " + std::to_string(width) + " x " + std::to_string(height) +
                       " is incomplete");
    }
    return texture;
}

void GlesContext::setRenderTarget(std::optional<GpuTexture> target)
{
    currentTarget_ = target && targets_.count(target->id) ? target->id : 0;
    bindTarget();
}

// An unknown handle is ignored, so deleting twice does no harm. For a render target the
// framebuffer goes first, and if draws were going to it they go to the back buffer from here on.
void GlesContext::deleteTexture(GpuTexture texture)
{
    auto it = textures_.find(texture.id);
    if (it == textures_.end())
        return;
    if (auto target = targets_.find(texture.id); target != targets_.end()) {
        glDeleteFramebuffers(1, &target->second.framebuffer);
        // Deleting the bound framebuffer binds the default one.
        if (boundFramebuffer_ == target->second.framebuffer)
            boundFramebuffer_ = 0;
        targets_.erase(target);
        if (currentTarget_ == texture.id) {
            currentTarget_ = 0;
            bindBackBuffer();
        }
    }
    GLuint name = it->second;
    glDeleteTextures(1, &name);
    forgetTexture(name);
    textures_.erase(it);
}

// Records the kind and the size in bytes along with the name: the kind lets refills and draws
// reject the wrong sort of buffer, the size tells refillBuffer when the store is too small.
GpuBuffer GlesContext::makeBuffer(bool index, const void* data, size_t bytes)
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    index ? bindElementBuffer(name) : bindArrayBuffer(name);
    glBufferData(index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_DYNAMIC_DRAW);
    uint32_t id = nextId_++;
    buffers_[id] = BufferEntry{name, index, bytes};
    return GpuBuffer{id};
}

void GlesContext::refillBuffer(GpuBuffer handle, bool index, const void* data, size_t bytes)
{
    auto it = buffers_.find(handle.id);
    if (it == buffers_.end() || it->second.index != index)
        throw GpuError(std::string(index ? "index" : "vertex") + " buffer " + std::to_string(handle.id) +
                       " does not exist on this context");
    index ? bindElementBuffer(it->second.name) : bindArrayBuffer(it->second.name);
    const GLenum target = index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    // The store grows but does not shrink. After 400 bytes, a refill of 500 allocates anew; a
    // later one of 300 overwrites the first 300 and leaves the rest as it was.
    if (bytes > it->second.bytes) {
        glBufferData(target, GLsizeiptr(bytes), data, GL_DYNAMIC_DRAW);
        it->second.bytes = bytes;
    } else {
        glBufferSubData(target, 0, GLsizeiptr(bytes), data);
    }
}

GpuBuffer GlesContext::createVertexBuffer(std::span<const float> data)
{
    return makeBuffer(false, data.data(), data.size_bytes());
}

void GlesContext::updateVertexBuffer(GpuBuffer handle, std::span<const float> data)
{
    refillBuffer(handle, false, data.data(), data.size_bytes());
}

void GlesContext::streamVertices(GpuBuffer handle, size_t capacityFloats, size_t offsetFloats,
                                 std::span<const float> data, bool discard)
{
    auto it = buffers_.find(handle.id);
    if (it == buffers_.end() || it->second.index)
        throw GpuError("vertex buffer " + std::to_string(handle.id) + " does not exist on this context");
    // Both counts become bytes before the check. With a capacity of 1024 floats, 100 floats at
    // 1000 would end at byte 4400 of 4096 and are refused.
    const size_t capacity = capacityFloats * sizeof(float), offset = offsetFloats * sizeof(float);
    if (offset + data.size_bytes() > capacity)
        throw GpuError("a stream write of " + std::to_string(data.size()) + " floats at " +
                       std::to_string(offsetFloats) + " runs past the buffer");
    bindArrayBuffer(it->second.name);
    // A store smaller than the capacity is replaced even without discard, and its earlier contents
    // are lost with it. Passing no data lets the driver hand out new memory while pending draws
    // keep the old.
    if (discard || it->second.bytes < capacity) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
        it->second.bytes = capacity;
    }
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(data.size_bytes()), data.data());
}

GpuBuffer GlesContext::createIndexBuffer(std::span<const uint16_t> indices)
{
    return makeBuffer(true, indices.data(), indices.size_bytes());
}

GpuBuffer GlesContext::createIndexBuffer32(std::span<const uint32_t> indices)
{
    return makeBuffer(true, indices.data(), indices.size_bytes());
}

void GlesContext::updateIndexBuffer(GpuBuffer handle, std::span<const uint16_t> indices)
{
    refillBuffer(handle, true, indices.data(), indices.size_bytes());
}

void GlesContext::deleteBuffer(GpuBuffer handle)
{
    auto it = buffers_.find(handle.id);
    if (it == buffers_.end())
        return;
    GLuint name = it->second.name;
    glDeleteBuffers(1, &name);
    forgetBuffer(name);
    buffers_.erase(it);
}

GpuProgram GlesContext::createProgram(const std::string& vertexSource, const std::string& fragmentSource)
{
    GLuint name = link(vertexSource, fragmentSource);
    uint32_t id = nextId_++;
    programs_[id] = name;
    return GpuProgram{id};
}

void GlesContext::deleteProgram(GpuProgram program)
{
    auto it = programs_.find(program.id);
    if (it == programs_.end())
        return;
    // A later program may get the same GL name; if it were still remembered as current, useProgram
    // would skip the call that selects it.
    if (boundProgram_ == it->second)
        boundProgram_ = 0;
    glDeleteProgram(it->second);
    programs_.erase(it);
}

int GlesContext::attributeLocation(GpuProgram program, const std::string& name)
{
    return glGetAttribLocation(programName(program), name.c_str());
}

int GlesContext::uniformLocation(GpuProgram program, const std::string& name)
{
    return glGetUniformLocation(programName(program), name.c_str());
}

// The uniform setters below act on the program that is current in GL, so this has to come before
// them.
void GlesContext::useProgram(GpuProgram program)
{
    GLuint name = programName(program);
    if (name != boundProgram_) {
        glUseProgram(name);
        boundProgram_ = name;
    }
}

void GlesContext::setUniformMatrix4(int location, const float* columnMajor16)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, columnMajor16);
}

void GlesContext::setUniform4(int location, const float* values4)
{
    glUniform4fv(location, 1, values4);
}

void GlesContext::setUniform1i(int location, int value)
{
    glUniform1i(location, value);
}

// Selects the unit first, because the bind and the filter both act on the active one. The filter
// belongs to the texture and not to the unit, so it is remembered by texture name and changing it
// affects each unit the texture is bound to.
void GlesContext::bindTexture(int unit, GpuTexture texture, TextureFilter filter)
{
    const GLuint name = textureName(texture);
    activeUnit(unit);
    bindTexture2D(name);
    const GLint mode = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    const auto known = filters_.find(name);
    if (known != filters_.end() && known->second == mode)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    filters_[name] = mode;
}

void GlesContext::setVertexLayout(GpuBuffer vertices, int strideFloats, std::span<const VertexAttribute> attributes)
{
    const BufferEntry& entry = buffer(vertices);
    // Equal means the same buffer, stride and attributes in the same order; then GL's pointers
    // already fit and nothing is sent.
    auto same = [&](const Layout& known) {
        if (known.buffer != entry.name || known.stride != strideFloats || known.attributes.size() != attributes.size())
            return false;
        for (size_t i = 0; i < attributes.size(); ++i) {
            const VertexAttribute &a = known.attributes[i], &b = attributes[i];
            if (a.location != b.location || a.components != b.components || a.offsetFloats != b.offsetFloats)
                return false;
        }
        return true;
    };
    if (layout_ && same(*layout_))
        return;
    // glVertexAttribPointer captures the buffer bound at the time of the call, so the bind has to
    // come before the pointers are set.
    bindArrayBuffer(entry.name);
    // Only the arrays the new layout leaves unused are switched off.
    for (int location : enabledAttributes_) {
        const bool kept = std::any_of(attributes.begin(), attributes.end(),
                                      [location](const VertexAttribute& a) { return a.location == location; });
        if (!kept)
            glDisableVertexAttribArray(GLuint(location));
    }
    // The two lists swap roles on each change of layout, which reuses their memory instead of
    // allocating a new list.
    std::vector<int>& enabled = nextAttributes_;
    enabled.clear();
    for (const VertexAttribute& attribute : attributes) {
        // GL reports -1 for an attribute the program does not use; such an entry is skipped here
        // but still counts when layouts are compared.
        if (attribute.location < 0)
            continue;
        if (std::find(enabledAttributes_.begin(), enabledAttributes_.end(), attribute.location) ==
            enabledAttributes_.end())
            glEnableVertexAttribArray(GLuint(attribute.location));
        // GL wants bytes: a stride of 8 floats becomes 32, an offset of 2 floats becomes 8.
        glVertexAttribPointer(GLuint(attribute.location), attribute.components, GL_FLOAT, GL_FALSE,
                              GLsizei(strideFloats * sizeof(float)),
                              reinterpret_cast<const void*>(size_t(attribute.offsetFloats) * sizeof(float)));
        enabled.push_back(attribute.location);
    }
    enabledAttributes_.swap(enabled);
    if (!layout_)
        layout_.emplace();
    layout_->buffer = entry.name;
    layout_->stride = strideFloats;
    layout_->attributes.assign(attributes.begin(), attributes.end());
}

void GlesContext::setBlend(BlendFactor source, BlendFactor destination)
{
    enableBlend(true);
    const auto next = std::make_pair(source, destination);
    if (blendFactors_ == next)
        return;
    glBlendFunc(toGl(source), toGl(destination));
    blendFactors_ = next;
}

// Without a rectangle the test is switched off, but the remembered one is kept: GL holds on to its
// scissor box while the test is off, so asking for the same rectangle again only needs the enable.
void GlesContext::setScissor(std::optional<ScissorRect> rect)
{
    if (!rect) {
        if (scissorEnabled_ != 0)
            glDisable(GL_SCISSOR_TEST);
        scissorEnabled_ = 0;
        return;
    }
    if (scissorEnabled_ != 1)
        glEnable(GL_SCISSOR_TEST);
    scissorEnabled_ = 1;
    // The caller speaks in top-down back-buffer pixels; GL counts rows from the bottom.
    const ScissorRect gl{rect->x, backHeight_ - rect->y - rect->height, std::max(rect->width, 0),
                         std::max(rect->height, 0)};
    // Compared after the flip: with a back buffer 600 high, a rectangle at y 100 of height 50
    // starts at GL row 600 - 100 - 50 = 450. Negative sizes have become 0, which GL accepts and
    // which lets nothing through.
    if (scissorRect_ && scissorRect_->x == gl.x && scissorRect_->y == gl.y && scissorRect_->width == gl.width &&
        scissorRect_->height == gl.height)
        return;
    glScissor(gl.x, gl.y, gl.width, gl.height);
    scissorRect_ = gl;
}

void GlesContext::drawTriangles(GpuBuffer indices, int firstIndex, int triangles, IndexWidth width)
{
    const BufferEntry& entry = buffer(indices);
    if (!entry.index)
        throw GpuError("buffer " + std::to_string(indices.id) + " is not an index buffer");
    // Other calls, such as readBackBuffer or configureBackBuffer, bind framebuffers too, so the
    // target is settled again for each draw; if it is already bound this costs two comparisons.
    bindTarget();
    bindElementBuffer(entry.name);
    const size_t indexBytes = width == IndexWidth::Bits16 ? 2 : 4;
    // The offset is in bytes: first index 6 starts at byte 12 with 16-bit indices and at byte 24
    // with 32-bit ones.
    glDrawElements(GL_TRIANGLES, triangles * 3, width == IndexWidth::Bits16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(firstIndex) * indexBytes));
    ++drawCalls_;
}

std::vector<uint8_t> GlesContext::readBackBuffer()
{
    bindBackBuffer();
    const size_t rowBytes = size_t(backWidth_) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * backHeight_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, backWidth_, backHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // GL delivers the bottom row first. With 3 rows, output row 0 is taken from row 2, row 1 from
    // row 1 and row 2 from row 0.
    for (int y = 0; y < backHeight_; ++y)
        std::copy_n(bottomUp.data() + (backHeight_ - 1 - y) * rowBytes, rowBytes, topDown.data() + y * rowBytes);
    bindTarget();
    return topDown;
}

// Does nothing without a window to swap or a configured back buffer. Otherwise it changes GL state
// freely and leaves the remembered state matching, so that the engine's next calls send what they
// need.
void GlesContext::present()
{
    if (!window_.swap || !framebuffer_)
        return;
    int width = backWidth_, height = backHeight_;
    if (window_.drawableSize)
        window_.drawableSize(width, height);
    // Once a frame, whatever GL calls made outside this context (a benchmark's plain GL) may have
    // changed is taken as unknown, so that the blit below binds all it needs.
    forgetState();
    // Built on the first present and again after destroyEverything, which deletes both and sets
    // them to 0.
    if (!blitProgram_) {
        blitProgram_ = link(BLIT_VERTEX, BLIT_FRAGMENT);
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenBuffers(1, &blitBuffer_);
        bindArrayBuffer(blitBuffer_);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    }
    bindFramebuffer(0);
    // Both the clear of the bars and the blit would otherwise be cut to the last scissor
    // rectangle.
    setScissor(std::nullopt);
    // The window's origin is at its bottom; the letterbox offset is counted from the top. A window
    // of the size the offset was set for shows the canvas pixel for pixel; one resized since shows
    // it as large as fits, centred.
    const Letterbox fit = Letterbox::of(backWidth_, backHeight_, width, height);
    int x = fit.x, y = height - fit.y - fit.height, w = fit.width, h = fit.height;
    // Within one percent of full size the picture is not scaled: a window of 804 x 603 for 800 x
    // 600 gives 1.005 and still shows 800 x 600, placed by the present offset.
    if (std::abs(fit.scale - 1) < 0.01) {
        x = presentX_;
        y = height - presentY_ - backHeight_;
        w = backWidth_;
        h = backHeight_;
    }
    // The blit below overwrites every pixel it covers; only bars beside it need the clear, and
    // on a software rasteriser a clear of the whole window is a frame's worth of pixels.
    if (x > 0 || y > 0 || x + w < width || y + h < height) {
        viewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    viewport(x, y, w, h);
    // The picture replaces what is in the window; with blending on, its transparent parts would
    // let the window's old contents through.
    enableBlend(false);
    glUseProgram(blitProgram_);
    // Recorded so that the engine's next useProgram sees a different program and selects its own
    // again.
    boundProgram_ = blitProgram_;
    activeUnit(0);
    bindTexture2D(colorTexture_);
    // Shown pixel for pixel, every window pixel's centre falls on a canvas pixel's centre, where
    // the nearest texel is what a linear blend of four would give; on a software rasteriser it
    // costs about half as much. A window of another size blends.
    const GLint filter = w == backWidth_ && h == backHeight_ ? GL_NEAREST : GL_LINEAR;
    if (filter != blitFilter_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        blitFilter_ = filter;
    }
    glUniform1i(glGetUniformLocation(blitProgram_, "picture"), 0);
    // The blit needs one attribute of its own. The engine's arrays are switched off and the layout
    // forgotten, so the next setVertexLayout enables and points all of its attributes afresh.
    for (int location : enabledAttributes_)
        glDisableVertexAttribArray(GLuint(location));
    enabledAttributes_.clear();
    layout_.reset();
    GLint position = glGetAttribLocation(blitProgram_, "position");
    bindArrayBuffer(blitBuffer_);
    glEnableVertexAttribArray(GLuint(position));
    glVertexAttribPointer(GLuint(position), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(GLuint(position));
    // Only the switch is restored. The factors have been unknown since forgetState, so the next
    // setBlend sends them whatever they are.
    enableBlend(true);
    window_.swap();
    bindTarget();
}

void GlesContext::finish()
{
    glFinish();
}

std::string GlesContext::driverInfo() const
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string text = renderer ? renderer : "unknown";
    // These are the names of Mesa's software rasterisers as they appear in the renderer string,
    // which may be absent if no context is current.
    if (text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos)
        return "software (" + text + ")";
    return text;
}

// Deletes all GL objects and empties the maps, so handles given out before lead nowhere. It serves
// both the destructor and simulateContextLoss; nextId_ is left alone, so new handles do not repeat
// old ones.
void GlesContext::destroyEverything()
{
    for (auto& [id, target] : targets_)
        glDeleteFramebuffers(1, &target.framebuffer);
    targets_.clear();
    currentTarget_ = 0;
    for (auto& [id, name] : textures_)
        glDeleteTextures(1, &name);
    for (auto& [id, entry] : buffers_)
        glDeleteBuffers(1, &entry.name);
    for (auto& [id, name] : programs_)
        glDeleteProgram(name);
    textures_.clear();
    buffers_.clear();
    programs_.clear();
    enabledAttributes_.clear();
    boundProgram_ = 0;
    // Comes before destroyBackBuffer, whose bind of framebuffer 0 is then really sent.
    forgetState();
    filters_.clear();
    if (blitProgram_) {
        glDeleteProgram(blitProgram_);
        blitProgram_ = 0;
    }
    if (blitBuffer_) {
        glDeleteBuffers(1, &blitBuffer_);
        blitBuffer_ = 0;
    }
    destroyBackBuffer();
}

void GlesContext::simulateContextLoss()
{
    // A real loss takes every object with it; so does this. Handles are never reused, so a
    // handle from before the loss stays dead.
    destroyEverything();
    ++generation_;
    // The back buffer exists again before the listener runs, so the listener can create its
    // objects and draw at once. If no size was ever configured there is nothing to rebuild.
    if (backWidth_ > 0 && backHeight_ > 0)
        createBackBuffer();
    if (restored_)
        restored_();
}

} // namespace plat
