/*
 * Compares a rendered frame with a stored PNG, channel by channel, and reports the count, size and
 * bounds of the differences. `matches` picks between storing the frame and comparing it, and
 * `same` does the comparison without touching the disk. A failed or impossible comparison leaves
 * the frame in the build tree, so the two pictures can be looked at side by side.
 */
#include "support/GoldenFrame.h"

#include "platform/bitmap/PngCodec.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace strelltest {

namespace {

std::filesystem::path keptPath(const std::string& name)
{
    return std::filesystem::path(STRELL_SOURCE_DIR) / "tests" / "fixtures" / "golden" / (name + ".png");
}

// The smallest rectangle around the pixels added.
struct PixelBox {
    // The bounds start inverted, so the first pixel added sets all four sides. They mean nothing
    // until then, and `same` prints them only when at least one pixel differed.
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1;
    int bottom = -1;

    void add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

void write(const std::filesystem::path& path, const plat::Bitmap& frame)
{
    std::filesystem::create_directories(path.parent_path());
    plat::PngCodec::writeFile(path.string(), frame);
}

} // namespace

::testing::AssertionResult GoldenFrame::matches(const plat::Bitmap& frame, const std::string& name,
                                                const std::vector<Region>& moving)
{
    const auto kept = keptPath(name);
    // Only the exact value "1" stores the frame; "0" or an empty value compares as usual. Storing
    // returns success without any comparison.
    if (const char* update = std::getenv("STRELL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        write(kept, frame);
        return ::testing::AssertionSuccess() << "written";
    }
    const auto failed = std::filesystem::path(STRELL_BINARY_DIR) / "golden-failures" / (name + ".png");
    if (!std::filesystem::exists(kept)) {
        write(failed, frame);
        return ::testing::AssertionFailure() << "no kept frame " << kept << " (this one is at " << failed
                                             << "; STRELL_UPDATE_GOLDEN=1 keeps it)";
    }
    auto result = same(frame, plat::PngCodec::readFile(kept.string()), moving);
    if (!result) {
        write(failed, frame);
        result << "; the kept frame is " << kept << ", this one " << failed;
    }
    return result;
}

::testing::AssertionResult GoldenFrame::same(const plat::Bitmap& frame, const plat::Bitmap& kept,
                                             const std::vector<Region>& moving)
{
    // The loop below reads both buffers with one index, so the sizes have to agree before it
    // starts.
    if (kept.width() != frame.width() || kept.height() != frame.height())
        return ::testing::AssertionFailure() << "the frame is " << frame.width() << "x" << frame.height()
                                             << ", the kept one " << kept.width() << "x" << kept.height();
    const auto& a = frame.pixels();
    const auto& b = kept.pixels();
    size_t differing = 0;
    int largest = 0;
    PixelBox box;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        int off = 0;
        for (size_t c = 0; c < 4; ++c)
            off = std::max(off, std::abs(int(a[i + c]) - int(b[i + c])));
        // The largest of the four channel differences decides: a pixel off by 2 still passes, one
        // off by 3 goes on to the region test.
        if (off <= CHANNEL_TOLERANCE)
            continue;
        // Four bytes make a pixel. In a frame 100 wide, i = 1000 is pixel 250, so x = 50 and y =
        // 2.
        const int x = int((i / 4) % size_t(frame.width()));
        const int y = int((i / 4) / size_t(frame.width()));
        if (std::any_of(moving.begin(), moving.end(),
                        [x, y](const Region& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }))
            continue;
        ++differing;
        largest = std::max(largest, off);
        box.add(x, y);
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    // Right and bottom are inclusive here, unlike in a Region: a lone pixel printed as (5,7)-(5,7)
    // is covered by the region {5, 7, 6, 8}.
    return ::testing::AssertionFailure() << differing << " pixels differ, by up to " << largest << " in a channel, within ("
                                         << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom << ")";
}

} // namespace strelltest
