// Click arbitration: of the sprites under the pointer when it went down, exactly one receives the
// press; the control runs its drag and ends every press as a release or a cancel.
#pragma once

#include "zokr/ZoPoint.h"
#include "zokr/input/ZoInputDevices.h"

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zokr {

class ZoExtendedSprite;
class ZoGroup;

class ZoMouseControl {
public:
    static constexpr int ASCENDING = -1;
    static constexpr int DESCENDING = 1;

    // The sign of every comparison of the candidate sort: ASCENDING lets the best candidate win.
    static inline int sortOrder = ASCENDING;
    // Candidates of the current press.
    static inline std::vector<std::shared_ptr<ZoExtendedSprite>> clickStack;
    static inline std::shared_ptr<ZoExtendedSprite> clickTarget;
    static inline bool hasClickTarget = false;
    // The pointer's world position when the target was chosen; none before the first choice.
    static inline std::optional<ZoPoint> clickCoords;
    static inline bool dragging = false;
    static inline std::shared_ptr<ZoExtendedSprite> dragTarget;
    static inline bool releaseSkipped = false;
    // The clipping group whose members are updating; a press outside it registers nothing.
    static inline const ZoGroup* mouseZone = nullptr;
    static inline bool clickDisabled = false;
    // The pointer's movement in screen units since the last frame.
    static inline int32_t speedX = 0;
    static inline int32_t speedY = 0;
    // The pointer's world position in the last frame in which it was pressed.
    static inline int32_t pressedX = 0;
    static inline int32_t pressedY = 0;

    // The frame's arbitration; the engine calls it right after the pointer's advance.
    static void update();
    static void addToStack(const std::shared_ptr<ZoExtendedSprite>& sprite, bool forceStack);
    // Ends the current press at once; the target's release handler runs unless it is disposed.
    static void releaseMouse(bool cancel);
    // Hands the current press to another sprite and drags it; the old target gets a cancel.
    static void forceStartDrag(const std::shared_ptr<ZoExtendedSprite>& sprite);
    // The release of the current press counts as a cancel.
    static void skipRelease() { releaseSkipped = true; }
    static bool isReleaseSkipped() { return releaseSkipped; }
    static const std::optional<ZoPoint>& getMousePressedPoint() { return clickCoords; }
    // Held beyond its first frame with no target: true once per press (the pointer is reset to up
    // through a sequenced callback).
    static bool isBlankPressed();
    // Forgets the target and the candidates without calling any handler.
    static void clearClickTarget();
    // Ends everything with cancels.
    static void dispose();

    // The seat through which the frame drives the control.
    static std::shared_ptr<ZoClickArbiter> arbiter();
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    static void chooseTarget();
    static void startDrag(const std::shared_ptr<ZoExtendedSprite>& sprite);
    // Below 0 when a sorts before b; the last candidate wins.
    static int compare(const ZoExtendedSprite& a, const ZoExtendedSprite& b);

    static inline int32_t previousScreenX_ = 0;
    static inline int32_t previousScreenY_ = 0;
};

} // namespace zokr
