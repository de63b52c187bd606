/*
 * Runs the engine under test control: the rig sets the clock by hand, steps frames one at a time
 * and collects the debug log for searching. ProbeState writes the engine's calls into a trace that
 * several states can share, so their relative order can be checked.
 */
#include "support/ZoRig.h"
#include "support/OffscreenFrames.h"
#include "support/OffscreenGpu.h"

#include "zokr/ZoHooks.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/render/ZoCache.h"
#include "zokr/util/ZoMath.h"

#include <algorithm>

namespace strelltest {

// The clock and GPU are declared before runtime in the class, so both exist when their addresses
// are taken here.
ZoRig::ZoRig(plat::ScreenSize stage)
    : runtime(clock, OffscreenFrames::active() ? static_cast<plat::GpuContext*>(&offscreenGpu(stage.width, stage.height)) : &gpu, stage)
{
    zokr::ZoLogger::setDebugLogSink([this](const std::string& line) { log.push_back(line); });
}

ZoRig::~ZoRig()
{
    // The sink captures this and writes to log, so it is removed before the members go.
    zokr::ZoLogger::setDebugLogSink(nullptr);
    scope.leave();
}

void ZoRig::start(std::shared_ptr<zokr::ZoState> initial, zokr::ZoOptions options)
{
    // Replaces any initialState the caller put in options.
    options.initialState = [initial] { return initial; };
    zokr::Zo::start(runtime, std::move(options));
}

void ZoRig::frameAt(uint32_t timerMs)
{
    clock.setTimer(timerMs);
    zokr::Zo::frame();
}

void ZoRig::frameAfter(uint32_t ms)
{
    clock.advance(ms);
    zokr::Zo::frame();
}

bool ZoRig::logged(const std::string& fragment) const
{
    return loggedCount(fragment) > 0;
}

size_t ZoRig::loggedCount(const std::string& fragment) const
{
    return size_t(std::count_if(
        log.begin(), log.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
}

ProbeState::ProbeState(std::string stateName, std::shared_ptr<std::vector<std::string>> sharedTrace)
    : name(std::move(stateName))
    , trace(std::move(sharedTrace))
{
}

void ProbeState::create()
{
    note("create");
}

void ProbeState::update()
{
    note("update");
    // Sampled before the base update runs, so the values are those the engine set for this frame.
    seenNow = zokr::Zo::now;
    seenDt = zokr::Zo::dt;
    ZoState::update();
}

void ProbeState::draw()
{
    note("draw" + std::to_string(zokr::Zo::currentDrawingLayer));
    ZoState::draw();
}

void ProbeState::dispose()
{
    // Tested before the base call, so a state already marked disposed adds no second line.
    if (!disposed)
        note("dispose");
    ZoState::dispose();
}

void ProbeState::onPause(const zokr::ZoState& source)
{
    // A source that is not a probe has no name, so its class name is traced instead.
    const auto* probe = dynamic_cast<const ProbeState*>(&source);
    note("pause:" + (probe ? probe->name : source.className()));
}

void ProbeState::onResume(const zokr::ZoState& source)
{
    const auto* probe = dynamic_cast<const ProbeState*>(&source);
    note("resume:" + (probe ? probe->name : source.className()));
}

void ProbeState::onHardwareBackKeyDown()
{
    note("back");
    ZoState::onHardwareBackKeyDown();
}

void ProbeState::onGestureSwipe(const zokr::ZoGestureSwipe& event)
{
    note("swipe:" + std::to_string(event.offsetX) + "," + std::to_string(event.offsetY));
}

} // namespace strelltest
