#include "tools/asset-gen/PlaceholderArt.h"

#include "tools/asset-gen/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

uint32_t fnv1a(const std::string& text)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

uint32_t fromHsv(double hue, double saturation, double value)
{
    const double c = value * saturation;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    const double m = value - c;
    auto channel = [m](double v) { return uint32_t(std::lround((v + m) * 255)); };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

std::vector<uint8_t> wav(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    for (char c : std::string("RIFF"))
        out.push_back(uint8_t(c));
    putLittleEndian(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt "))
        out.push_back(uint8_t(c));
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, 1, 2); // mono
    putLittleEndian(out, PlaceholderArt::SAMPLE_RATE, 4);
    putLittleEndian(out, PlaceholderArt::SAMPLE_RATE * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    for (char c : std::string("data"))
        out.push_back(uint8_t(c));
    putLittleEndian(out, dataBytes, 4);
    for (int16_t sample : samples)
        putLittleEndian(out, uint16_t(sample), 2);
    return out;
}

} // namespace

uint32_t PlaceholderArt::fillColor(const std::string& basePath, const std::string& locale)
{
    double hue = double(fnv1a(basePath) % 360);
    if (!locale.empty() && locale != "ja")
        hue += 180;
    return fromHsv(hue, 0.6, 0.85);
}

uint32_t PlaceholderArt::borderColor(uint32_t fill)
{
    const uint32_t r = (fill >> 16) & 0xFF, g = (fill >> 8) & 0xFF, b = fill & 0xFF;
    return 0xFF000000u | (r / 2) << 16 | (g / 2) << 8 | (b / 2);
}

plat::Bitmap PlaceholderArt::picture(const std::string& basePath, const std::string& locale, int width, int height,
                                     const std::string& label)
{
    const uint32_t fill = fillColor(basePath, locale);
    plat::Bitmap canvas(width, height, borderColor(fill));
    canvas.fillRect({1, 1, width - 2, height - 2}, fill);
    std::vector<std::string> lines{label};
    if (!locale.empty() && locale != "ja")
        lines.push_back(locale);
    size_t longest = 0;
    for (const auto& line : lines)
        longest = std::max(longest, line.size());
    const int lineHeight = PixelFont::GLYPH_HEIGHT + 1;
    const int scale = std::clamp(std::min((width - 4) / std::max(1, int(longest) * PixelFont::ADVANCE),
                                          (height - 4) / (int(lines.size()) * lineHeight)),
                                 1, 4);
    // Dark labels on light colours, light ones on dark.
    const uint32_t r = (fill >> 16) & 0xFF, g = (fill >> 8) & 0xFF, b = fill & 0xFF;
    const uint32_t ink = (r * 299 + g * 587 + b * 114) / 1000 > 140 ? 0xFF000000u : 0xFFFFFFFFu;
    const int blockHeight = int(lines.size()) * lineHeight * scale - scale;
    int y = (height - blockHeight) / 2;
    for (const auto& line : lines) {
        PixelFont::draw(canvas, line, (width - PixelFont::width(line, scale)) / 2, y, scale, ink);
        y += lineHeight * scale;
    }
    return canvas;
}

double PlaceholderArt::pitchOf(const std::string& path) { return 220.0 + double(fnv1a(path) % 660); }

std::vector<uint8_t> PlaceholderArt::tone(const std::string& path, double seconds)
{
    const double pitch = pitchOf(path);
    const size_t count = size_t(seconds * SAMPLE_RATE);
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        // A short fade at both ends keeps the tone from clicking.
        const double edge = std::min({1.0, double(i) / 200.0, double(count - i) / 200.0});
        samples[i] = int16_t(std::lround(6000 * edge * std::sin(2 * std::numbers::pi * pitch * double(i) / SAMPLE_RATE)));
    }
    return wav(samples);
}

std::vector<uint8_t> PlaceholderArt::silence(double seconds)
{
    return wav(std::vector<int16_t>(size_t(seconds * SAMPLE_RATE), 0));
}

} // namespace assetgen
