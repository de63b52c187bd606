/*
 * Converts between PNG bytes in memory and RGBA bitmaps with libpng, which reads and writes
 * through callbacks. An error inside libpng reaches raise, which stores the message in the
 * caller's string and jumps back to its setjmp; there the libpng structs are destroyed and a
 * PngError is thrown. Private chunks travel through libpng's unknown-chunk lists in both
 * directions, filtered by one name test. The file functions wrap these steps in streams.
 */
#include "platform/bitmap/PngCodec.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace plat {

namespace {

// Borrows the input and remembers how far libpng has read; the vector must outlive the decode.
struct ReadCursor {
    const std::vector<uint8_t>* bytes;
    size_t offset;
};

void readBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // png_error does not return, so the copy runs only when enough bytes are left.
    if (cursor->offset + length > cursor->bytes->size())
        png_error(png, "truncated PNG data");
    std::memcpy(out, cursor->bytes->data() + cursor->offset, length);
    cursor->offset += length;
}

void writeBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A vector needs no flushing, but without a function here libpng would fall back on its stdio
// flush.
void flushNothing(png_structp) {}

[[noreturn]] void raise(png_structp png, png_const_charp message)
{
    // The text is saved before the jump because the setjmp branch builds the exception from it.
    // libpng does not allow an error handler to return.
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message ? message : "PNG error";
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// For example "abCd" passes, while "tEXt" fails on its upper-case second letter and "IDAT" on its
// first.
bool isPrivateChunkName(const std::string& name)
{
    if (name.size() != 4)
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    // Ancillary (lower-case first letter) and private (lower-case second letter).
    return name[0] >= 'a' && name[1] >= 'a';
}

} // namespace

Bitmap PngCodec::decode(const std::vector<uint8_t>& bytes)
{
    std::map<std::string, std::vector<uint8_t>> chunks;
    return decode(bytes, chunks);
}

Bitmap PngCodec::decode(const std::vector<uint8_t>& bytes, std::map<std::string, std::vector<uint8_t>>& chunks)
{
    // The length test comes first so that the signature check does not read past a short buffer.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        throw PngError("not a PNG file");

    std::string errorText;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errorText, raise, ignoreWarning);
    if (!png)
        throw PngError("cannot create PNG reader");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw PngError("cannot create PNG reader");
    }

    ReadCursor cursor{&bytes, 0};
    Bitmap result;
    std::vector<png_bytep> rows;
    // libpng reports errors by longjmp; nothing with a destructor may be created between here and
    // the end of the guarded block except what lives outside it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw PngError("bad PNG: " + errorText);
    }
    png_set_read_fn(png, &cursor, readBytes);
    // This has to precede png_read_info, which already reads the chunks that stand before the
    // pixels.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, nullptr, 0);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Raised through png_error so that the setjmp branch frees the structs.
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE)
        png_error(png, "picture size out of range");

    // The transforms below bring every colour type to four 8-bit channels: palette and gray become
    // RGB, and alpha comes from the file, from tRNS or from a filler.
    const int colorType = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    // Only pictures with no transparency of their own get the filler, an opaque 255 after each RGB
    // triple.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // From here on the row size reported is that of the transformed rows, so a 100-pixel row must
    // take 400 bytes. A longer one would overrun the bitmap's row.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width * 4)
        png_error(png, "unexpected PNG row layout");

    result = Bitmap(int(width), int(height));
    rows.resize(height);
    // The row pointers lead into the bitmap itself, so libpng writes the pixels straight into the
    // result.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = result.row(int(y));
    png_read_image(png, rows.data());
    // Also reads the chunks after the pixels, so it must come before the unknown chunks are
    // collected.
    png_read_end(png, info);

    png_unknown_chunkp unknowns = nullptr;
    const int count = png_get_unknown_chunks(png, info, &unknowns);
    for (int i = 0; i < count; ++i) {
        std::string name(reinterpret_cast<const char*>(unknowns[i].name), 4);
        // When a name occurs more than once, the last body replaces the earlier ones.
        if (isPrivateChunkName(name))
            chunks[name] = std::vector<uint8_t>(unknowns[i].data, unknowns[i].data + unknowns[i].size);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

std::vector<uint8_t> PngCodec::encode(const Bitmap& bitmap, const std::map<std::string, std::vector<uint8_t>>& chunks)
{
    if (bitmap.empty())
        throw PngError("cannot encode an empty bitmap");
    // Names are checked before any libpng struct exists, so this throw has nothing to free.
    for (const auto& [name, body] : chunks)
        if (!isPrivateChunkName(name))
            throw PngError("not a private chunk name: " + name);

    std::string errorText;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errorText, raise, ignoreWarning);
    if (!png)
        throw PngError("cannot create PNG writer");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw PngError("cannot create PNG writer");
    }
    std::vector<uint8_t> out;
    std::vector<png_unknown_chunk> unknowns;
    std::vector<png_const_bytep> rows(bitmap.height());
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw PngError("cannot encode PNG: " + errorText);
    }
    png_set_write_fn(png, &out, writeBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(bitmap.width()), png_uint_32(bitmap.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    unknowns.resize(chunks.size());
    size_t i = 0;
    for (const auto& [name, body] : chunks) {
        png_unknown_chunk& chunk = unknowns[i++];
        // The name field has five bytes; zeroing leaves a terminator after the four letters copied
        // next.
        std::memset(&chunk, 0, sizeof chunk);
        std::memcpy(chunk.name, name.data(), 4);
        // The cast only satisfies the field's type; libpng copies the body when the chunks are
        // set.
        chunk.data = const_cast<png_bytep>(body.data());
        chunk.size = body.size();
        // Places the chunk right after the header part, so png_write_info writes it ahead of the
        // pixels.
        chunk.location = PNG_HAVE_IHDR;
    }
    if (!unknowns.empty()) {
        // Without this setting libpng would write only chunks whose fourth letter is lower-case,
        // and a name such as "abCD" would be lost.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, nullptr, 0);
        png_set_unknown_chunks(png, info, unknowns.data(), int(unknowns.size()));
    }
    png_write_info(png, info);
    for (int y = 0; y < bitmap.height(); ++y)
        rows[y] = bitmap.row(y);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bitmap PngCodec::readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PngError("cannot open " + path);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes);
}

void PngCodec::writeFile(const std::string& path, const Bitmap& bitmap)
{
    // Encoding comes before the file is opened, since opening truncates it and a failed encode
    // would destroy the old content.
    std::vector<uint8_t> bytes = encode(bitmap);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw PngError("cannot write " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw PngError("cannot write " + path);
}

} // namespace plat
