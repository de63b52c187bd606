// The render stage with the program's own loaders over the packaged files: the sample game's
// settings and texts, the generated placeholder pictures, skeletons and robo art, as the program
// draws them; a logged-in player with balances and tickets. start() once the fixture is ready.
#pragma once

#include "support/ProcessScope.h"
#include "support/RenderStage.h"

#include "platform/bitmap/Bitmap.h"

#include <memory>

namespace tav {
struct UserData;
}

namespace strelltest {

// Made before the stage, so that the stage starts in a fresh process's services.
struct FreshServices {
    ProcessScope scope;
};

struct PackagedRenderRig : FreshServices, RenderStage {
    PackagedRenderRig();
    // Leaves the services as a fresh process has them while the stage's context still lives.
    ~PackagedRenderRig() { scope.leave(); }
    void start();
    // The player the rig logs in: rank 5, 12,345 coins, 3,000 metal (10 of it paid), 2, 5 and 1
    // tickets.
    static std::shared_ptr<tav::UserData> player();
    // The state once loaded, switched to (a screen) or pushed (a dialog), past its entry; the frame
    // as drawn then.
    plat::Bitmap shows(const std::shared_ptr<zokr::ZoState>& state, bool screen, uint32_t settleMs = 1200);
    plat::Bitmap frame() const;
};

} // namespace strelltest
