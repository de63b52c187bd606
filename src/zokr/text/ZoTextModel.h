// What the two text entities share: a model that lays its text out with a glyph-atlas font, keeps
// one quad per visible glyph in its own vertex and index buffers and draws them in one call. The
// entities differ only in how they break lines and apply inline codes.
#pragma once

#include "zokr/ZoModel.h"
#include "zokr/text/ZoFont.h"
#include "zokr/text/ZoTextLayout.h"
#include "zokr/text/ZoTextLimitStrategy.h"
#include "zokr/text/ZoTextLine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {

class ZoTextModel : public ZoModel {
public:
    // The named colours of the inline codes, as ARGB.
    static const std::map<std::string, uint32_t>& COLOR_TABLE;
    static constexpr int32_t NO_LETTER_LIMIT = 2147483647;

    ~ZoTextModel() override;

    // Not owned: the text never disposes its font.
    std::shared_ptr<ZoFont> font;
    std::string align;
    unsigned requestedWidth = 0;
    std::optional<ZoTextLimitStrategy> limitStrategy;
    ZoColor baseTextColor;
    std::vector<float> vertexData;
    std::vector<uint32_t> indexData;

    // A text equal to the current one changes nothing; any other is built.
    virtual void text(const std::string& value);
    const std::string& text() const { return text_; }
    virtual void resize(unsigned width);
    void draw() override;
    void resetOnLostContext() override;
    void dispose() override;

protected:
    ZoTextModel(double x, double y, std::shared_ptr<ZoFont> font, std::string text, unsigned width, std::string align,
                int32_t limitChars, const char* shaderKey);

    // Lays the text out again.
    virtual void build();
    // The lines of the current text, and the way codes apply.
    virtual std::vector<ZoTextLine> layoutLines() = 0;
    virtual ZoTextFlavor flavor() const = 0;
    void replaceText(std::string value) { text_ = std::move(value); }

    int32_t limitLetters = NO_LETTER_LIMIT;
    bool buildLettersLimitted = false;

private:
    // The built glyphs into the engine's batch, through the matrix the draw just built.
    void batch(plat::GpuContext& gpu);
    void uploadGeometry(ZoTextGeometry&& geometry);
    void releaseBuffers();

    std::string text_;
    bool wideIndices_ = false;
    // The context the buffers were made on, so that a text outliving it deletes nothing in the next.
    plat::GpuContext* bufferContext_ = nullptr;
    uint32_t bufferGeneration_ = 0;
    std::array<float, 16> uploaded_{};
};

} // namespace zokr
