/*
 * Lays text out in lines of placed glyphs. compute() decodes the UTF-8, splits it at line ends
 * into paragraphs, has ParagraphShaper turn each into units with advances, and then cuts the units
 * into lines that fit the wrap width. Units refer to code points by index, and the offsets kept by
 * decodeUtf8() lead from there back to bytes of the original text, so the code point list must
 * keep its length after decoding.
 */
#include "platform/bitmap/freetype/TextLayout.h"

#include "platform/bitmap/freetype/LineBreaks.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

struct CodePoints {
    std::vector<char32_t> cps;
    std::vector<size_t> bytes; // byte offset of each code point, plus the text's length at the end
};

// Malformed bytes stand for U+FFFD one byte each, so a broken text still lays out.
CodePoints decodeUtf8(const std::string& text)
{
    CodePoints out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, with -1 for a byte that cannot start a
        // character. "枚" is E6 9E 9A: E6 means two more and gives 6, then 9E makes it 0x19E and 9A
        // makes it 0x679A.
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        bool good = extra >= 0 && i + size_t(extra) < text.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; good && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            good = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Rejects overlong forms, surrogates and values past U+10FFFF. C0 80 decodes to 0, below
        // the 0x80 that a two-byte form must reach, so each of its bytes becomes a U+FFFD. The
        // index is valid here because good implies that extra is not negative.
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (good && (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            good = false;
        out.bytes.push_back(i);
        if (!good) {
            out.cps.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.cps.push_back(cp);
        i += size_t(extra) + 1;
    }
    // With this last entry, the index one past the final code point also has an offset, which the
    // end of the last line needs.
    out.bytes.push_back(text.size());
    return out;
}

// The zero-width joiner and the variation selectors U+FE00 to U+FE0F count as marks too, so that
// shape() keeps them in the face of the character they modify.
bool isMark(char32_t c)
{
    const hb_unicode_general_category_t cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK
        || cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

// One grapheme as shaped: its glyphs and how far it moves the pen.
struct Unit {
    size_t cpStart = 0;
    size_t firstGlyph = 0;
    size_t endGlyph = 0;
    double advance = 0;
    bool space = false;
};

// Holds references to the format, stack and layout, so all three must outlive it. It also records
// in the layout the families used and the number of characters no face has.
class ParagraphShaper {
public:
    ParagraphShaper(const TextFormat& format, const FontStack& stack, TextLayout& out)
        : format_(format), stack_(stack), out_(out)
    {
    }

    // Shapes cps[start, end) into units; glyph x positions are relative to the paragraph start.
    void shape(const std::vector<char32_t>& cps, size_t start, size_t end, std::vector<Unit>& units,
               std::vector<PlacedGlyph>& glyphs)
    {
        FontRegistry& registry = FontRegistry::instance();
        std::vector<StyledFace> faces(end - start);
        for (size_t i = start; i < end; ++i) {
            const char32_t c = cps[i];
            StyledFace& f = faces[i - start];
            // HarfBuzz can place a mark on its base only when both are in the same run, and a run
            // has one face. So a mark takes the face of the character before it if that face has
            // it, even where the stack would prefer another.
            if (i > start && isMark(c) && faces[i - start - 1].face && faces[i - start - 1].face->hasGlyph(c)) {
                f = faces[i - start - 1];
                continue;
            }
            f = registry.faceFor(stack_, c, format_.bold, format_.italic);
            if (!f.face) {
                // A space without a glyph is not counted as missing, since there is nothing to
                // see. The front face then stands in, so that each character belongs to some run.
                if (!LineBreaks::isSpace(c))
                    ++out_.missing;
                f = stack_.faces.front();
            }
        }
        double pen = 0;
        // Neighbours with the same face are shaped together, so ligatures and kerning work within
        // a run but not across a change of face. The pen carries over from one run to the next.
        for (size_t runStart = start; runStart < end;) {
            size_t runEnd = runStart + 1;
            while (runEnd < end && faces[runEnd - start].face == faces[runStart - start].face)
                ++runEnd;
            shapeRun(cps, start, end, runStart, runEnd, faces[runStart - start], pen, units, glyphs);
            runStart = runEnd;
        }
    }

private:
    void shapeRun(const std::vector<char32_t>& cps, size_t paraStart, size_t paraEnd, size_t runStart, size_t runEnd,
                  const StyledFace& face, double& pen, std::vector<Unit>& units, std::vector<PlacedGlyph>& glyphs)
    {
        noteFamily(face.face->family());
        hb_buffer_t* buffer = hb_buffer_create();
        // The whole paragraph is passed with the run marked inside it, so HarfBuzz sees the
        // neighbouring characters as context. Cluster values therefore count from the paragraph
        // start, not from the run start.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(cps.data() + paraStart), int(paraEnd - paraStart),
                            unsigned(runStart - paraStart), int(runEnd - runStart));
        hb_buffer_guess_segment_properties(buffer);
        // A mark set alone (the glyph atlases render one character at a time) shows as itself.
        hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE);
        hb_shape(face.face->shapingFont(format_.size), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        // The rasterizer thickens imitated bold by size / 24, so the advance grows by as much: one
        // pixel at 24. Glyphs with no advance, such as combining marks, get none, or they would
        // push the following text away.
        const double bolden = face.syntheticBold ? format_.size / 24.0 : 0;
        for (unsigned g = 0; g < count; ++g) {
            const size_t cluster = paraStart + info[g].cluster;
            // Glyphs of one cluster form one unit, which is never split by a wrap. A letter with
            // its marks gives several glyphs in a unit, and a ligature gives one glyph for several
            // characters.
            if (units.empty() || units.back().cpStart != cluster) {
                Unit u;
                u.cpStart = cluster;
                u.firstGlyph = u.endGlyph = glyphs.size();
                u.space = LineBreaks::isSpace(cps[cluster]);
                units.push_back(u);
            }
            Unit& unit = units.back();
            PlacedGlyph placed;
            placed.face = face;
            // Glyph 0 is the face's stand-in for a character it lacks: it keeps its place, draws nothing.
            placed.glyph = info[g].codepoint;
            placed.x = pen + pos[g].x_offset / 64.0;
            placed.rise = pos[g].y_offset / 64.0;
            glyphs.push_back(placed);
            unit.endGlyph = glyphs.size();
            double advance = pos[g].x_advance / 64.0 + (pos[g].x_advance != 0 ? bolden : 0);
            // A mark with no character before it to sit on (as when a glyph atlas renders it alone)
            // takes the room of its own ink instead of hanging left of the text, out of sight.
            if (cluster == paraStart && advance == 0 && isMark(cps[cluster])) {
                hb_glyph_extents_t extents{};
                if (hb_font_get_glyph_extents(face.face->shapingFont(format_.size), info[g].codepoint, &extents)
                    && extents.width > 0) {
                    // Puts the left edge of the ink at the pen. With a bearing of -5 pixels and a
                    // width of 4, the glyph goes to pen + 5 and the pen moves on by 4.
                    glyphs.back().x = pen - extents.x_bearing / 64.0;
                    advance = extents.width / 64.0;
                }
            }
            pen += advance;
            unit.advance += advance;
        }
        hb_buffer_destroy(buffer);
        // Letter spacing follows every unit.
        size_t firstOfRun = units.size();
        // Finds the units this run added, as earlier runs already have their spacing.
        while (firstOfRun > 0 && units[firstOfRun - 1].cpStart >= runStart)
            --firstOfRun;
        // With a spacing of 2, three units shift by 0, 2 and 4 and the pen ends 6 further on. All
        // glyphs of a unit shift alike, so marks stay on their letters.
        double shift = 0;
        for (size_t u = firstOfRun; u < units.size(); ++u) {
            for (size_t g = units[u].firstGlyph; g < units[u].endGlyph; ++g)
                glyphs[g].x += shift;
            units[u].advance += format_.letterSpacing;
            shift += format_.letterSpacing;
        }
        pen += shift;
    }

    void noteFamily(const std::string& family)
    {
        if (std::find(out_.families.begin(), out_.families.end(), family) == out_.families.end())
            out_.families.push_back(family);
    }

    const TextFormat& format_;
    const FontStack& stack_;
    TextLayout& out_;
};

} // namespace

// A wrapWidth of 0 or less turns wrapping off. Empty text still gives one empty line, and a line
// end at the very end of the text gives an empty line after it.
TextLayout TextLayout::compute(const std::string& text, const TextFormat& format, bool embedded, double wrapWidth)
{
    TextLayout out;
    out.size = std::clamp(format.size, 1.0, 4096.0);
    // The shaper reads the size from the format, so it needs a copy with the clamped value to
    // agree with the ascent and descent.
    TextFormat fmt = format;
    fmt.size = out.size;
    const FontStack& stack = FontRegistry::instance().stack(fmt.font, embedded, fmt.bold, fmt.italic);
    out.ascent = stack.ascentPerEm * out.size;
    out.descent = stack.descentPerEm * out.size;

    CodePoints decoded = decodeUtf8(text);
    std::vector<char32_t>& cps = decoded.cps;
    // Control characters, tabs among them, are replaced one for one, which keeps the byte offsets
    // valid. Line ends stay for the paragraph loop.
    for (char32_t& c : cps)
        if ((c < 0x20 && c != U'\n' && c != U'\r') || c == 0x7F)
            c = U' ';
    ParagraphShaper shaper(fmt, stack, out);
    const bool wrap = wrapWidth > 0;
    const std::vector<bool> breaks = wrap ? LineBreaks::opportunities(cps) : std::vector<bool>();

    size_t paraStart = 0;
    while (true) {
        size_t paraEnd = paraStart;
        while (paraEnd < cps.size() && cps[paraEnd] != U'\n' && cps[paraEnd] != U'\r')
            ++paraEnd;
        size_t next = paraEnd;
        // A carriage return followed by a line feed is one line end, so next skips both.
        if (next < cps.size())
            next += (cps[next] == U'\r' && next + 1 < cps.size() && cps[next + 1] == U'\n') ? 2 : 1;

        std::vector<Unit> units;
        std::vector<PlacedGlyph> glyphs;
        shaper.shape(cps, paraStart, paraEnd, units, glyphs);
        // unitPen[u] is the pen before unit u and the last entry the full width, so the width of
        // any span is one subtraction.
        std::vector<double> unitPen(units.size() + 1, 0);
        for (size_t u = 0; u < units.size(); ++u)
            unitPen[u + 1] = unitPen[u] + units[u].advance;

        // Copies units [first, end) into the layout as one line, with x measured from the line's
        // own start. Hanging spaces keep their glyphs and bytes and are left out of the width
        // only.
        auto emit = [&](size_t first, size_t end, bool wrapped) {
            LaidOutLine line;
            line.firstGlyph = out.glyphs.size();
            size_t visibleEnd = end;
            // Spaces at a wrap hang past the edge and do not count.
            if (wrapped)
                while (visibleEnd > first && units[visibleEnd - 1].space)
                    --visibleEnd;
            for (size_t u = first; u < end; ++u)
                for (size_t g = units[u].firstGlyph; g < units[u].endGlyph; ++g) {
                    PlacedGlyph p = glyphs[g];
                    p.x -= unitPen[first];
                    out.glyphs.push_back(p);
                }
            line.width = unitPen[visibleEnd] - unitPen[first];
            line.endGlyph = out.glyphs.size();
            const size_t cpFrom = first < units.size() ? units[first].cpStart : units.empty() ? paraStart : paraEnd;
            // A line's bytes run up to the next line's first unit or, at the end of a paragraph,
            // past its line end, so consecutive lines leave no gap.
            const size_t cpTo = end < units.size() ? units[end].cpStart : next;
            line.byteStart = decoded.bytes[cpFrom];
            line.byteEnd = decoded.bytes[cpTo];
            out.textWidth = std::max(out.textWidth, line.width);
            out.lines.push_back(line);
        };

        size_t lineStart = 0, lastBreak = 0;
        for (size_t u = 0; u < units.size(); ++u) {
            if (!wrap)
                break;
            if (u > lineStart && breaks[units[u].cpStart])
                lastBreak = u;
            // Reads lineStart by reference, so the second call below measures from the new start.
            // The small tolerance keeps rounding errors from wrapping text that fits exactly.
            auto overflows = [&] { return unitPen[u + 1] - unitPen[lineStart] > wrapWidth + 1e-9; };
            // A space never forces a wrap, and the first unit of a line stays even if it is too
            // wide, so that each line takes at least one unit.
            if (units[u].space || u == lineStart || !overflows())
                continue;
            const size_t breakAt = lastBreak > lineStart ? lastBreak : u;
            emit(lineStart, breakAt, true);
            lineStart = breakAt;
            // A word longer than the line is cut where it overflows.
            if (lineStart < u && overflows()) {
                emit(lineStart, u, true);
                lineStart = u;
            }
        }
        emit(lineStart, units.size(), false);

        if (paraEnd >= cps.size())
            break;
        paraStart = next;
    }
    const size_t n = out.lines.size();
    // Leading goes between lines, not after the last: three lines of height 20 with a leading of 4
    // make 68.
    out.textHeight = double(n) * out.lineHeight() + (n > 1 ? double(n - 1) * format.leading : 0);
    return out;
}

} // namespace plat
