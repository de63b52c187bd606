/*
 * Turns SDL's events and the frame schedule into one stream of program events. waitEvent looks
 * first for a requested exit, then for a queued swipe, then for input, then for a due frame, and
 * otherwise sleeps until one of the last two comes. Each SDL event is offered to the text input
 * before translate sees it. translate also feeds the swipe detector and queues what it finds.
 */
#include "platform/app/sdl/SdlAppRuntime.h"

#include "platform/gpu/gles/GlesContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>

namespace plat {

namespace {

std::runtime_error sdlError(const std::string& what)
{
    return std::runtime_error(what + ": " + SDL_GetError());
}

} // namespace

// pacer_ is started from clock_, which works because clock_ is declared earlier in the class and
// so is built first.
SdlAppRuntime::SdlAppRuntime(const Options& options)
    : device_(DeviceFacts::fromEnvironment()), pacer_(options.frameRate, clock_.millisSinceStart()), headless_(options.headless)
{
    // The driver is chosen while SDL_Init runs, so the hint has to be set before it.
    if (options.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The hint is a negative: "1" keeps SDL from installing handlers, so signalsQuit maps to "0".
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.signalsQuit ? "0" : "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw sdlError("cannot start SDL video");
    // SDL reads these attributes when it creates the window and the context, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // A person's window can be resized; the canvas keeps its aspect inside it.
    Uint32 flags = SDL_WINDOW_OPENGL | (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        SDL_Quit();
        throw sdlError("cannot open the window");
    }
    window_ = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        // A constructor that throws gets no destructor call, so the window and SDL are given back
        // by hand, in reverse order.
        SDL_DestroyWindow(window);
        SDL_Quit();
        throw sdlError("cannot create the GPU context");
    }
    glContext_ = context;
    // Swapping does not wait for the screen's refresh, which leaves the timing of frames to
    // pacer_.
    SDL_GL_SetSwapInterval(0);
    GlesContext::Window surface;
    surface.drawableSize = [window](int& w, int& h) { SDL_GL_GetDrawableSize(window, &w, &h); };
    surface.swap = [window] { SDL_GL_SwapWindow(window); };
    gpu_ = std::make_unique<GlesContext>(surface);
    textInput_ = std::make_shared<SdlTextInput>();

    SDL_DisplayMode mode;
    // Headless, or when the desktop mode cannot be read, the asked window size stands in for the
    // screen and displayRate_ stays 0, which means no cap.
    if (!options.headless && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        device_.screenResolutionX = mode.w;
        device_.screenResolutionY = mode.h;
        displayRate_ = mode.refresh_rate > 0 ? unsigned(mode.refresh_rate) : 0;
    } else {
        device_.screenResolutionX = options.width;
        device_.screenResolutionY = options.height;
    }
    // pacer_ was built with the rate as asked, before the display was known; this applies the cap.
    setFrameRate(options.frameRate);
}

SdlAppRuntime::~SdlAppRuntime()
{
    // gpu_ was given callbacks that use the window, so it goes first, then the context, then the
    // window, and SDL itself last.
    gpu_.reset();
    if (glContext_)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_)
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_Quit();
}

GpuContext* SdlAppRuntime::gpu()
{
    return gpu_.get();
}

// Asking for 120 on a 60 Hz screen gives the pacer 60; with an unknown refresh rate it gets 120.
void SdlAppRuntime::setFrameRate(unsigned framesPerSecond)
{
    // More frames than the screen shows are drawn for nothing.
    const unsigned rate = displayRate_ > 0 ? std::min(framesPerSecond, displayRate_) : framesPerSecond;
    pacer_.setRate(rate, clock_.millisSinceStart());
}

// The window's size is asked for on each call, since it can be resized, while the full size is the
// one stored at construction.
ScreenSize SdlAppRuntime::screen() const
{
    ScreenSize size;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &size.width, &size.height);
    size.fullWidth = device_.screenResolutionX;
    size.fullHeight = device_.screenResolutionY;
    return size;
}

uint32_t SdlAppRuntime::virtualKeyCode(int key)
{
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        return AppEvent::KEY_BACK;
    // SDL names letter keys by their lower-case characters, with or without shift, while
    // virtual-key codes use the upper-case ones: SDLK_c is 2 past SDLK_a, giving 67.
    if (key >= SDLK_a && key <= SDLK_z)
        return uint32_t(key - SDLK_a + 65);
    if (key >= SDLK_0 && key <= SDLK_9)
        return uint32_t(key - SDLK_0 + 48);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return uint32_t(key - SDLK_F1 + 112);
    // SDL places keypad 0 after keypad 9, so it falls outside this range and has its own case
    // below. Keypad 5 gives 97 + 4 = 101.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return uint32_t(key - SDLK_KP_1 + 97);
    switch (key) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    // Left and right modifiers share one code, so the program cannot tell them apart.
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_LALT: case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    case SDLK_MENU: return AppEvent::KEY_MENU;
    default: return 0;
    }
}

// Answers false, with `out` untouched, for events the program does not get. Swipes are timed by
// the runtime's clock at the moment of translation, not by SDL's own event timestamp.
bool SdlAppRuntime::translate(const void* raw, AppEvent& out)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    const uint32_t now = clock_.millisSinceStart();
    switch (event.type) {
    case SDL_QUIT:
        out = AppEvent::of(AppEventType::Quit);
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            out = AppEvent::of(AppEventType::FocusLost);
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            out = AppEvent::of(AppEventType::FocusGained);
            return true;
        }
        // Other window events, resizing among them, are dropped.
        return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const uint32_t code = virtualKeyCode(event.key.keysym.sym);
        if (code == 0)
            return false;
        // SDL's repeats of a held key come through as further KeyDown events.
        out = AppEvent::key(event.type == SDL_KEYDOWN ? AppEventType::KeyDown : AppEventType::KeyUp, code);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
            return false;
        swipes_.pointerDown(float(event.button.x), float(event.button.y), now);
        out = AppEvent::pointer(AppEventType::PointerDown, float(event.button.x), float(event.button.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT)
            return false;
        out = AppEvent::pointer(AppEventType::PointerUp, float(event.button.x), float(event.button.y));
        // The release itself is returned in `out`; the swipe waits in pending_ and is handed out
        // by the next waitEvent.
        if (auto swipe = swipes_.pointerUp(float(event.button.x), float(event.button.y), now))
            pending_.push_back(*swipe);
        return true;
    case SDL_MOUSEMOTION:
        // The mouse is the finger: it moves on the screen only while it presses.
        if (!(event.motion.state & SDL_BUTTON_LMASK))
            return false;
        out = AppEvent::pointer(AppEventType::PointerMove, float(event.motion.x), float(event.motion.y));
        return true;
    default:
        return false;
    }
}

AppEvent SdlAppRuntime::waitEvent()
{
    for (;;) {
        // Checked before anything else on each turn, so once an exit is requested, queued swipes
        // and input are no longer handed out.
        if (exitRequested_)
            return AppEvent::of(AppEventType::Quit);
        if (!pending_.empty()) {
            AppEvent event = pending_.front();
            pending_.pop_front();
            return event;
        }
        SDL_Event event;
        // Waiting input goes before a frame, so the frame is drawn with that input already
        // delivered. The first event that translates is returned, and the rest stay in SDL's queue
        // for later calls.
        while (SDL_PollEvent(&event)) {
            AppEvent out;
            if (textInput_->handle(&event))
                continue;
            if (translate(&event, out))
                return out;
        }
        // An answer of 0 also takes the frame from the schedule, so it has to be returned at once.
        const uint32_t wait = pacer_.take(clock_.millisSinceStart());
        if (wait == 0)
            return AppEvent::frame();
        // Sleeps no longer than until the next frame. An event that wakes it has already left
        // SDL's queue and must be handled here. After a timeout, or an event that yields nothing,
        // the loop starts over and works out the wait anew.
        if (SDL_WaitEventTimeout(&event, int(wait))) {
            AppEvent out;
            if (textInput_->handle(&event))
                continue;
            if (translate(&event, out))
                return out;
        }
    }
}

} // namespace plat
