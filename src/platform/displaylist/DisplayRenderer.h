// Draws a display tree on a GpuContext. A frame is first turned into vertex batches and a command
// list on the CPU (a batch breaks only where the texture, blend or target changes), then the
// vertices are streamed into one buffer once and the commands run. A filtered subtree is drawn into an off-screen
// picture sized to its bounds, filtered there and composited into its parent's target. The
// pictures of filtered subtrees with no filtered subtree inside lie side by side in one pair of
// targets shared by the frame: they are drawn first, and each blur pass runs over all of them in
// one draw, so that a software rasteriser changes target a few times a frame instead of several
// times for every filtered subtree.
#pragma once

#include "platform/bitmap/BitmapFilter.h"
#include "platform/displaylist/DisplayBlendMode.h"
#include "platform/displaylist/DisplayMatrix.h"
#include "platform/gpu/GpuContext.h"

#include <cstdint>
#include <vector>

namespace plat {

class DisplayImage;
class DisplayObject;

class DisplayRenderer {
public:
    explicit DisplayRenderer(GpuContext& gpu);
    ~DisplayRenderer();
    DisplayRenderer(const DisplayRenderer&) = delete;
    DisplayRenderer& operator=(const DisplayRenderer&) = delete;

    // Off, every filtered subtree goes through an off-screen picture; the tests compare the two.
    static inline bool matrixInPlace = true;
    // Off, every filtered subtree gets targets of its own; the tests compare the two.
    static inline bool sharedTargets = true;

    // view maps canvas pixels to back-buffer pixels.
    void render(const DisplayObject& root, const DisplayMatrix& view);
    uint32_t drawCalls() const { return drawCalls_; }
    // Frees every GPU object the renderer made.
    void release();

private:
    enum class Program { Basic, Blur, Matrix, Glow, Count };
    struct Tint {
        float r, g, b;
    };
    struct Command {
        enum class Type { Draw, BeginTarget, ApplyFilter } type;
        int target = -1; // off-screen slot drawn into, -1 for the back buffer
        int chunk = 0;
        int firstIndex = 0;
        int triangles = 0;
        GpuTexture texture;
        int sourceSlot = -1; // a composite samples this slot's filtered picture
        DisplayBlendMode blend = DisplayBlendMode::Normal;
        Program program = Program::Basic;
        int slot = -1;
        // The colour matrix a picture drawn through Program::Matrix in place takes.
        const BitmapFilter* filter = nullptr;
    };
    struct Slot {
        const BitmapFilter* filter;
        DisplayRect bounds; // back-buffer pixels of what was drawn into it
        int x = 0, y = 0, width = 0, height = 0;
        int textureWidth = 0, textureHeight = 0;
        int layers = 1;
        int result = 0;
        int pooled[3] = {-1, -1, -1};
        // Where each layer's picture starts in its texture, in texels from the bottom left.
        int originX[3] = {}, originY[3] = {};
        // Nothing of it was cut at the back buffer's edge and no filtered subtree lies inside
        // it, so its picture can lie in the shared pair.
        bool shareable = false;
        bool shared = false;
        int placed = 0;
        int compositeChunk = 0;
        size_t compositeVertex = 0; // in floats
        int firstPass = 0, passes = 0;
    };
    // One blur pass from a slot's layer to another, its step in texels.
    struct Pass {
        int from, to;
        float stepX, stepY;
        int taps;
        int chunk = 0, firstIndex = 0;
    };
    // A blur pass over every picture of the shared pair.
    struct SharedPass {
        int chunk, firstIndex, triangles;
    };
    struct Chunk {
        std::vector<float> vertices;
        std::vector<uint16_t> indices;
        GpuBuffer indexBuffer;
        // Where its vertices start in the frame's stream, in floats.
        size_t streamOffset = 0;
    };
    struct PooledTarget {
        GpuTexture texture;
        int width, height;
        bool inUse;
        uint64_t lastUsed;
    };
    struct ProgramInfo {
        GpuProgram program;
        int position = -1, uv = -1, color = -1;
        int projection = -1, picture = -1, blurred = -1;
        int colorMatrix = -1, colorOffset = -1, blurStep = -1, glowColor = -1, glowParams = -1, blurredShift = -1;
    };

    void checkGeneration();
    void ensureResources();
    void emit(const DisplayObject& obj, const DisplayMatrix& parent, float alpha, Tint tint, DisplayBlendMode blend,
              int target);
    void emitContent(const DisplayObject& obj, const DisplayMatrix& m, float alpha, Tint tint, DisplayBlendMode blend,
                     int target);
    void emitFiltered(const DisplayObject& obj, const BitmapFilter& filter, const DisplayMatrix& m, float alpha,
                      Tint tint, DisplayBlendMode blend, int target);
    // A colour matrix over a subtree that draws one picture, untinted, with a matrix that keeps
    // alpha as it is: the matrix runs as the picture is drawn, which gives the pixels the
    // off-screen picture would without one. False when the subtree is not such a one.
    bool emitMatrixInPlace(const DisplayObject& obj, const BitmapFilter& filter, const DisplayMatrix& m, float alpha,
                           Tint tint, DisplayBlendMode blend, int target);
    struct Sole {
        const DisplayImage* image = nullptr;
        DisplayMatrix m;
        float alpha = 1;
        Tint tint{1, 1, 1};
        DisplayBlendMode blend = DisplayBlendMode::Normal;
    };
    // Whether the subtree draws at most one picture, and no nested filter, shape or quad; that
    // picture with what the walk down to it gives it.
    static bool soleImage(const DisplayObject& obj, const DisplayMatrix& m, float alpha, Tint tint,
                          DisplayBlendMode blend, Sole& sole);
    void emitImage(const DisplayImage& image, const DisplayMatrix& m, float alpha, Tint tint, DisplayBlendMode blend,
                   int target, const BitmapFilter* matrix);
    // Room for `vertices` more vertices in the current chunk (a new chunk when it is full).
    Chunk& chunkFor(size_t vertices);
    void addVertex(Chunk& chunk, int target, float x, float y, float u, float v, float r, float g, float b, float a);
    void addQuadIndices(Chunk& chunk, uint16_t base);
    // The one maker of draw commands: a plain draw joins the previous one when it can.
    void addDraw(int target, GpuTexture texture, DisplayBlendMode blend, int firstIndex, int triangles,
                 Program program = Program::Basic, const BitmapFilter* filter = nullptr, int sourceSlot = -1);
    // Once the frame's tree is walked: which slots share the pair and where, the composites'
    // texture coordinates and the blur passes' quads.
    void placeFilters();
    void placeShared();
    void addPassQuad(const Slot& slot, const Pass& pass);

    void execute();
    void setColorMatrix(const ProgramInfo& info, const ColorMatrixFilter& filter);
    void bindTarget(int target);
    void useProgram(Program program, int target);
    void setBlend(DisplayBlendMode mode);
    void drawChunk(const ProgramInfo& info, int chunk, int firstIndex, int triangles);
    void applyFilter(const Slot& slot);
    void blurPass(GpuTexture from, GpuTexture to, int textureWidth, int textureHeight, int chunk, int firstIndex,
                  int triangles);
    void runShared();
    void runDraw(const Command& command);
    int acquireTarget(int width, int height);
    void releaseTargets();
    GpuTexture slotTexture(const Slot& slot, int layer) const;

    GpuContext& gpu_;
    uint32_t generation_ = 0;
    bool haveResources_ = false;
    ProgramInfo programs_[int(Program::Count)];
    GpuTexture white_;
    std::vector<Command> commands_;
    std::vector<Slot> slots_;
    std::vector<Pass> passes_;
    std::vector<SharedPass> sharedPasses_;
    int sharedWidth_ = 0, sharedHeight_ = 0;
    int sharedPooled_[2] = {-1, -1};
    std::vector<Chunk> chunks_;
    size_t chunksUsed_ = 0;
    // One streaming vertex buffer: each frame gives it a fresh store and writes every chunk's
    // vertices once, one after the other; draws take ranges of it.
    GpuBuffer stream_;
    size_t streamCapacity_ = 0;
    std::vector<PooledTarget> pool_;
    uint64_t frame_ = 0;
    uint32_t drawCalls_ = 0;
    float zoomX_ = 1, zoomY_ = 1;
    int currentTarget_ = -3;
    uint32_t currentTargetTexture_ = ~0u;
    Program currentProgram_ = Program::Count;
    int projectionTarget_ = -3;
    bool passProjection_ = false;
};

} // namespace plat
