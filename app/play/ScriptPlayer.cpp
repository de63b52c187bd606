#include "play/ScriptPlayer.h"

#include "play/HoldingsCheck.h"
#include "play/PlayShot.h"
#include "play/StandinLink.h"

#include "tav/Main.h"
#include "tav/battle/BattleGameState.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/LoadingDialog.h"
#include "tav/ui/MessageDialog.h"
#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/util/ZoMath.h"
#include "zokr/ZoDrawSwitch.h"

#include "platform/app/FramePacer.h"
#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "platform/app/scripted/ScriptedTextInput.h"
#include "platform/app/sdl/SdlAppRuntime.h"
#include "platform/bitmap/TextWatch.h"
#include "platform/clock/manual/ManualClock.h"
#include "platform/clock/system/SystemClock.h"
#include "platform/config/Config.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/gles/GlesContext.h"
#include "platform/http/Http.h"
#include "platform/native/desktop/DesktopFakeStore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <time.h>

namespace play {

// ---- the watch ----

void PlayWatch::note(const std::string& what)
{
    if (index_.count(what))
        return;
    index_[what] = problems_.size();
    problems_.push_back({what, line_});
}

std::string PlayWatch::unresolvedKey(const std::string& text)
{
    // A key is lower-case words joined by dots ("zone.rank.title"); a question in a sentence
    // ("Quit?") or a price ("?100") is not one.
    for (size_t at = text.find('?'); at != std::string::npos; at = text.find('?', at + 1)) {
        size_t end = at + 1;
        bool dotted = false;
        while (end < text.size()) {
            const char c = text[end];
            if (c == '.' && end + 1 < text.size() && std::isalnum(static_cast<unsigned char>(text[end + 1])))
                dotted = true;
            else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
                break;
            ++end;
        }
        if (dotted && std::islower(static_cast<unsigned char>(text[at + 1])))
            return text.substr(at, end - at);
    }
    return {};
}

bool PlayWatch::isErrorLine(const std::string& line)
{
    // What the program's layers write when something a player would notice went wrong: a file
    // that did not load, a screen that is not there, an exception in a frame, a refused reply.
    static const std::array<const char*, 12> signs{
        "loadErrorOccurred", "loadSecurityErrorOccurred", "RsrcManager: ", "ZoStateFactory: ", "Error", "error:",
        "Main setup error", "exception", "failed", "cannot ", "is not there", "refused",
    };
    return std::any_of(signs.begin(), signs.end(), [&](const char* sign) { return line.find(sign) != std::string::npos; });
}

void PlayWatch::logLine(const std::string& line)
{
    if (isErrorLine(line))
        note("the log: " + line.substr(0, 300));
}

void PlayWatch::textDrawn(const std::string& text)
{
    const std::string key = unresolvedKey(text);
    if (!key.empty())
        note("a text drawn as its key: " + key);
}

// ---- the player ----

namespace {

using plat::AppEvent;
using plat::AppEventType;

std::string shortName(std::string name)
{
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool isErrorKind(int kind)
{
    using tav::MessageDialog;
    return kind == MessageDialog::TYPE_ERROR || kind == MessageDialog::TYPE_CONNECTION_ERROR
        || kind == MessageDialog::TYPE_CONNECTION_ERROR_ATLOGIN || kind == MessageDialog::TYPE_CONNECTION_ERROR_DOWNLOAD
        || kind == MessageDialog::TYPE_CONNECTION_ERROR_ATTOVAONELLOGIN
        || kind == MessageDialog::TYPE_NETWORK_CONNECTION_ERROR;
}

class Session {
public:
    Session(const ScriptPlayer::Options& options, PlayWatch& watch, plat::ManualClock& clock,
            plat::ScriptedAppRuntime& runtime, plat::ScriptedTextInput& keyboard, const StandinLink* standin)
        : options_(options), watch_(watch), clock_(clock), runtime_(runtime), keyboard_(keyboard), standin_(standin)
    {
    }

    // False when the play cannot go on (a wait that ran out).
    bool play(const std::vector<PlayStep>& steps)
    {
        for (const PlayStep& step : steps) {
            watch_.setLine(step.line);
            line_ = step.line;
            if (!playStep(step))
                return false;
        }
        return true;
    }

    void frame()
    {
        settleNetwork();
        deliver(AppEvent::frame(), ScriptPlayer::FRAME_MS);
        checkStates();
        checkHoldings();
    }

    // At the end of a part a difference seen after the last reply has had its time to settle.
    void settleHoldings() { checkHoldings(true); }

    void shot(const std::string& name)
    {
        PlayShot::Canvas canvas;
        canvas.context = [] { return zokr::Zo::context(); };
        canvas.width = tav::Main::FIXED_WIDTH;
        canvas.height = tav::Main::FIXED_HEIGHT;
        const std::filesystem::path file = options_.shots / (name + ".png");
        const std::string fault = PlayShot::take(canvas, file);
        if (!fault.empty()) {
            watch_.note("shot " + name + ": " + fault);
            return;
        }
        shots_.push_back({line_, file});
    }

    // A shot written is the play's record of what it saw: one that is gone by the end of the part
    // (another run of the same play clearing the folder) is lost, and says so.
    void checkShotsKept()
    {
        for (const auto& [line, file] : shots_) {
            std::error_code error;
            if (std::filesystem::file_size(file, error) > 0 && !error)
                continue;
            watch_.setLine(line);
            watch_.note("shot " + file.stem().string() + ": its file is gone from " + options_.shots.string());
        }
        watch_.setLine(line_);
    }

    std::string topName() const
    {
        const auto& states = zokr::Zo::states();
        return states.empty() ? "none" : shortName(states.back()->className());
    }

private:
    bool playStep(const PlayStep& step)
    {
        using Kind = PlayStep::Kind;
        switch (step.kind) {
        case Kind::Tap:
            deliver(AppEvent::pointer(AppEventType::PointerDown, step.x, step.y));
            framesFor(96);
            deliver(AppEvent::pointer(AppEventType::PointerUp, step.x, step.y));
            frame();
            return true;
        case Kind::Drag: {
            deliver(AppEvent::pointer(AppEventType::PointerDown, step.x, step.y));
            frame();
            const int moves = std::max(1, int(step.ms / ScriptPlayer::FRAME_MS));
            for (int i = 1; i <= moves; ++i) {
                const float f = float(i) / float(moves);
                deliver(AppEvent::pointer(AppEventType::PointerMove, step.x + (step.x2 - step.x) * f,
                                          step.y + (step.y2 - step.y) * f));
                frame();
            }
            deliver(AppEvent::pointer(AppEventType::PointerUp, step.x2, step.y2));
            frame();
            return true;
        }
        case Kind::Key:
            // A text field with the keyboard takes its editing keys first, as on the desktop.
            if (keyboard_.pressKey(step.keyCode)) {
                frame();
                return true;
            }
            deliver(AppEvent::key(AppEventType::KeyDown, step.keyCode));
            frame();
            deliver(AppEvent::key(AppEventType::KeyUp, step.keyCode));
            frame();
            return true;
        case Kind::Type:
            if (!keyboard_.target())
                watch_.note("type: no text field takes the keyboard on " + topName());
            keyboard_.type(step.text);
            frame();
            return true;
        case Kind::Submit:
            if (!keyboard_.target())
                watch_.note("submit: no text field takes the keyboard on " + topName());
            keyboard_.pressReturn();
            frame();
            return true;
        case Kind::WaitFrames:
            for (int i = 0; i < step.count; ++i)
                frame();
            return true;
        case Kind::WaitMs:
            framesFor(step.ms);
            return true;
        case Kind::WaitFor:
            return waitFor(step);
        case Kind::Shot:
            shot(step.text);
            return true;
        case Kind::Repeat:
            return repeat(step);
        case Kind::Measure:
            measure(step);
            return true;
        case Kind::Pass:
            clock_.advance(step.ms);
            // The stand-in learns of the days at once: a restart right after would otherwise
            // start again from the time it last heard.
            if (standin_)
                standin_->tellTime(int64_t(clock_.wallMillis()));
            frame();
            return true;
        }
        return true;
    }

    bool waitFor(const PlayStep& step)
    {
        const uint32_t start = clock_.millisSinceStart();
        while (!onTop(step.text)) {
            if (clock_.millisSinceStart() - start > step.ms) {
                stop("wait-for " + step.text + ": after " + std::to_string(step.ms / 1000) + " s the top is " + topName());
                return false;
            }
            frame();
        }
        return true;
    }

    bool repeat(const PlayStep& step)
    {
        const bool untilClass = !step.text.empty();
        for (int round = 0; round < step.count; ++round) {
            if (untilClass && onTop(step.text))
                return true;
            if (!play(step.body))
                return false;
            watch_.setLine(step.line);
        }
        if (!untilClass || onTop(step.text))
            return true;
        stop("until " + step.text + ": after " + std::to_string(step.count) + " rounds the top is " + topName());
        return false;
    }

    // The process's CPU time (every thread: the software rasteriser draws on several) over the
    // wall time of `ms` of frames at the frame rate, sleeping in between as the runtime does; or,
    // unpaced, frames drawn one after another as fast as they come, as the runtime ran before it
    // was paced.
    // Unpaced, the frames one after another also tell what one frame costs: the wall time from
    // its start until the GPU has finished it (what a player waits for, and what the frame's
    // budget is judged on), the CPU time of the main thread and of the whole process, and the
    // draw calls it made. The process's figure counts the rasteriser's threads, which work while
    // the main thread waits, so it is no frame's length.
    enum class Pacing { Paced, Unpaced };
    struct Run {
        double cores = 0;
        double cpuMsPerFrame = 0;
        double mainCpuMsPerFrame = 0;
        double drawsPerFrame = 0;
        double wallMsMedian = 0;
        double wallMsP95 = 0;
        double wallMsWorst = 0;
    };
    Run coresUsed(uint32_t ms, bool drawn, Pacing pacing = Pacing::Paced)
    {
        zokr::ZoDrawSwitch::drawsFrames = drawn;
        const plat::SystemClock wall;
        plat::FramePacer pacer(tav::Main::FRAME_RATE, wall.millisSinceStart());
        const uint32_t start = wall.millisSinceStart();
        const double cpuStart = cpuSeconds();
        const double mainCpuStart = threadCpuSeconds();
        plat::GpuContext* gpu = zokr::Zo::context();
        auto* gles = dynamic_cast<plat::GlesContext*>(gpu);
        uint64_t frames = 0, draws = 0;
        std::vector<double> frameMs;
        while (wall.millisSinceStart() - start < ms) {
            if (const uint32_t wait = pacing == Pacing::Paced ? pacer.take(wall.millisSinceStart()) : 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            } else {
                const auto frameStart = std::chrono::steady_clock::now();
                frame();
                if (gles && pacing == Pacing::Unpaced)
                    gles->finish();
                frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
                ++frames;
                draws += gpu ? gpu->drawCallsThisFrame() : 0;
            }
        }
        zokr::ZoDrawSwitch::drawsFrames = true;
        const double cpu = cpuSeconds() - cpuStart;
        const double mainCpu = threadCpuSeconds() - mainCpuStart;
        Run run;
        run.cores = cpu / ((wall.millisSinceStart() - start) / 1000.0);
        run.cpuMsPerFrame = frames ? cpu * 1000.0 / double(frames) : 0;
        run.mainCpuMsPerFrame = frames ? mainCpu * 1000.0 / double(frames) : 0;
        run.drawsPerFrame = frames ? double(draws) / double(frames) : 0;
        if (!frameMs.empty()) {
            std::sort(frameMs.begin(), frameMs.end());
            run.wallMsMedian = frameMs[frameMs.size() / 2];
            run.wallMsP95 = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 95 / 100)];
            run.wallMsWorst = frameMs.back();
        }
        return run;
    }

    void measure(const PlayStep& step)
    {
        const double window = coresUsed(step.ms, true).cores;
        const double headless = coresUsed(step.ms, false).cores;
        const Run unpaced = coresUsed(step.ms, true, Pacing::Unpaced);
        std::ofstream out(options_.shots / "measures.txt", std::ios::app);
        out << step.text << " top " << topName() << " window-cores " << window << " headless-cores " << headless
            << " rss-mb " << residentMegabytes() << " unpaced-cores " << unpaced.cores << " cpu-ms-per-frame "
            << unpaced.cpuMsPerFrame << " main-cpu-ms-per-frame " << unpaced.mainCpuMsPerFrame << " wall-ms-median "
            << unpaced.wallMsMedian << " wall-ms-p95 " << unpaced.wallMsP95 << " wall-ms-worst " << unpaced.wallMsWorst
            << " draws-per-frame " << unpaced.drawsPerFrame << " textures " << liveTextures() << " heap-mb "
            << heapMegabytes() << "\n";
    }

    static long liveTextures()
    {
        const auto* gles = dynamic_cast<const plat::GlesContext*>(zokr::Zo::context());
        return gles ? long(gles->liveTextures()) : -1;
    }

    static double cpuSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

    // What the program holds on the heap, beside the resident memory: freed memory that the
    // allocator keeps back counts in the one and not in the other.
    static long heapMegabytes()
    {
        const struct mallinfo2 heap = mallinfo2();
        return long((heap.uordblks + heap.hblkhd) >> 20);
    }

    static double threadCpuSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + now.tv_nsec / 1e9;
    }

    static long residentMegabytes()
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                return std::strtol(line.c_str() + 6, nullptr, 10) / 1024;
        return -1;
    }

    void stop(const std::string& why)
    {
        watch_.note(why);
        shot("stopped-at-line-" + std::to_string(watchLine()));
    }

    int watchLine() const { return watch_.problems().empty() ? 0 : watch_.problems().back().line; }

    bool onTop(const std::string& classes) const
    {
        const std::string top = topName();
        std::istringstream names(classes);
        for (std::string name; std::getline(names, name, '|');)
            if (name == top)
                return true;
        return false;
    }

    void framesFor(uint32_t ms)
    {
        const uint32_t start = clock_.millisSinceStart();
        do
            frame();
        while (clock_.millisSinceStart() - start < ms);
    }

    // The transfers in flight finish before the program's clock moves on: the play's clock runs
    // far ahead of the wall, and the client's waits for an answer would otherwise run out while
    // the loopback server has not yet been scheduled. A reply the stand-in holds back until the
    // program's time has moved on (a scenario's "hold") lets the clock go on once the stand-in
    // says it holds every transfer still in flight, and comes at the first frame whose time
    // reaches its end, on every run alike. A transfer that hangs lets the clock go on after a
    // while, so that the client's own timeout shows.
    void settleNetwork()
    {
        auto& http = plat::Http::client();
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(20);
        // Most replies come within a few milliseconds; only a longer wait asks the stand-in, at
        // once while it held one back at the frame before.
        auto nextAsk = holding_ ? start : start + std::chrono::milliseconds(20);
        holding_ = false;
        while (http.activeCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            if (standin_ && std::chrono::steady_clock::now() >= nextAsk) {
                if (size_t(standin_->heldReplies(int64_t(clock_.wallMillis()))) >= http.activeCount()) {
                    holding_ = true;
                    return;
                }
                nextAsk = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            http.pump();
        }
    }

    void deliver(const AppEvent& event, uint32_t afterMs = 0)
    {
        runtime_.at(clock_.millisSinceStart() + afterMs, event);
        while (!runtime_.finished())
            if (!tav::Main::pumpEvent())
                break;
    }

    // After a reply of the stand-in, once no other request is on its way (the stand-in's state may
    // already hold what that one changes), the player's holdings in the client's model must be
    // the stand-in's, both brought to the program's time. The client may credit what a reply says
    // only as it shows it (a draw's show, a result's count-up, an evolution's scene), so a
    // difference is a fault when it still stands at the next reply or at the end of the part; it
    // is told at the line it was first seen at.
    void checkHoldings(bool atEnd = false)
    {
        if (!standin_ || (atEnd ? unsettled_.empty() : standin_->replies() == checkedReplies_)
            || plat::Http::client().activeCount() > 0)
            return;
        checkedReplies_ = standin_->replies();
        const auto lines = holdingDifferences();
        if (lines.empty()) {
            unsettled_.clear();
            return;
        }
        if (unsettled_.empty() && !atEnd) {
            unsettled_ = lines;
            unsettledLine_ = line_;
            return;
        }
        watch_.setLine(unsettledLine_);
        for (const std::string& line : lines)
            watch_.note("the holdings differ after a reply: " + line);
        watch_.setLine(line_);
        unsettled_.clear();
    }

    // What the client's model holds other than the stand-in's record, one line per holding.
    std::vector<std::string> holdingDifferences()
    {
        const auto data = tav::UserDataWrapper::data;
        if (!data)
            return {};
        for (int i = 0; i < 10000 && tav::UserDataWrapper::wrapper.updateStamina(); ++i) {
        }
        tav::UserDataWrapper::wrapper.updateBoostTimes();
        nlohmann::json state;
        try {
            std::ifstream in(standin_->stateFile());
            state = nlohmann::json::parse(in);
        } catch (const std::exception& error) {
            watch_.note(std::string("the holdings: the stand-in's state cannot be read: ") + error.what());
            return {};
        }
        const tav::RuleDef* rule = tav::GameSetting::def ? tav::GameSetting::def->rule.get() : nullptr;
        const auto record = HoldingsCheck::standinRecord(state, data->uid, int64_t(clock_.wallMillis()),
                                                         rule ? rule->staminaChargeTime : 0);
        if (!record)
            return {};
        return HoldingsCheck::differences(HoldingsCheck::of(*data), HoldingsCheck::of(*record));
    }

    void checkStates()
    {
        std::set<const void*> seen;
        for (const auto& state : zokr::Zo::states()) {
            const tav::MessageDialog* dialog = dynamic_cast<const tav::MessageDialog*>(state.get());
            if (const auto* loading = dynamic_cast<const tav::LoadingDialog*>(state.get()))
                dialog = loading->messageDialog().get();
            if (!dialog || !isErrorKind(dialog->kind()))
                continue;
            seen.insert(dialog);
            if (!dialogs_.count(dialog))
                watch_.note("an error dialog: " + dialog->message());
        }
        dialogs_ = std::move(seen);
    }

    const ScriptPlayer::Options& options_;
    PlayWatch& watch_;
    plat::ManualClock& clock_;
    plat::ScriptedAppRuntime& runtime_;
    plat::ScriptedTextInput& keyboard_;
    std::set<const void*> dialogs_;
    const StandinLink* standin_;
    // Whether the stand-in held back every transfer in flight at the last frame.
    bool holding_ = false;
    uint64_t checkedReplies_ = 0;
    std::vector<std::string> unsettled_;
    int unsettledLine_ = 0;
    std::vector<std::pair<int, std::filesystem::path>> shots_;
    int line_ = 0;
};

std::filesystem::path problemsFile(const ScriptPlayer::Options& options)
{
    return options.shots / "problems.txt";
}

} // namespace

double ScriptPlayer::startOfPlay(double wallMillis)
{
    constexpr int64_t DAY_MS = 24LL * 3600 * 1000;
    const int64_t now = int64_t(wallMillis);
    const int64_t day = now / DAY_MS - (now % DAY_MS < 0 ? 1 : 0);
    int64_t start = day * DAY_MS + int64_t(START_HOUR_UTC) * 3600 * 1000;
    if (start < now)
        start += DAY_MS;
    return double(start);
}

int ScriptPlayer::run(const Options& options)
{
    const PlayScript script = PlayScript::load(options.script.string());
    if (options.part >= script.parts.size())
        throw PlayScriptError(options.script.string() + " has " + std::to_string(script.parts.size()) + " parts");
    std::filesystem::create_directories(options.shots);
    if (options.part == 0)
        std::filesystem::remove(problemsFile(options));

    PlayWatch watch;
    std::ofstream log(options.shots / "client.log", options.part == 0 ? std::ios::trunc : std::ios::app);
    log << "---- part " << options.part + 1 << " of " << options.script.string() << "\n";
    zokr::ZoLogger::setDebugLogSink([&](const std::string& line) {
        log << line << '\n';
        watch.logLine(line);
    });
    plat::TextWatch::drawn = [&](const std::string& text) { watch.textDrawn(text); };

    // The canvas is drawn on a hidden window's context; its clock and events are the script's.
    plat::SdlAppRuntime::Options window;
    window.headless = true;
    window.signalsQuit = false;
    plat::SdlAppRuntime offscreen(window);
    const plat::SystemClock wall;
    // Against a stand-in the program's clock goes on from where the stand-in's stands, which an
    // earlier part of the play may have moved on by days.
    std::optional<StandinLink> standin;
    double startWall = ScriptPlayer::startOfPlay(wall.wallMillis());
    if (!options.standin.empty() && !options.standinState.empty()) {
        standin.emplace(options.standin, options.standinState);
        startWall = double(standin->tellTime(int64_t(startWall)));
    }
    plat::ManualClock clock(0, startWall, wall.utcOffsetMillisAt(wall.wallMillis()));
    if (standin)
        plat::Http::install(standin->wrap(plat::Http::shared(), [&clock] { return int64_t(clock.wallMillis()); }));
    plat::ScriptedAppRuntime runtime(clock, offscreen.gpu(),
                                     {tav::Main::FIXED_WIDTH, tav::Main::FIXED_HEIGHT, tav::Main::FIXED_WIDTH,
                                      tav::Main::FIXED_HEIGHT});
    runtime.device() = offscreen.device();
    if (!script.language.empty()) {
        runtime.device().languages = {script.language};
        runtime.device().language = plat::DeviceFacts::primaryLanguage(script.language);
    }
    if (!script.edition.empty())
        plat::Config::instance().set(tav::Main::CONFIG_EDITION, script.edition);
    if (script.store == "fake")
        plat::Config::instance().set(plat::DesktopFakeStore::CONFIG_ENABLED, true);
    auto keyboard = std::make_shared<plat::ScriptedTextInput>();
    runtime.setTextInput(keyboard);

    // The same taps on the same clock deal the same cards and fight the same battles on every run:
    // a play that wins by a narrow margin wins every time or never.
    const uint64_t seed = PLAY_SEED + options.part;
    zokr::ZoMath::seedRandom(seed);
    tav::UserDataWrapper::wrapper.seedRandom(uint32_t(seed));
    tav::BattleGameState::seedUnseededBattles(seed);
    tav::Main::start(runtime);
    Session session(options, watch, clock, runtime, *keyboard, standin ? &*standin : nullptr);
    session.frame();
    const auto& steps = script.parts[options.part];
    const bool finished = session.play(steps);
    // What the last steps started shows before the part ends.
    if (finished)
        for (int i = 0; i < 30; ++i)
            session.frame();
    session.settleHoldings();
    session.checkShotsKept();
    plat::TextWatch::drawn = nullptr;
    zokr::ZoLogger::setDebugLogSink(nullptr);

    std::ofstream problems(problemsFile(options), std::ios::app);
    for (const auto& problem : watch.problems()) {
        problems << options.script.filename().string() << ":" << problem.line << ": " << problem.what << "\n";
        std::cerr << "play: " << options.script.filename().string() << ":" << problem.line << ": " << problem.what << "\n";
    }
    problems.close();
    const bool more = options.part + 1 < script.parts.size();
    std::cerr << "play: part " << options.part + 1 << " of " << script.parts.size() << " "
              << (finished ? "played through" : "stopped") << " with " << watch.problems().size() << " problem(s); top "
              << session.topName() << "\n";
    if (finished && more)
        return RESTART;
    return std::filesystem::file_size(problemsFile(options)) == 0 ? 0 : 1;
}

} // namespace play
