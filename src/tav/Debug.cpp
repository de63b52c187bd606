/*
 * Counts frames and turns them, about once a second, into four text lines with the frame count and
 * the process's memory, read from /proc/self/status. The read-out is a single instance made by
 * init and fed by onFrame until a tap hides it. The debug text is separate static state that works
 * without the instance.
 */
#include "tav/Debug.h"

#include "zokr/ZoLogger.h"
#include "zokr/util/ZoNumber.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace tav {

namespace {

// A "Name:   123 kB" line of the process's status, in bytes; 0 when it is not there.
double statusBytes(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) != 0)
            continue;
        // The kB figure is scaled to bytes: 123 gives 125952.
        std::istringstream fields(line.substr(name.size() + 1));
        double kilobytes = 0;
        fields >> kilobytes;
        return kilobytes * 1024;
    }
    return 0;
}

} // namespace

void Debug::init()
{
    if (!instance_)
        instance_ = std::make_unique<Debug>();
}

bool Debug::isEnabled()
{
    return instance_ && instance_->visible_;
}

double Debug::megabytes(double bytes)
{
    // Keeps three decimals: 104857600 bytes become 100.034.
    return std::round(bytes * MEMORY_FACTOR * 1000) / 1000;
}

void Debug::onFrame(uint32_t timerMs, unsigned stageFrameRate)
{
    if (!visible_)
        return;
    ++frames_;
    // The first frame only sets the starting time, though it is already counted in frames_.
    if (!sampled_) {
        sampled_ = true;
        lastSample_ = timerMs;
        return;
    }
    // Unsigned subtraction keeps the elapsed time right when the timer wraps past its 32-bit end.
    if (timerMs - lastSample_ <= 1000)
        return;
    memory_ = megabytes(statusBytes("RssAnon"));
    peak_ = std::max(peak_, memory_);
    total_ = megabytes(statusBytes("VmRSS"));
    lines_ = {"FPS  : " + std::to_string(frames_) + " / " + std::to_string(stageFrameRate),
        "MEM  : " + zokr::ZoNumber::toText(memory_), "MAX  : " + zokr::ZoNumber::toText(peak_),
        "C_MEM: " + zokr::ZoNumber::toText(total_)};
    frames_ = 0;
    lastSample_ = timerMs;
}

void Debug::tap()
{
    // From here on onFrame returns at once and isEnabled is false.
    visible_ = false;
    frames_ = 0;
    sampled_ = false;
    textFieldShown_ = false;
}

void Debug::setupDebugText()
{
    if (!textField_)
        textField_ = std::string();
}

void Debug::debugText(const std::string& text)
{
    zokr::ZoLogger::writeDebugLog("[DEBUG] " + text);
    if (!textField_)
        return;
    *textField_ += text + "\n";
    textFieldShown_ = true;
}

void Debug::clearDebugText()
{
    if (textField_)
        textField_->clear();
}

std::optional<std::string> Debug::debugTextShown()
{
    if (textField_ && textFieldShown_)
        return *textField_;
    return std::nullopt;
}

void Debug::resetForTests()
{
    instance_.reset();
    textField_.reset();
    textFieldShown_ = false;
}

} // namespace tav
