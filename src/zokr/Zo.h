// The engine root: the frame driver and the static facade through which everything reaches the
// clocks, the canvas, the state stack, the callback queues, input locks, suspension, focus, the
// front group, the drawing layers and the error reports.
#pragma once

#include "zokr/ZoLockKey.h"
#include "zokr/ZoLogger.h"
#include "zokr/render/ZoColor.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

// The engine root names these only by reference; the screens that draw, capture or feed events
// include them where they do.
namespace plat {
struct AppEvent;
class AppRuntime;
class Bitmap;
class GpuContext;
struct GpuProgram;
class SoundClip;
}

namespace zokr {

class ZoCamera;
class ZoCollisionGroup;
class ZoEntity;
class ZoGroup;
class ZoMusic;
class ZoSound;
class ZoState;
class ZoPointerDevice;
class ZoKeyDevice;
class ZoClickArbiter;
class ZoLostContextHandler;

// How the application starts the engine.
struct ZoOptions {
    std::function<std::shared_ptr<ZoState>()> initialState;
    // 0 takes the stage's size.
    unsigned width = 0;
    unsigned height = 0;
    double zoom = 1;
    unsigned framerate = 60;
    bool fixedTimestep = false;
    // From the application descriptor.
    std::string applicationVersion;
    std::string applicationVersLabel;
    std::string appID;
    // The root's create hook, run by every start (also the restart after a lost context).
    std::function<void()> create;
};

class Zo {
public:
    static constexpr const char* LIBRARY_NAME = "Zoka";
    static constexpr const char* LIBRARY_VERSION = "0.9.3";

    static constexpr int32_t PLATFORM_UNKNOWN = -1;
    static constexpr int32_t PLATFORM_IOS = 0;
    static constexpr int32_t PLATFORM_ANDROID = 1;
    static constexpr int32_t PLATFORM_WINDOWS = 2;
    static constexpr int32_t PLATFORM_OTHER = 3;

    static constexpr int32_t DRAWINGLAYER_BACK = 0;
    static constexpr int32_t DRAWINGLAYER_FORE = 1;

    static constexpr int32_t DISPLAY_LIST_RENDER_NONE = -1;
    static constexpr int32_t DISPLAY_LIST_RENDER_DEFAULT = 0;
    static constexpr int32_t DISPLAY_LIST_RENDER_FORE = 1;

    // A lock nobody removes stops holding after this long.
    static constexpr uint32_t INPUT_LOCK_LIMIT_MS = 20000;
    // The sequenced queue stops for the frame once it has used this much.
    static constexpr uint32_t SEQUENCE_BUDGET_MS = 20;
    // Error objects reported per run; plain texts are always reported.
    static constexpr uint32_t MAX_ERROR_REPORTS = 3;
    // Reports that agree in this many leading characters are sent once per run.
    static constexpr size_t REPORT_DEDUPE_CHARS = 100;

    using StateMaker = std::function<std::shared_ptr<ZoState>()>;

    using Options = ZoOptions;

    // ---- lifetime and the frame ----

    // Construction, stage set-up and the first GPU context. Fails on zoom 0 or less, frame rates
    // above 60 and a runtime without a GPU context.
    static void start(plat::AppRuntime& runtime, Options options);
    // Takes one event from the runtime and handles it; false once the runtime answers Quit.
    static bool pumpEvent();
    // The main loop: events until Quit.
    static void run();
    static void handleEvent(const plat::AppEvent& event);
    // One frame as the runtime's Frame event runs it.
    static void frame();
    static void update();
    static void draw();
    static bool isStarted() { return runtime_ != nullptr; }
    static plat::AppRuntime* runtime() { return runtime_; }
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // ---- clocks ----

    static inline uint32_t now = 0;
    static inline uint32_t realTime = 0;
    static inline uint32_t then = 0;
    static inline double dt = 0;
    static inline uint32_t frames = 0;
    static inline uint32_t frameStart = 0;
    static inline uint32_t fps = 0;
    static inline bool fixedTimestep = false;
    static inline double timeScale = 1;
    static inline unsigned requestedFramerate = 60;
    static inline unsigned unfocusedFramerate = 1;
    // The platform's millisecond timer now (not the frame's start).
    static uint32_t timer();
    static void updateFramerate(unsigned rate);

    // ---- canvas, platform, device ----

    static inline unsigned width = 0;
    static inline unsigned height = 0;
    static inline int32_t offsetX = 0;
    static inline int32_t offsetY = 0;
    static inline unsigned viewWidth = 0;
    static inline unsigned viewHeight = 0;
    // The clear colour of every frame.
    static inline ZoColor background{0, 0, 0, 0};
    static inline int32_t platform = PLATFORM_UNKNOWN;
    static inline bool mobile = false;
    static inline std::string applicationVersion;
    static inline std::string applicationVersLabel;
    static inline std::string appID;
    static inline std::string osVersion;
    static inline std::string buildModel;
    static inline bool onFocus = true;
    static inline bool initialized = false;
    static inline std::string renderMode;
    // Defined beside the engine, so that this header needs no GPU types.
    static plat::GpuProgram shader;
    static inline int32_t currentDrawingLayer = DRAWINGLAYER_BACK;
    static inline int32_t defaultDrawingLayer = DRAWINGLAYER_FORE;
    static inline int32_t displayListRenderMode = DISPLAY_LIST_RENDER_DEFAULT;
    static inline double musicVolume = 1;
    static inline double soundVolume = 1;
    static inline bool musicMuted = false;
    static inline bool soundMuted = false;

    static double zoom() { return zoom_; }
    // Refuses 0 or less; rounds up to a whole number.
    static void setZoom(double value);
    static plat::GpuContext* context() { return context_; }
    static const std::string& mode() { return renderMode; }

    static bool isIOSPlatform() { return platform == PLATFORM_IOS; }
    static bool isAndroidPlatform() { return platform == PLATFORM_ANDROID; }
    static bool isMobilePlatform() { return isIOSPlatform() || isAndroidPlatform(); }
    static double getHoverMargin() { return isMobilePlatform() ? 26 : 4; }
    static double getLeaveMargin() { return isMobilePlatform() ? 100 : 40; }
    static double getDragMargin() { return isMobilePlatform() ? 30 : 15; }
    static const std::string& getApplicationVersion() { return applicationVersion; }
    static std::string getAppID() { return orUnknown(appID); }
    static std::string getOSVersion() { return orUnknown(osVersion); }
    static std::string getBuildModel() { return orUnknown(buildModel); }
    static bool needsHandleLostContext() { return !isIOSPlatform(); }
    static void registerLostContextHandler(ZoLostContextHandler* handler);
    static void unregisterLostContextHandler(ZoLostContextHandler* handler);
    static size_t lostContextHandlerCount() { return lostContextHandlers_.size(); }
    // From the runtime's version text (its first three letters) and the OS name.
    static int32_t platformFor(const std::string& runtimeVersion, const std::string& osName);
    static double getScreenZoom(double w, double h);
    static int getScreenWidth();
    static int getScreenHeight();
    static bool isScreenLandscape();
    static int getCanvasOffsetX();
    static int getCanvasOffsetY();

    // ---- locale ----

    static std::string getLocale() { return locale_.empty() ? "ja" : locale_; }
    static void setLocale(const std::string& locale);
    // The locale the program starts in before any settings are read: the edition of the build
    // picks it, and the settings it then loads decide the rest.
    static void setStartLocale(const std::string& locale) { locale_ = locale; }
    static bool isLocaleTovanel() { return getLocale() != "ja"; }
    static constexpr int RULEFLAG_SELECT_COUNTRY = 5;
    static constexpr int RULEFLAG_MULTI_LANGUAGE = 8;

    // ---- reports, logging, analytics ----

    static void traceLog(const std::exception& error, const std::string& message = "");
    static void traceLog(const std::string& text, const std::string& message = "");
    static ZoLogger& logger() { return logger_; }
    static uint32_t errorReportCount() { return errorReports_; }
    static void sendGoogleAnalyticsScreenView(const std::string& name);
    static void sendGoogleAnalyticsTracking(const std::string& page, const std::string& title = "");
    static void sendGoogleAnalyticsPurchaseItem(
        const std::string& itemCode, double price, const std::string& title = "");

    // ---- states ----

    static std::shared_ptr<ZoState> pushState(std::shared_ptr<ZoState> state);
    static void popState(bool noDispose = false);
    static void switchState(std::shared_ptr<ZoState> state, bool immediate = false);
    static void clearState();
    static bool hasDialog() { return states_.size() > 1; }
    // The top state; fails on an empty stack.
    static std::shared_ptr<ZoState> state();
    static const std::vector<std::shared_ptr<ZoState>>& states() { return states_; }
    static const std::vector<std::shared_ptr<ZoState>>& destroyedStates() { return destroyedStates_; }
    // The topmost existing state of class T (any existing state for ZoState); none when there is none.
    // Everything it touches depends on T, so the state class is complete where it is asked.
    template <class T> static std::shared_ptr<T> getStateDesignationClass()
    {
        for (auto it = states_.rbegin(); it != states_.rend(); ++it) {
            if (auto match = std::dynamic_pointer_cast<T>(*it); match && match->exists)
                return match;
        }
        return nullptr;
    }
    static bool hasPendingSwitch() { return bool(pendingState_); }
    static std::shared_ptr<ZoGroup> getFrontGroup();
    // Made when the GPU context first exists.
    static ZoCamera* camera() { return camera_.get(); }
    static std::shared_ptr<ZoGroup> sounds();
    // An engine sound or music entity, playing at once and kept in sounds() until it ends.
    static std::shared_ptr<ZoSound> sound(std::shared_ptr<plat::SoundClip> soundFile, double volume = 1,
                                          bool loop = false, double start = 0);
    static std::shared_ptr<ZoMusic> music(std::shared_ptr<plat::SoundClip> soundFile, double volume = 1,
                                          bool loop = true, double start = 0);

    // ---- collision ----

    using CollisionCallback = std::function<void(ZoEntity& source, ZoEntity& target)>;
    // Through the given collision group, reset first, or a new one: a pair test when a tilemap
    // takes part, else a 10 x 10 grid over the view. Sources and targets are entities, groups or clouds.
    static bool overlap(const std::shared_ptr<ZoEntity>& source, const std::shared_ptr<ZoEntity>& target,
                        CollisionCallback callback = {}, std::shared_ptr<ZoCollisionGroup> collision = {});
    // The same, pushing solid entities apart.
    static bool collide(const std::shared_ptr<ZoEntity>& source, const std::shared_ptr<ZoEntity>& target,
                        CollisionCallback callback = {}, std::shared_ptr<ZoCollisionGroup> collision = {});

    // ---- callbacks, locks, suspension, focus ----

    static void scheduleCallback(int32_t ms, std::function<void()> fn);
    static void scheduleCallbackRealTime(int32_t ms, std::function<void()> fn);
    static void sequenceCallback(std::function<void()> fn);
    static bool hasSequencedCallback() { return !sequenced_.empty(); }
    static size_t scheduledCount() { return scheduled_.size(); }
    static void lockInput(const ZoLockKey& key);
    static void unlockInput(const ZoLockKey& key);
    static void unlockInputAll();
    static bool isMouseDownDisabled();
    static void setMouseDownDisabled(bool on);
    static void suspend(bool on);
    static bool isSuspended() { return suspendStart_.has_value(); }
    static uint32_t suspendedAccum() { return suspendedAccum_; }
    static inline std::function<void(int32_t)> focusGainedCallback;
    static void focusLost();
    static void focusGained();

    // ---- input ----

    static void installInput(std::shared_ptr<ZoPointerDevice> pointer, std::shared_ptr<ZoKeyDevice> keyboard,
        std::shared_ptr<ZoClickArbiter> arbiter);
    static ZoPointerDevice* mouse() { return mouse_.get(); }
    static ZoKeyDevice* keys() { return keys_.get(); }
    static ZoClickArbiter* clickArbiter() { return arbiter_.get(); }
    static void setClickDisabled(bool disabled);
    static void setMouseZone(const ZoGroup* zone);
    // Keys and pointer stamps cleared (pushes, pops, focus loss).
    static void releaseInput();

    // ---- screen capture ----

    // A whole frame rendered and read back; at a zoom other than 1 scaled to the view size.
    static plat::Bitmap drawToBitmapData(bool transparent = true);

private:
    struct Scheduled {
        int32_t count;
        std::function<void()> fn;
    };
    struct Lock {
        ZoLockKey key;
        uint32_t time;
    };

    static std::string orUnknown(const std::string& value) { return value.empty() ? "UNKOWN" : value; }
    static void attachToStage();
    static void onContextCreated();
    static void initialize();
    static void runFrameSteps();
    static void drawScene();
    static void present();
    static void drawStates();
    static void updateStates();
    static void scheduledPass(int32_t step);
    static void sequencedPass();
    static void drainDisposal();
    static void runPendingSwitch();
    static void performSwitch(const std::shared_ptr<ZoState>& state);
    static void onHardwareBackKey();
    static void onSwipe(int dx, int dy);
    static bool onStack(const ZoState* state);
    static void resetPointer();
    static void finishTrace(std::string text, const std::string& message, bool send);
    static std::shared_ptr<ZoCollisionGroup> collisionGroup(const std::shared_ptr<ZoEntity>& source,
                                                            const std::shared_ptr<ZoEntity>& target,
                                                            CollisionCallback callback,
                                                            std::shared_ptr<ZoCollisionGroup> collision);
    static bool ensureTracker();

    static inline plat::AppRuntime* runtime_ = nullptr;
    static inline plat::GpuContext* context_ = nullptr;
    static inline Options options_;
    static inline double zoom_ = 1;
    static inline std::string locale_;
    static inline ZoLogger logger_;
    static inline uint32_t errorReports_ = 0;
    static inline std::unordered_set<std::string> reportedPrefixes_;
    static inline bool listening_ = false;
    static inline bool trackerReady_ = false;

    static inline std::vector<std::shared_ptr<ZoState>> states_;
    static inline std::vector<std::shared_ptr<ZoState>> destroyedStates_;
    static inline std::vector<std::shared_ptr<ZoState>> updateOrder_;
    static inline std::vector<std::shared_ptr<ZoState>> drawOrder_;
    static inline std::shared_ptr<ZoState> pendingState_;
    static inline std::shared_ptr<ZoGroup> frontGroup_;
    static inline std::shared_ptr<ZoGroup> sounds_;
    static inline std::shared_ptr<ZoCamera> camera_;

    static inline std::vector<Scheduled> scheduled_;
    static inline std::vector<Scheduled> scheduledPass_;
    static inline uint32_t scheduledGeneration_ = 0;
    static inline std::deque<std::function<void()>> sequenced_;
    static inline std::vector<Lock> locks_;
    static inline bool mouseDownDisabled_ = false;
    // The timer value at which the current suspension began; none while running.
    static inline std::optional<uint32_t> suspendStart_;
    static inline uint32_t suspendedAccum_ = 0;
    static inline bool lostFocusSuspended_ = false;
    static inline uint32_t focusLostTime_ = 0;

    static inline std::shared_ptr<ZoPointerDevice> mouse_;
    static inline std::shared_ptr<ZoKeyDevice> keys_;
    static inline std::shared_ptr<ZoClickArbiter> arbiter_;
    static inline double stageX_ = 0;
    static inline double stageY_ = 0;

    static inline std::vector<ZoLostContextHandler*> lostContextHandlers_;
};

} // namespace zokr
