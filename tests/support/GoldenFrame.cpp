#include "support/GoldenFrame.h"

#include "platform/bitmap/PngCodec.h"

#include <cstdlib>
#include <filesystem>

namespace strelltest {

namespace {

std::filesystem::path keptPath(const std::string& name)
{
    return std::filesystem::path(STRELL_SOURCE_DIR) / "tests" / "fixtures" / "golden" / (name + ".png");
}

void write(const std::filesystem::path& path, const plat::Bitmap& frame)
{
    std::filesystem::create_directories(path.parent_path());
    plat::PngCodec::writeFile(path.string(), frame);
}

} // namespace

::testing::AssertionResult GoldenFrame::matches(const plat::Bitmap& frame, const std::string& name)
{
    const auto kept = keptPath(name);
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
    const plat::Bitmap expected = plat::PngCodec::readFile(kept.string());
    if (expected.width() != frame.width() || expected.height() != frame.height()) {
        write(failed, frame);
        return ::testing::AssertionFailure() << "the frame is " << frame.width() << "x" << frame.height()
                                             << ", the kept one " << expected.width() << "x" << expected.height();
    }
    const auto& a = frame.pixels();
    const auto& b = expected.pixels();
    size_t stray = 0;
    int firstX = -1;
    int firstY = -1;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        bool off = false;
        for (size_t c = 0; c < 4; ++c)
            off = off || std::abs(int(a[i + c]) - int(b[i + c])) > CHANNEL_TOLERANCE;
        if (!off)
            continue;
        if (stray++ == 0) {
            firstX = int((i / 4) % size_t(frame.width()));
            firstY = int((i / 4) / size_t(frame.width()));
        }
    }
    const size_t allowed = size_t(double(a.size() / 4) * STRAY_SHARE);
    if (stray <= allowed)
        return ::testing::AssertionSuccess();
    write(failed, frame);
    return ::testing::AssertionFailure() << stray << " pixels stray from " << kept << " (at most " << allowed
                                         << "), the first at " << firstX << "," << firstY << "; the frame is at "
                                         << failed;
}

} // namespace strelltest
