/*
 * Runs the game from a stream of platform events: handleEvent() routes input, focus changes and
 * frames, and frame() drives one step. A step measures time, updates input, callbacks, states,
 * front group, camera and sounds, draws, and then disposes of popped states. Screens live on a
 * stack whose last entry is the top, and switchState() normally notes a request that is carried
 * out after the step. All this is static state without locks, so it belongs to the thread that
 * runs the loop. start() comes first, since it sets the runtime and the drawing context.
 */
#include "zokr/Zo.h"

#include "zokr/ZoDrawSwitch.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoState.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/collision/ZoCollider.h"
#include "zokr/collision/ZoGrid.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/input/ZoInputDevices.h"
#include "zokr/input/ZoKeyboard.h"
#include "zokr/input/ZoMouse.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoCache.h"
#include "zokr/resource/ZoResource.h"
#include "zokr/sound/ZoSound.h"
#include "zokr/tilemap/ZoTilemap.h"
#include "zokr/util/ZoNumber.h"
#include "zokr/util/ZoUtf8.h"

#include "platform/app/AppEvent.h"
#include "platform/app/AppRuntime.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/clock/Clock.h"
#include "platform/gpu/GpuContext.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace zokr {

namespace {

// Pointer events that wait for a frame: a press or a release the states have not yet seen a frame
// of holds back the next press or release (and what follows it), so that a click whose press and
// release arrive together, or several clicks between two frames, each show.
constexpr size_t MAX_HELD_POINTER_EVENTS = 256;
// Set when a press or release reaches the mouse and cleared at the end of frame(); while it is
// set, further presses and releases are queued.
bool pressChangedSinceFrame = false;
std::deque<plat::AppEvent>& heldPointer()
{
    static std::deque<plat::AppEvent> held;
    return held;
}

std::string describe(const std::exception& error)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
    // Falls back to the mangled type name when demangling fails; free() accepts the null pointer
    // of that case.
    std::string name = status == 0 && demangled ? demangled : typeid(error).name();
    std::free(demangled);
    return name + ": " + error.what();
}

// Clicks switched off for the span of a lower state's update, also when it throws.
struct ClicksOff {
    ClicksOff() { Zo::setClickDisabled(true); }
    // Switches clicks on again outright instead of restoring an earlier setting, so these spans
    // must not be nested.
    ~ClicksOff() { Zo::setClickDisabled(false); }
};

// The front group of a suspended game runs on real time; the game clock is put back afterwards.
struct RealTimeSpan {
    uint32_t savedNow;
    explicit RealTimeSpan(bool active)
        : savedNow(Zo::now)
        , active_(active)
    {
        if (!active)
            return;
        // While suspended the normal step is 0, so the real time since the previous frame stands
        // in: 50 ms gives a dt of 0.05.
        Zo::dt = int32_t(Zo::realTime - Zo::then) / 1000.0;
        Zo::now = Zo::realTime;
    }
    ~RealTimeSpan()
    {
        if (!active_)
            return;
        // The camera and sounds are updated after the front group and must see a standing clock
        // again.
        Zo::dt = 0;
        Zo::now = savedNow;
    }

private:
    bool active_;
};

} // namespace

// ---- lifetime ----

void Zo::start(plat::AppRuntime& runtime, Options options)
{
    // A zoom of 0 leaves no back buffer and divides the pointer mapping by zero.
    if (!(options.zoom > 0))
        throw std::invalid_argument("Zoom level must be an integer greater than 0");
    if (options.framerate > 60)
        throw std::invalid_argument(
            "Frame rates above 60 are not supported (" + std::to_string(options.framerate) + " requested)");
    // Reached only with accepted options, so a rejected start leaves the earlier settings as they
    // were.
    runtime_ = &runtime;
    options_ = std::move(options);
    applicationVersion = options_.applicationVersion;
    applicationVersLabel = options_.applicationVersLabel;
    appID = options_.appID;
    requestedFramerate = options_.framerate;
    fixedTimestep = options_.fixedTimestep;
    zoom_ = options_.zoom;
    unfocusedFramerate = 1;
    background = ZoColor{0, 0, 0, 0};
    sounds_ = std::make_shared<ZoGroup>();
    musicVolume = soundVolume = 1;
    musicMuted = soundMuted = false;
    // Makes the context set-up below take the first-start path, which creates the camera and opens
    // the initial state.
    initialized = false;
    logger_ = ZoLogger{};
    platform = platformFor(runtime.device().runtimeVersion, runtime.device().osName);
    attachToStage();
}

int32_t Zo::platformFor(const std::string& runtimeVersion, const std::string& osName)
{
    // Only the first three characters of the runtime version decide, so "IOS 1" gives
    // PLATFORM_IOS. Windows is recognised by the OS name and is tested first.
    const std::string kind = runtimeVersion.substr(0, 3);
    const bool windows = osName.rfind("Windows", 0) == 0;
    if (windows)
        return PLATFORM_WINDOWS;
    if (kind == "IOS")
        return PLATFORM_IOS;
    if (kind == "AND")
        return PLATFORM_ANDROID;
    return PLATFORM_OTHER;
}

void Zo::attachToStage()
{
    plat::GpuContext* gpu = runtime_->gpu();
    if (!gpu)
        throw std::runtime_error("The runtime offers no GPU surface to draw on");
    // Whatever a test installed beforehand stays.
    if (!mouse_)
        mouse_ = std::make_shared<ZoMouse>();
    if (!keys_)
        keys_ = std::make_shared<ZoKeyboard>();
    if (!arbiter_)
        arbiter_ = ZoMouseControl::arbiter();
    // The first context and each restored one go through the same function; initialized tells it
    // which case it has.
    gpu->setContextRestoredListener([] { Zo::onContextCreated(); });
    onContextCreated();
}

void Zo::onContextCreated()
{
    // The listener can outlive the runtime pointer, which resetForTests() sets to null.
    if (!runtime_)
        return;
    try {
        if (initialized) {
            ZoLogger::writeDebugLog(std::string("onStageCreate ") + (needsHandleLostContext() ? "true" : "false"));
            if (!needsHandleLostContext()) {
                // Nothing kept a copy of its pictures: start the game again in place.
                if (ZoHooks::screenSwitch)
                    ZoHooks::screenSwitch->clearResourceCache();
                if (ZoHooks::skeletonClock)
                    ZoHooks::skeletonClock->clear();
                if (ZoHooks::toolkit)
                    ZoHooks::toolkit->clearBitmapCache();
                // A suspension left from before the loss would otherwise carry over into the
                // restarted game.
                suspend(false);
                if (ZoHooks::displayList)
                    ZoHooks::displayList->dispose();
                clearState();
                // From here on initialize() treats this as a first start and calls create and
                // initialState again.
                initialized = false;
            }
        }
        // Frame events are ignored until this is set.
        listening_ = true;
        context_ = runtime_->gpu();
        // The remembered program belonged to the previous context, so it is forgotten before
        // anything draws.
        shader = plat::GpuProgram{};
        if (!context_)
            return;
        const std::string driver = context_->driverInfo();
        // Searching for "oftware" matches the word with a capital or a small first letter.
        renderMode
            = driver == "software" || driver.find("oftware") != std::string::npos ? "Software Mode" : "Hardware Mode";
        initialize();
    } catch (const std::exception& error) {
        // A failure is logged and reported but not passed on, so the event loop keeps running. If
        // it came before initialized was set, update() does nothing.
        const std::string text = "onStageCreate error : " + describe(error);
        ZoLogger::writeDebugLog(text);
        if (ZoHooks::report)
            ZoHooks::report->sendTraceLog(text);
    }
}

void Zo::initialize()
{
    runtime_->setFrameRate(requestedFramerate);
    const plat::ScreenSize stage = runtime_->screen();
    // An option of 0 means the size of the stage; a negative stage size counts as 0.
    width = options_.width ? options_.width : unsigned(std::max(stage.width, 0));
    height = options_.height ? options_.height : unsigned(std::max(stage.height, 0));
    // The back buffer is the canvas times the zoom, 640 at zoom 2 giving 1280, and at least one
    // pixel each way.
    const int backWidth = std::max(1, ZoNumber::toInt32(width * zoom_));
    const int backHeight = std::max(1, ZoNumber::toInt32(height * zoom_));
    context_->configureBackBuffer(backWidth, backHeight);
    context_->setPresentOffset(offsetX, offsetY);
    ZoCache::reset(initialized);
    ZoResource::reset(initialized);
    if (initialized) {
        // A replaced context: whatever kept its pictures uploads them again; the game carries on.
        const std::vector<ZoLostContextHandler*> handlers = lostContextHandlers_;
        // The loop walks a copy because a handler may register or unregister others while it runs;
        // the search skips those that have left the live list meanwhile.
        for (ZoLostContextHandler* handler : handlers)
            if (std::find(lostContextHandlers_.begin(), lostContextHandlers_.end(), handler)
                != lostContextHandlers_.end())
                handler->resetOnLostContext();
        return;
    }
    defaultDrawingLayer = DRAWINGLAYER_FORE;
    // The camera exists before create and the first state run, so both can use it.
    camera_ = std::make_shared<ZoCamera>();
    camera_->initialize();
    logger_.log(std::string(LIBRARY_NAME) + " " + LIBRARY_VERSION + " successfully loaded");
    if (options_.create)
        options_.create();
    initialized = true;
    // Opened at once instead of after a frame, with initialized already set, so the state is on
    // the stack before the first update.
    if (options_.initialState)
        switchState(options_.initialState(), true);
}

bool Zo::pumpEvent()
{
    if (!runtime_)
        return false;
    // The result of this function tells run() whether to go on; Quit ends the loop without being
    // handled as an event.
    const plat::AppEvent event = runtime_->waitEvent();
    if (event.type == plat::AppEventType::Quit)
        return false;
    handleEvent(event);
    return true;
}

void Zo::run()
{
    while (pumpEvent()) { }
}

void Zo::handleEvent(const plat::AppEvent& event)
{
    using plat::AppEventType;
    const auto applyPointer = [](const plat::AppEvent& pointer) {
        // The position is stored for moves and presses alike; mouse_->update() picks it up at the
        // next frame.
        stageX_ = pointer.x;
        stageY_ = pointer.y;
        if (pointer.type == AppEventType::PointerMove)
            return;
        pressChangedSinceFrame = true;
        if (mouse_ && pointer.type == AppEventType::PointerDown)
            mouse_->onMouseDown();
        else if (mouse_)
            mouse_->onMouseUp();
    };
    try {
        switch (event.type) {
        case AppEventType::Frame:
            if (listening_)
                frame();
            break;
        case AppEventType::FocusLost:
            focusLost();
            break;
        case AppEventType::FocusGained:
            focusGained();
            break;
        case AppEventType::KeyDown:
            if (keys_)
                keys_->onKeyDown(event.keyCode);
            // The back key is first recorded as an ordinary key, then offered to the top state.
            if (event.keyCode == plat::AppEvent::KEY_BACK)
                onHardwareBackKey();
            break;
        case AppEventType::KeyUp:
            if (keys_)
                keys_->onKeyUp(event.keyCode);
            break;
        case AppEventType::PointerDown:
        case AppEventType::PointerMove:
        case AppEventType::PointerUp:
            // An event is applied at once if nothing waits and it is not a second press change
            // within the frame. For down, up, down between two frames, the first down is applied
            // and the other two wait; the next frame ends by applying the up, and the one after by
            // applying the last down. Moves queue behind a waiting press to keep their order, and
            // a full queue drops new events.
            if (heldPointer().empty() && !(event.type != AppEventType::PointerMove && pressChangedSinceFrame))
                applyPointer(event);
            else if (event.type == AppEventType::PointerMove && !heldPointer().empty()
                     && heldPointer().back().type == AppEventType::PointerMove)
                heldPointer().back() = event; // only where the pointer went matters between presses
            else if (heldPointer().size() < MAX_HELD_POINTER_EVENTS)
                heldPointer().push_back(event);
            break;
        case AppEventType::Swipe:
            onSwipe(event.swipeX, event.swipeY);
            break;
        case AppEventType::Quit:
            break;
        }
    } catch (const std::exception& error) {
        // One failing event is logged and the loop goes on with the next.
        traceLog(error);
    }
}

uint32_t Zo::timer()
{
    // Without a runtime the time stands still at the last frame's value.
    return runtime_ ? runtime_->clock().millisSinceStart() : realTime;
}

void Zo::updateFramerate(unsigned rate)
{
    requestedFramerate = rate;
    if (runtime_)
        runtime_->setFrameRate(rate);
}

// ---- the frame ----

void Zo::frame()
{
    // Both kinds of failure are caught here because the switch and the held input below must still
    // be handled.
    try {
        runFrameSteps();
    } catch (const std::exception& error) {
        traceLog(error);
    } catch (...) {
        traceLog("Error: a frame ended with an unknown exception");
    }
    // A switch asked for during the frame happens whether the frame ran, was skipped or failed.
    runPendingSwitch();
    // This frame has seen its press or release: what waited behind it comes in again, up to the
    // next press or release, which the next frame sees.
    pressChangedSinceFrame = false;
    // A deque allocates even when empty: most frames hold nothing back.
    if (heldPointer().empty())
        return;
    std::deque<plat::AppEvent> held;
    // The queue is emptied by a swap before replaying, since handleEvent() may put events back
    // into it while the loop runs.
    held.swap(heldPointer());
    for (const plat::AppEvent& event : held)
        handleEvent(event);
}

void Zo::runFrameSteps()
{
    // The difference between then and realTime is the real length of the frame; the real-time
    // callbacks and the front group use it even when the game clock stands still.
    then = realTime;
    realTime = timer();
    int32_t elapsed = 0;
    // A suspended game keeps elapsed at 0 but goes on, so drawing and the front group continue. A
    // running game skips a frame that falls in the same millisecond as the last.
    if (!isSuspended()) {
        elapsed = int32_t(realTime - then);
        if (elapsed == 0)
            return;
    }
    // The global scale applies first, then that of the top state: 16 ms at 0.5 and again 0.5
    // advances the game by 4 ms.
    elapsed = ZoNumber::toInt32(elapsed * timeScale);
    if (!states_.empty())
        elapsed = ZoNumber::toInt32(elapsed * states_.back()->timeScale);
    // A negative step, from a clock that ran backwards or a negative scale, would turn back the
    // unsigned game clock, so the frame is dropped.
    if (elapsed < 0) {
        ZoLogger::writeDebugLog("gyaaaaaaaaaaa!!!!!!!!! " + std::to_string(then) + " - " + std::to_string(realTime)
            + " - " + std::to_string(now) + " - " + std::to_string(suspendedAccum_));
        return;
    }
    if (elapsed > 0 && ZoHooks::skeletonClock)
        ZoHooks::skeletonClock->advanceTime(elapsed / 1000.0);
    // The first frame has no previous game time to measure from, so its dt is 0.
    dt = now == 0 ? 0 : elapsed / 1000.0;
    now += uint32_t(elapsed);
    // With a fixed step dt no longer depends on the measured time, though now still advances by
    // the measured amount.
    if (fixedTimestep)
        dt = 1.0 / requestedFramerate;
    ++frames;
    // Frames are counted over at least 1000 ms of game time, so the rate shown is affected by the
    // time scales.
    if (now - frameStart >= 1000) {
        fps = std::min<uint32_t>(requestedFramerate, frames);
        frames = 0;
        frameStart = now;
    }
    if (ZoHooks::toolkit) {
        ZoHooks::toolkit->setClock(now, dt);
        ZoHooks::toolkit->updateSounds();
    }
    update();
    draw();
    // Popped states are disposed of only now, when no update or draw of theirs can still be
    // running in this frame.
    drainDisposal();
}

void Zo::update()
{
    if (!initialized)
        return;
    // Input comes first, so that callbacks and states in this frame act on the current pointer.
    if (mouse_)
        mouse_->update(stageX_, stageY_);
    if (arbiter_)
        arbiter_->update();
    ZoModel::updateFlicker();
    // Callbacks count whole milliseconds: a fixed step at 60 frames per second is 16.67 ms and
    // counts as 16.
    scheduledPass(ZoNumber::toInt32(std::trunc(dt * 1000)));
    sequencedPass();
    updateStates();
    const std::shared_ptr<ZoGroup> front = getFrontGroup();
    if (front->exists && front->active) {
        // The span takes effect only while suspended; otherwise the front group runs on the game
        // clock.
        RealTimeSpan span(isSuspended());
        front->update();
    }
    if (camera_)
        camera_->update();
    if (sounds_)
        sounds_->update();
}

void Zo::updateStates()
{
    // Works on a copy because an update may push or pop states. The copy also keeps a popped state
    // alive for the pass, and a state pushed meanwhile is first updated in the next frame.
    updateOrder_.assign(states_.begin(), states_.end());
    bool markedAbove = false;
    for (size_t i = updateOrder_.size(); i-- > 0;) {
        const std::shared_ptr<ZoState> state = updateOrder_[i];
        // A state popped earlier in this pass takes no further part in the frame.
        if (!onStack(state.get()))
            continue;
        // The walk goes from the top down, and the state that was on top at the start is updated
        // unconditionally. A lower one is updated with clicks off if it has persistentUpdate
        // itself or no state above it has. For A, B, C with C on top: if only C has the flag, A
        // and B are left out; if none has it, all three are updated.
        if (i + 1 == updateOrder_.size()) {
            state->update();
        } else if (state->persistentUpdate || !markedAbove) {
            ClicksOff clicksOff;
            state->update();
        }
        markedAbove = markedAbove || state->persistentUpdate;
    }
    updateOrder_.clear();
}

void Zo::draw()
{
    if (!context_ || !ZoDrawSwitch::drawsFrames)
        return;
    drawScene();
    present();
}

void Zo::present()
{
    context_->present();
    // Showing the back buffer runs a program of the context's own.
    shader = plat::GpuProgram{};
}

void Zo::drawScene()
{
    context_->clear(float(background.red), float(background.green), float(background.blue), float(background.alpha));
    ZoBatch::beginFrame();
    const bool displayList = ZoHooks::displayList && ZoHooks::displayList->isRunning();
    currentDrawingLayer = DRAWINGLAYER_BACK;
    drawStates();
    if (displayListRenderMode == DISPLAY_LIST_RENDER_DEFAULT && displayList) {
        // Flushed first so that sprites batched so far lie under the display list.
        ZoBatch::flush();
        ZoHooks::displayList->render();
        shader = plat::GpuProgram{};
    }
    currentDrawingLayer = DRAWINGLAYER_FORE;
    // The states are drawn twice, once per layer, with currentDrawingLayer telling which pass is
    // running; state draw code must expect both calls.
    drawStates();
    if (camera_)
        camera_->draw();
    const std::shared_ptr<ZoGroup> front = getFrontGroup();
    if (front->exists && front->visible)
        front->draw();
    // Empties the batch before the display list goes on top or the frame is presented.
    ZoBatch::flush();
    if (displayListRenderMode == DISPLAY_LIST_RENDER_FORE && displayList) {
        ZoHooks::displayList->render();
        shader = plat::GpuProgram{};
    }
}

void Zo::drawStates()
{
    drawOrder_.assign(states_.begin(), states_.end());
    for (size_t i = 0; i < drawOrder_.size(); ++i) {
        const std::shared_ptr<ZoState> state = drawOrder_[i];
        if (!onStack(state.get()))
            continue;
        // Drawn from the bottom up, so the top state covers the others. The stack is not empty
        // here, since onStack() has just found this state on it.
        if (state == states_.back() || state->persistentDraw)
            state->draw();
    }
    drawOrder_.clear();
}

bool Zo::onStack(const ZoState* state)
{
    // Compares addresses only, so it can be asked about a state that was never pushed.
    for (const auto& s : states_)
        if (s.get() == state)
            return true;
    return false;
}

void Zo::drainDisposal()
{
    while (!destroyedStates_.empty()) {
        const std::shared_ptr<ZoState> state = destroyedStates_.back();
        // Taken off the list before dispose() runs, so a failure or a nested call cannot dispose
        // of the same state twice.
        destroyedStates_.pop_back();
        state->dispose();
    }
}

// ---- callbacks ----

void Zo::scheduleCallback(int32_t ms, std::function<void()> fn)
{
    // A delay of 0 or less runs the function before this call returns, not in the next frame.
    if (ms <= 0) {
        fn();
        return;
    }
    scheduled_.push_back(Scheduled{ms, std::move(fn)});
}

void Zo::scheduleCallbackRealTime(int32_t ms, std::function<void()> fn)
{
    if (ms <= 0) {
        fn();
        return;
    }
    // The sign marks the kind of clock: a positive count runs down with game time, a negative one
    // runs up to 0 with real time and so also expires while the game is suspended.
    scheduled_.push_back(Scheduled{-ms, std::move(fn)});
}

void Zo::sequenceCallback(std::function<void()> fn)
{
    // Runs in the order added. Unlike the scheduled callbacks, this queue survives a state switch,
    // which performSwitch() relies on for its clean-up.
    sequenced_.push_back(std::move(fn));
}

void Zo::scheduledPass(int32_t step)
{
    if (scheduled_.empty())
        return;
    // The pass walks the entries present when it began; what is scheduled meanwhile lands in
    // scheduled_ and waits for the next pass.
    scheduledPass_.swap(scheduled_);
    // clearState() raises the generation, so comparing it at the end shows whether a callback
    // switched states during the pass.
    const uint32_t generation = scheduledGeneration_;
    const int32_t realStep = int32_t(realTime - then);
    size_t kept = 0;
    size_t i = 0;
    // Cuts the list to the entries still waiting and appends those added during the pass. After a
    // switch the waiting ones are dropped, but what was scheduled after the switch stays in
    // scheduled_.
    auto finish = [&] {
        scheduledPass_.erase(scheduledPass_.begin() + long(kept), scheduledPass_.end());
        if (generation == scheduledGeneration_) {
            for (auto& added : scheduled_)
                scheduledPass_.push_back(std::move(added));
            scheduled_.clear();
            scheduledPass_.swap(scheduled_);
        } else {
            // A state switch dropped the list during the pass.
            scheduledPass_.clear();
        }
    };
    try {
        for (; i < scheduledPass_.size(); ++i) {
            Scheduled& entry = scheduledPass_[i];
            bool due;
            if (entry.count < 0) {
                // With a frame of 16 ms, -100 becomes -84 here and a game time count of 100
                // becomes 84 below.
                entry.count = int32_t(int64_t(entry.count) + realStep);
                due = entry.count >= 0;
            } else {
                entry.count -= step;
                due = entry.count <= 0;
            }
            if (!due) {
                // Waiting entries move down over the finished ones, keeping their order; the test
                // avoids moving an entry onto itself.
                if (kept != i)
                    scheduledPass_[kept] = std::move(entry);
                ++kept;
                continue;
            }
            // Out of the list before it runs: a callback that throws must not run again every frame.
            const std::function<void()> fn = std::move(entry.fn);
            fn();
        }
    } catch (...) {
        // Entries behind the failed one are kept uncounted for this frame, and then the error goes
        // on to frame().
        for (++i; i < scheduledPass_.size(); ++i)
            scheduledPass_[kept++] = std::move(scheduledPass_[i]);
        finish();
        throw;
    }
    finish();
}

void Zo::sequencedPass()
{
    if (sequenced_.empty())
        return;
    const uint32_t started = timer();
    // At least one callback runs per frame, however long it takes; more follow only while the time
    // used is within the budget, and the rest wait for the next frame.
    do {
        std::function<void()> fn = std::move(sequenced_.front());
        // Removed before the call, so a callback that throws is not repeated and one that queues
        // more work adds it behind.
        sequenced_.pop_front();
        fn();
    } while (!sequenced_.empty() && timer() - started <= SEQUENCE_BUDGET_MS);
}

// ---- input locks, suspension, focus ----

void Zo::lockInput(const ZoLockKey& key)
{
    // A key holds at most one lock. Locking again restarts its time limit, and a single unlock
    // still releases it.
    for (Lock& lock : locks_) {
        if (lock.key == key) {
            lock.time = realTime;
            resetPointer();
            return;
        }
    }
    locks_.push_back(Lock{key, realTime});
    // Drops the current press and any queued ones, so a click begun before the lock does not take
    // effect behind it.
    resetPointer();
}

void Zo::unlockInput(const ZoLockKey& key)
{
    auto it = std::find_if(locks_.begin(), locks_.end(), [&](const Lock& lock) { return lock.key == key; });
    if (it != locks_.end())
        locks_.erase(it);
}

void Zo::unlockInputAll()
{
    locks_.clear();
}

bool Zo::isMouseDownDisabled()
{
    for (size_t i = 0; i < locks_.size();) {
        // A lock counts only up to the time limit, measured in real time. An expired one is logged
        // and removed here, so a missing unlock cannot block input for good; the index stays, as
        // the next lock moves into its place.
        if (realTime - locks_[i].time <= INPUT_LOCK_LIMIT_MS)
            return true;
        ZoLogger::writeDebugLog("inputLock time too long " + locks_[i].key.name());
        locks_.erase(locks_.begin() + long(i));
    }
    return mouseDownDisabled_;
}

void Zo::setMouseDownDisabled(bool on)
{
    mouseDownDisabled_ = on;
    if (on)
        resetPointer();
}

void Zo::suspend(bool on)
{
    const uint32_t t = timer();
    // Closes the running span before opening another: suspended at 1000, again at 1500 and resumed
    // at 2000, the total grows by 500 twice.
    if (suspendStart_)
        suspendedAccum_ += t - *suspendStart_;
    if (on)
        suspendStart_ = t;
    else
        suspendStart_.reset();
}

void Zo::focusLost()
{
    onFocus = false;
    // The releases may go to another application, so held keys and buttons are let go now.
    releaseInput();
    if (runtime_)
        runtime_->setFrameRate(unfocusedFramerate);
    if (!initialized)
        return;
    // Remembers a pause that was already there, so that regaining focus does not lift it.
    if (isSuspended()) {
        lostFocusSuspended_ = true;
    } else {
        lostFocusSuspended_ = false;
        suspend(true);
    }
    if (ZoHooks::toolkit)
        ZoHooks::toolkit->pauseSounds();
    focusLostTime_ = realTime;
}

void Zo::focusGained()
{
    if (runtime_)
        runtime_->setFrameRate(requestedFramerate);
    onFocus = true;
    if (!initialized)
        return;
    if (!lostFocusSuspended_)
        suspend(false);
    // The time away counts neither as game time nor for real-time callbacks.
    realTime = timer();
    if (ZoHooks::toolkit)
        ZoHooks::toolkit->resumeSounds();
    // Measured from the last frame time known at the loss, now that realTime has been brought up
    // to date.
    const int32_t away = int32_t(realTime - focusLostTime_);
    if (focusGainedCallback) {
        // Called through a copy, since the callback may replace focusGainedCallback while it runs.
        const std::function<void(int32_t)> callback = focusGainedCallback;
        callback(away);
    }
}

// ---- input ----

void Zo::installInput(std::shared_ptr<ZoPointerDevice> pointer, std::shared_ptr<ZoKeyDevice> keyboard,
    std::shared_ptr<ZoClickArbiter> arbiter)
{
    // Devices installed before start() are kept, because attachToStage() fills only the empty
    // places.
    mouse_ = std::move(pointer);
    keys_ = std::move(keyboard);
    arbiter_ = std::move(arbiter);
}

void Zo::setClickDisabled(bool disabled)
{
    if (arbiter_)
        arbiter_->setClickDisabled(disabled);
}

void Zo::setMouseZone(const ZoGroup* zone)
{
    if (arbiter_)
        arbiter_->setMouseZone(zone);
}

void Zo::releaseInput()
{
    if (keys_)
        keys_->releaseAll();
    if (mouse_)
        mouse_->releaseAll();
}

void Zo::resetPointer()
{
    // Queued events have to go too, or the next frame would replay them after the reset.
    heldPointer().clear();
    if (!mouse_)
        return;
    mouse_->releaseAll();
    mouse_->reset();
}

void Zo::onHardwareBackKey()
{
    // The key never closes the application; while input is locked it is swallowed.
    if (states_.empty() || isMouseDownDisabled())
        return;
    // The local pointer keeps the state alive while its handler runs, even if the handler pops it.
    const std::shared_ptr<ZoState> top = states_.back();
    top->onHardwareBackKeyDown();
}

void Zo::onSwipe(int dx, int dy)
{
    if (isMouseDownDisabled() || states_.empty())
        return;
    const std::shared_ptr<ZoState> top = states_.back();
    top->onGestureSwipe(ZoGestureSwipe{dx, dy});
}

// ---- states ----

std::shared_ptr<ZoState> Zo::pushState(std::shared_ptr<ZoState> state)
{
    if (!state)
        throw std::invalid_argument("Cannot push a null state.");
    if (!states_.empty()) {
        const std::shared_ptr<ZoState> below = states_.back();
        // The state below is told while it is still the top of the stack.
        below->onPause(*state);
    }
    releaseInput();
    // Pushed before create() so that the new state is already the top when its own set-up asks for
    // it or pushes a further state.
    states_.push_back(state);
    state->create();
    return state;
}

void Zo::popState(bool noDispose)
{
    releaseInput();
    if (states_.empty())
        return;
    const std::shared_ptr<ZoState> popped = states_.back();
    states_.pop_back();
    // Disposal waits in the list until drainDisposal() runs, because the state may be popping
    // itself from its own update. With noDispose the caller takes over that duty.
    if (!noDispose)
        destroyedStates_.push_back(popped);
    if (!states_.empty()) {
        const std::shared_ptr<ZoState> top = states_.back();
        // The state below is resumed only after the other is off the stack.
        top->onResume(*popped);
    }
}

void Zo::switchState(std::shared_ptr<ZoState> state, bool immediate)
{
    if (!state)
        throw std::invalid_argument("Cannot switch to a null state.");
    if (immediate) {
        // An immediate switch replaces the stack within this call, in contrast to the request
        // below, which waits for the end of the frame.
        performSwitch(state);
        return;
    }
    // A displaced request was never pushed; left alone it would keep its loads and pictures for
    // the rest of the run.
    if (pendingState_ && pendingState_ != state && !onStack(pendingState_.get()))
        pendingState_->dispose();
    // Only the latest request is kept. Asking twice for the same state or for one on the stack
    // does not dispose of it.
    pendingState_ = std::move(state);
}

void Zo::runPendingSwitch()
{
    if (!pendingState_)
        return;
    const std::shared_ptr<ZoState> state = std::move(pendingState_);
    // Cleared before the switch, so a state whose create() asks for another switch leaves a fresh
    // request for the next frame.
    pendingState_.reset();
    try {
        performSwitch(state);
    } catch (const std::exception& error) {
        traceLog(error);
    }
}

void Zo::performSwitch(const std::shared_ptr<ZoState>& state)
{
    clearState();
    // Locks and the disabled mouse belong to the screens just removed; the new screen starts with
    // open input.
    unlockInputAll();
    setMouseDownDisabled(false);
    pushState(state);
    sequenceCallback([] {
        // The old states must release their resources before the clean-up. Both are queued, so
        // they run in a later callback pass and not inside the switch.
        drainDisposal();
        if (ZoHooks::screenSwitch)
            ZoHooks::screenSwitch->cleanupResources();
    });
}

void Zo::clearState()
{
    scheduled_.clear();
    // Tells a pass in progress that its remaining entries are to be dropped as well; clearing
    // scheduled_ alone would not reach them.
    ++scheduledGeneration_;
    releaseInput();
    while (!states_.empty()) {
        // Removed from the top down without onPause or onResume calls; the states are only lined
        // up for disposal.
        destroyedStates_.push_back(states_.back());
        states_.pop_back();
    }
}

std::shared_ptr<ZoState> Zo::state()
{
    if (states_.empty())
        throw std::runtime_error("There are no states on the stack");
    return states_.back();
}

std::shared_ptr<ZoGroup> Zo::getFrontGroup()
{
    // Made on first use, so callers never get null. clearState() leaves the group alone, so what
    // it holds stays across switches.
    if (!frontGroup_)
        frontGroup_ = std::make_shared<ZoGroup>();
    return frontGroup_;
}

std::shared_ptr<ZoGroup> Zo::sounds()
{
    if (!sounds_)
        sounds_ = std::make_shared<ZoGroup>();
    return sounds_;
}

namespace {

// The entity keeps the requested volume and applies the global volume (or the mute switch) once,
// from its first sample on; a sound made while muted is heard once the mute is lifted.
template <class Entity>
std::shared_ptr<Entity> startSound(std::shared_ptr<Entity> entity)
{
    // The volume is applied before play(), so the first samples do not sound at the wrong
    // loudness.
    entity->updateVolume();
    entity->play();
    Zo::sounds()->add(entity);
    return entity;
}

} // namespace

std::shared_ptr<ZoSound> Zo::sound(std::shared_ptr<plat::SoundClip> soundFile, double volume, bool loop, double start)
{
    return startSound(std::make_shared<ZoSound>(std::move(soundFile), volume, loop, start));
}

std::shared_ptr<ZoMusic> Zo::music(std::shared_ptr<plat::SoundClip> soundFile, double volume, bool loop, double start)
{
    return startSound(std::make_shared<ZoMusic>(std::move(soundFile), volume, loop, start));
}

// ---- collision ----

std::shared_ptr<ZoCollisionGroup> Zo::collisionGroup(const std::shared_ptr<ZoEntity>& source,
                                                     const std::shared_ptr<ZoEntity>& target,
                                                     CollisionCallback callback,
                                                     std::shared_ptr<ZoCollisionGroup> collision)
{
    // A collision object passed in is reset and reused. Otherwise a tilemap on either side selects
    // ZoCollider, and two other entities get a grid the size of the view.
    if (collision)
        collision->reset();
    else if (dynamic_cast<const ZoTilemap*>(source.get()) || dynamic_cast<const ZoTilemap*>(target.get()))
        collision = std::make_shared<ZoCollider>();
    else
        collision = std::make_shared<ZoGrid>(viewWidth, viewHeight);
    collision->setCallback(std::move(callback));
    // Filled anew for each call, before overlap() or collide() asks it for hits.
    collision->build(source, target);
    return collision;
}

bool Zo::overlap(const std::shared_ptr<ZoEntity>& source, const std::shared_ptr<ZoEntity>& target,
                 CollisionCallback callback, std::shared_ptr<ZoCollisionGroup> collision)
{
    return collisionGroup(source, target, std::move(callback), std::move(collision))->overlap();
}

bool Zo::collide(const std::shared_ptr<ZoEntity>& source, const std::shared_ptr<ZoEntity>& target,
                 CollisionCallback callback, std::shared_ptr<ZoCollisionGroup> collision)
{
    return collisionGroup(source, target, std::move(callback), std::move(collision))->collide();
}

// ---- canvas and device ----

void Zo::setZoom(double value)
{
    if (!(value > 0))
        throw std::invalid_argument("Zoom level must be greater than 0");
    // Fractions are rounded up to whole steps, so 1.5 becomes 2.
    zoom_ = std::ceil(value);
    if (camera_)
        camera_->calculateZoomMatrix();
}

void Zo::registerLostContextHandler(ZoLostContextHandler* handler)
{
    // Null and repeated handlers are ignored. The list holds plain pointers, so a handler has to
    // unregister before it is destroyed.
    if (handler
        && std::find(lostContextHandlers_.begin(), lostContextHandlers_.end(), handler) == lostContextHandlers_.end())
        lostContextHandlers_.push_back(handler);
}

void Zo::unregisterLostContextHandler(ZoLostContextHandler* handler)
{
    std::erase(lostContextHandlers_, handler);
}

int Zo::getScreenWidth()
{
    if (!runtime_)
        return 0;
    const auto& device = runtime_->device();
    // The longer side counts as the width however the device is held, and getScreenHeight() takes
    // the shorter.
    return std::max(device.screenResolutionX, device.screenResolutionY);
}

int Zo::getScreenHeight()
{
    if (!runtime_)
        return 0;
    const auto& device = runtime_->device();
    return std::min(device.screenResolutionX, device.screenResolutionY);
}

bool Zo::isScreenLandscape()
{
    if (!runtime_)
        return true;
    const plat::ScreenSize stage = runtime_->screen();
    // Goes by the stage's present shape, unlike the two sizes above; a square counts as landscape.
    return stage.width >= stage.height;
}

double Zo::getScreenZoom(double w, double h)
{
    // The smaller ratio lets the whole canvas fit: 960 by 640 on a 1920 by 1080 screen gives 2 and
    // 1.6875, so 1.6875.
    return std::min(getScreenWidth() / w, getScreenHeight() / h);
}

int Zo::getCanvasOffsetX()
{
    const double z = getScreenZoom(width, height);
    // Only a screen wider in proportion than the canvas leaves side margins. In the example above
    // the canvas is 1620 wide, leaving 300 and thus an offset of 150.
    if (getScreenWidth() / double(width) <= getScreenHeight() / double(height))
        return 0;
    return ZoNumber::toInt32((getScreenWidth() - width * z) / 2);
}

int Zo::getCanvasOffsetY()
{
    const double z = getScreenZoom(width, height);
    // The counterpart for margins above and below: a 960 by 640 canvas on 1200 by 900 scales by
    // 1.25 to a height of 800, so the offset is 50.
    if (getScreenHeight() / double(height) <= getScreenWidth() / double(width))
        return 0;
    return ZoNumber::toInt32((getScreenHeight() - height * z) / 2);
}

// ---- locale ----

void Zo::setLocale(const std::string& locale)
{
    // The argument is used only under the country selection flag. The multi-language flag takes
    // the locale from the rules if they have one, and everything else ends at "ja".
    const ZoRuleHook* rules = ZoHooks::rules.get();
    if (rules && rules->hasRuleFlag(RULEFLAG_SELECT_COUNTRY)) {
        locale_ = locale;
    } else if (rules && rules->hasRuleFlag(RULEFLAG_MULTI_LANGUAGE) && !rules->getRuleLocale().empty()) {
        locale_ = rules->getRuleLocale();
    } else {
        locale_ = "ja";
    }
}

// ---- reports and analytics ----

void Zo::traceLog(const std::exception& error, const std::string& message)
{
    // Past the limit exceptions are still written to the log but no longer sent; plain text
    // messages are not counted.
    const bool send = errorReports_ < MAX_ERROR_REPORTS;
    ++errorReports_;
    finishTrace(describe(error), message, send);
}

void Zo::traceLog(const std::string& text, const std::string& message)
{
    finishTrace(text, message, true);
}

void Zo::finishTrace(std::string text, const std::string& message, bool send)
{
    if (!message.empty())
        text += "\n" + message;
    ZoLogger::writeDebugLog(text);
    // Texts with the same opening characters are sent once. The order of the tests matters: a text
    // that may not be sent is not remembered as seen.
    if (send && reportedPrefixes_.insert(ZoUtf8::prefixByUtf16(text, REPORT_DEDUPE_CHARS)).second && ZoHooks::report)
        ZoHooks::report->sendTraceLog(text);
    if (text.find("Error #3675") != std::string::npos) {
        ZoLogger::writeDebugLog("!!! Error #3675 occurred");
        if (ZoHooks::localData)
            ZoHooks::localData->setBlurFilterOffAndSave();
    }
}

bool Zo::ensureTracker()
{
    if (!isMobilePlatform() || !ZoHooks::analytics)
        return false;
    // Creation is tried again on each call until it succeeds, then not repeated.
    if (!trackerReady_)
        trackerReady_ = ZoHooks::analytics->createTracker(platform);
    return trackerReady_;
}

void Zo::sendGoogleAnalyticsScreenView(const std::string& name)
{
    if (ensureTracker())
        ZoHooks::analytics->sendScreenView(isLocaleTovanel() ? name + "_" + getLocale() : name);
}

void Zo::sendGoogleAnalyticsTracking(const std::string& page, const std::string& title)
{
    if (ensureTracker())
        ZoHooks::analytics->sendPageView(page, title);
}

void Zo::sendGoogleAnalyticsPurchaseItem(const std::string& itemCode, double price, const std::string& title)
{
    if (ensureTracker())
        ZoHooks::analytics->sendPurchaseItem(itemCode, price, title);
}

// ---- screen capture ----

plat::Bitmap Zo::drawToBitmapData(bool transparent)
{
    if (!context_)
        return plat::Bitmap{};
    drawScene();
    // Read back before present(), while the back buffer still holds the scene just drawn.
    const int w = context_->backBufferWidth(), h = context_->backBufferHeight();
    plat::Bitmap shot(w, h);
    shot.pixels() = context_->readBackBuffer();
    if (!transparent) {
        // An opaque copy shows the frame as it would lie over black.
        std::vector<uint8_t>& p = shot.pixels();
        for (size_t i = 0; i + 3 < p.size(); i += 4) {
            // Scales each colour by its alpha, with 127 added for rounding: 200 at alpha 128
            // becomes 100.
            for (size_t c = 0; c < 3; ++c)
                p[i + c] = uint8_t((unsigned(p[i + c]) * p[i + 3] + 127) / 255);
            p[i + 3] = 255;
        }
    }
    present();
    if (zoom_ == 1)
        return shot;
    // One factor serves both sides and keeps the proportions: a 960 by 640 buffer with a view 480
    // wide gives 480 by 320.
    const double scale = double(viewWidth) / w;
    return shot.scaled(std::max(1, ZoNumber::toInt32(w * scale)), std::max(1, ZoNumber::toInt32(h * scale)));
}

// ---- tests ----

plat::GpuProgram Zo::shader;

void Zo::resetForTests()
{
    runtime_ = nullptr;
    focusGainedCallback = nullptr;
    context_ = nullptr;
    options_ = Options{};
    listening_ = false;
    now = realTime = then = 0;
    dt = 0;
    frames = frameStart = fps = 0;
    fixedTimestep = false;
    timeScale = 1;
    requestedFramerate = 60;
    unfocusedFramerate = 1;
    width = height = 0;
    offsetX = offsetY = 0;
    viewWidth = viewHeight = 0;
    background = ZoColor{0, 0, 0, 0};
    platform = PLATFORM_UNKNOWN;
    mobile = false;
    applicationVersion.clear();
    applicationVersLabel.clear();
    appID.clear();
    osVersion.clear();
    buildModel.clear();
    onFocus = true;
    initialized = false;
    renderMode.clear();
    shader = plat::GpuProgram{};
    currentDrawingLayer = DRAWINGLAYER_BACK;
    defaultDrawingLayer = DRAWINGLAYER_FORE;
    displayListRenderMode = DISPLAY_LIST_RENDER_DEFAULT;
    musicVolume = soundVolume = 1;
    musicMuted = soundMuted = false;
    zoom_ = 1;
    locale_.clear();
    logger_ = ZoLogger{};
    errorReports_ = 0;
    reportedPrefixes_.clear();
    trackerReady_ = false;
    // States are let go here without dispose(), unlike in clearState().
    states_.clear();
    destroyedStates_.clear();
    updateOrder_.clear();
    drawOrder_.clear();
    pendingState_.reset();
    frontGroup_.reset();
    sounds_.reset();
    camera_.reset();
    scheduled_.clear();
    scheduledPass_.clear();
    scheduledGeneration_ = 0;
    sequenced_.clear();
    locks_.clear();
    mouseDownDisabled_ = false;
    suspendStart_.reset();
    suspendedAccum_ = 0;
    lostFocusSuspended_ = false;
    focusLostTime_ = 0;
    focusGainedCallback = nullptr;
    mouse_.reset();
    keys_.reset();
    arbiter_.reset();
    stageX_ = stageY_ = 0;
    // The pointer queue and its flag live outside the class and would otherwise carry over from
    // one test to the next.
    heldPointer().clear();
    pressChangedSinceFrame = false;
    ZoDrawSwitch::drawsFrames = true;
    lostContextHandlers_.clear();
}

} // namespace zokr
