/*
 * Turns a text into measured lines and the lines into vertices and indices for drawing. A text is
 * first broken by measure, which sums glyph widths, or by wrap, which goes by a rough width
 * estimate; keep may then drop lines, and build hands the rest to a single GlyphWriter. Codes are
 * walked twice: CodeFlag leaves them out of the widths, and the writer applies them. Both walks
 * carry state over line ends, so lines have to be handled in order.
 */
#include "zokr/text/ZoTextLayout.h"

#include "platform/bitmap/TextField.h"
#include "zokr/Zo.h"
#include "zokr/text/ZoTextCode.h"

#include <cmath>
#include <set>

namespace zokr {

namespace {

// Keeps empty parts, so n separators give n + 1 parts: "a  b" cut at spaces gives "a", "" and "b",
// and an empty text gives one empty part. The parts are views into the text and must not outlive
// it.
std::vector<std::string_view> splitOn(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Outside text can carry any code; a bad one is reported once and otherwise ignored, so that it
// can never stop a text from being built.
void reportInvalid(std::string_view content)
{
    // Once 256 distinct codes are held, new ones are no longer logged, which bounds both the set
    // and the log.
    static std::set<std::string, std::less<>> reported;
    if (reported.size() < 256 && reported.emplace(content).second)
        Zo::logger().warn(ZoTextCode::invalidMessage(content));
}

// Tracks whether a walk is inside a code: "@" followed by "[" opens one, "]" closes it.
struct CodeFlag {
    bool inside = false;

    // Feeds one character (with the one after it); true when the character counts as text.
    bool counts(std::string_view c, std::string_view next)
    {
        // The "[" itself then arrives with inside set and does not count either: in "a@[red]b"
        // just a and b are text. A "]" outside a code is ordinary text.
        if (c == "@" && next == "[") {
            inside = true;
            return false;
        }
        if (c == "]" && inside) {
            inside = false;
            return false;
        }
        return !inside;
    }
};

// Writes the quads of one build. The letter and wait totals and the wrapping text's toggled code
// run on from line to line, while the colour starts afresh on each, so a second build needs a new
// writer. The font, options and output are held by reference and must outlive it.
class GlyphWriter {
public:
    GlyphWriter(const ZoGlyphLookup& font, const ZoTextLayoutOptions& options, ZoTextGeometry& out)
        : font_(font), options_(options), out_(out), color_(options.baseColor)
    {
    }

    // Lays out one line; false once the letter limit stopped the layout.
    bool line(const ZoTextLine& line, double penY)
    {
        double penX = 0;
        // With 100 requested and a line of 61, spare is 39: right starts at 39, center at 19. A
        // line wider than requested makes it negative, and the line starts left of 0.
        const double spare = double(options_.requestedWidth) - line.width;
        if (options_.align == "right")
            penX = spare;
        else if (options_.align == "center")
            penX = std::trunc(spare / 2);
        color_ = options_.baseColor;
        const std::vector<std::string_view> chars = ZoTextLayout::characters(line.text);
        for (size_t i = 0; i < chars.size(); ++i) {
            if (chars[i] == "@" && i + 1 < chars.size() && chars[i + 1] == "[") {
                size_t close = i + 2;
                while (close < chars.size() && chars[close] != "]")
                    ++close;
                // A code left open draws nothing of the rest of its line.
                if (close >= chars.size())
                    break;
                std::string content;
                for (size_t k = i + 2; k < close; ++k)
                    content += chars[k];
                code(content);
                // In "ab@[red]c" the code opens at 2 and closes at 7, so the loop goes on with c
                // at 8.
                i = close;
                continue;
            }
            // The code in force is applied again before each character, so a colour survives the
            // reset at the line start, and a wait adds up: a wait of 2 over 3 characters adds 6.
            if (options_.flavor == ZoTextFlavor::WRAP_TEXT) {
                if (active_)
                    apply(current_);
                else
                    color_ = options_.baseColor;
            }
            ZoLayoutGlyph glyph;
            // A character without a glyph takes no room and does not use up the letter limit.
            if (!font_.glyph(chars[i], glyph))
                continue;
            ++letters_;
            // Waits use up the limit as letters do: with a limit of 5 and waits of 2, three glyphs
            // are drawn and the fourth, 4 + 2 = 6, stops the layout. The 64-bit sum cannot
            // overflow near the default limit.
            if (int64_t(letters_) + waits_ > options_.limitLetters) {
                out_.lettersLimitted = true;
                return false;
            }
            quad(penX, penY, glyph);
            penX += glyph.width + font_.spacingX();
        }
        return true;
    }

private:
    void code(const std::string& content)
    {
        if (options_.flavor == ZoTextFlavor::TEXT) {
            apply(content);
            return;
        }
        // Turning on just stores the content, which line() applies at the next character. The
        // content of the code that turns it off is ignored.
        active_ = !active_;
        if (active_)
            current_ = content;
        else
            color_ = options_.baseColor;
    }

    void apply(const std::string& content)
    {
        const ZoTextCode code = ZoTextCode::parse(content);
        switch (code.kind) {
        case ZoTextCode::Kind::WAIT:
            waits_ += code.wait;
            break;
        case ZoTextCode::Kind::RESET:
            color_ = options_.baseColor;
            break;
        case ZoTextCode::Kind::COLOR:
            color_ = {code.red, code.green, code.blue, code.keepsAlpha ? color_[3] : code.alpha};
            break;
        case ZoTextCode::Kind::INVALID:
            reportInvalid(content);
            break;
        }
    }

    void quad(double x, double y, const ZoLayoutGlyph& g)
    {
        // Read before the vertices are added: with two glyphs present, 64 floats / 8 = 8, so the
        // third glyph's indices are 8, 9, 10, 9, 10, 11.
        const auto n = uint32_t(out_.vertices.size() / ZoTextGeometry::FLOATS_PER_VERTEX);
        const double corners[4][4] = {
            {x, y, g.u, g.v},
            {x + g.width, y, g.u + g.uvWidth, g.v},
            {x, y + g.height, g.u, g.v + g.uvHeight},
            {x + g.width, y + g.height, g.u + g.uvWidth, g.v + g.uvHeight},
        };
        for (const auto& c : corners) {
            for (double v : c)
                out_.vertices.push_back(float(v));
            for (double v : color_)
                out_.vertices.push_back(float(v));
        }
        for (uint32_t k : {0u, 1u, 2u, 1u, 2u, 3u})
            out_.indices.push_back(n + k);
    }

    const ZoGlyphLookup& font_;
    const ZoTextLayoutOptions& options_;
    ZoTextGeometry& out_;
    std::array<double, 4> color_;
    uint32_t letters_ = 0;
    int64_t waits_ = 0;
    bool active_ = false;
    std::string current_;
};

} // namespace

// Takes the length of a UTF-8 sequence from the high bits of its lead byte, and falls back to one
// byte for a stray or cut-off sequence. No byte is lost, so the pieces joined give the text again.
// They are views into it.
std::vector<std::string_view> ZoTextLayout::characters(std::string_view text)
{
    std::vector<std::string_view> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
        if (i + n > text.size())
            n = 1;
        // A wrong continuation byte sets n to 1, which also ends this loop: C3 41 becomes two
        // pieces, C3 and "A".
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                n = 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::vector<ZoTextLine> ZoTextLayout::measure(std::string_view text, const ZoGlyphLookup& font, ZoTextFlavor flavor)
{
    const double space = font.characterWidth(" ");
    const double sx = font.spacingX();
    const std::vector<std::string_view> sourceLines = splitOn(text, '\n');
    const bool markEnds = flavor == ZoTextFlavor::WRAP_TEXT && sourceLines.size() > 1;
    std::vector<ZoTextLine> lines;
    // Kept across words and lines, because a code may contain spaces and so be split over several
    // words.
    CodeFlag flag;
    for (std::string_view source : sourceLines) {
        // The wrapping text keeps each newline at the end of its line's last word.
        const std::string withEnd = markEnds ? std::string(source) + "\n" : std::string(source);
        std::string lineText;
        double lineWidth = 0;
        for (std::string_view word : splitOn(withEnd, ' ')) {
            const std::vector<std::string_view> chars = characters(word);
            double wordWidth = 0;
            for (size_t i = 0; i < chars.size(); ++i)
                if (flag.counts(chars[i], i + 1 < chars.size() ? chars[i + 1] : std::string_view()))
                    wordWidth += font.characterWidth(chars[i]) + sx;
            // Spacing stands between characters, so the one after the last is taken back.
            wordWidth -= sx;
            // A word that ends inside a code is left out; the code runs on into the next word.
            if (flag.inside)
                continue;
            if (!lineText.empty())
                lineText += ' ';
            lineText += word;
            // The space after a word is counted for the last word too. With spacing 1, a space of
            // 4 and letters of 6, "ab" measures 13 as a word and adds 19 to the line.
            lineWidth += wordWidth + sx + space + sx;
        }
        lines.emplace_back(lineText, int(lineWidth));
    }
    return lines;
}

// Collects characters in pending and cuts a line off whenever the running estimate e passes the
// width. Newlines do not cut here: they stay in pending, and e runs on over them until the text
// field breaks the tail.
std::vector<ZoTextLine> ZoTextLayout::wrap(std::string_view text, const ZoGlyphLookup& font, unsigned width)
{
    const std::vector<std::string_view> sourceLines = splitOn(text, '\n');
    const bool markEnds = sourceLines.size() > 1;
    const bool limited = width > 0;
    // Truncated after each character, so the order of adding matters: three characters of width 10
    // give 8, 16, 24, not 25.
    auto estimate = [&](int e, std::string_view c) { return int(std::trunc(e + 0.85 * font.characterWidth(c))); };

    std::vector<ZoTextLine> lines;
    std::string pending;
    int e = 0;
    CodeFlag flag;
    for (std::string_view source : sourceLines) {
        const std::string withEnd = markEnds ? std::string(source) + "\n" : std::string(source);
        for (std::string_view word : splitOn(withEnd, ' ')) {
            const std::vector<std::string_view> chars = characters(word);
            for (size_t i = 0; i < chars.size(); ++i) {
                const std::string_view c = chars[i];
                const bool wasInside = flag.inside;
                pending += c;
                const bool counts = flag.counts(c, i + 1 < chars.size() ? chars[i + 1] : std::string_view());
                if (c == "]" && wasInside)
                    continue;
                if (counts && pending[0] != ' ')
                    e = estimate(e, c);
                // A leading space is left from a cut or an emptied pending; it goes as soon as the
                // next character arrives, so that no line begins with it.
                if (pending[0] == ' ')
                    pending.erase(0, 1);
                if (!limited || e <= int(width))
                    continue;
                const size_t lastSpace = pending.rfind(' ');
                std::string rest;
                // Without a space to cut at, the last character alone moves on: "abcdef"
                // overflowing at f gives "abcde" and leaves "f". It is taken as a whole code
                // point, so a multi-byte character is not split.
                if (lastSpace == std::string::npos) {
                    const std::vector<std::string_view> pc = characters(pending);
                    rest = std::string(pc.back());
                    lines.emplace_back(pending.substr(0, pending.size() - rest.size()), e);
                } else {
                    rest = pending.substr(lastSpace);
                    // The width stored is the estimate before the cut, with the part that moves on
                    // included.
                    lines.emplace_back(pending.substr(0, lastSpace), e);
                }
                pending = rest;
                e = 0;
                for (std::string_view pc : characters(pending))
                    e = estimate(e, pc);
            }
            // Reached when the rest left by a cut is itself still too wide; it becomes a line
            // whole.
            if (limited && !pending.empty() && e > int(width)) {
                lines.emplace_back(pending, e);
                pending.clear();
                e = 0;
            }
            // Puts back the space that the split removed. Its width is not added to e.
            if (pending.empty() || pending.back() != '\n')
                pending += ' ';
        }
    }
    if (pending.empty())
        return lines;
    // The tail that never overflowed goes to the platform's own line breaker.
    plat::TextField breaker;
    plat::TextFormat format;
    format.size = font.renderedSize() > 0 ? font.renderedSize() : 12;
    breaker.setFormat(format);
    breaker.setWordWrap(limited);
    breaker.setWidth(width);
    breaker.setText(pending);
    int count = breaker.numLines();
    // The newline that ends the last source line opens no further line.
    if (count > 1 && breaker.lineText(count - 1).empty())
        --count;
    for (int i = 0; i < count; ++i)
        lines.emplace_back(breaker.lineText(i), e);
    return lines;
}

void ZoTextLayout::keep(std::vector<ZoTextLine>& lines, const ZoTextLimitStrategy* strategy)
{
    if (!strategy || lines.size() <= strategy->limit)
        return;
    if (strategy->keepType == ZoTextLimitStrategy::START)
        lines.resize(strategy->limit);
    else if (strategy->keepType == ZoTextLimitStrategy::END)
        lines.erase(lines.begin(), lines.end() - long(strategy->limit));
}

ZoTextGeometry ZoTextLayout::build(const std::vector<ZoTextLine>& lines, const ZoGlyphLookup& font,
                                   const ZoTextLayoutOptions& options)
{
    ZoTextGeometry out;
    GlyphWriter writer(font, options, out);
    double penY = 0;
    for (const ZoTextLine& line : lines) {
        out.width = std::max(out.width, line.width);
        if (!writer.line(line, penY))
            break;
        penY += font.lineHeight() + font.spacingY();
    }
    // Three lines of height 12 with spacing 2 bring the pen to 42 and give a height of 40.
    out.height = penY - font.spacingY();
    return out;
}

} // namespace zokr
