// The application runtime: the stream of frame and input events, the frame rate, the screen and
// the facts about the device. The engine pulls events one at a time and runs a frame per Frame.
#pragma once

#include "platform/app/AppEvent.h"
#include "platform/app/DeviceFacts.h"

#include <memory>

namespace plat {

class Clock;
class GpuContext;
class TextInput;

struct ScreenSize {
    // The window (stage) and the whole screen, in device pixels.
    int width = 0;
    int height = 0;
    int fullWidth = 0;
    int fullHeight = 0;
};

class AppRuntime {
public:
    virtual ~AppRuntime() = default;

    // Blocks until the next event: input as it comes, Frame at the frame rate, Quit at the end.
    virtual AppEvent waitEvent() = 0;
    virtual void setFrameRate(unsigned framesPerSecond) = 0;
    virtual unsigned frameRate() const = 0;

    virtual ScreenSize screen() const = 0;
    virtual const DeviceFacts& device() const = 0;
    // The clock whose timer paces the frames and stamps the events.
    virtual Clock& clock() = 0;
    // The GPU context of the window; none when the runtime has no graphics.
    virtual GpuContext* gpu() = 0;

    virtual void requestExit() = 0;
    // The keyboard and input method that type into text fields; none where the runtime has none.
    virtual std::shared_ptr<TextInput> textInput() { return nullptr; }
};

} // namespace plat
