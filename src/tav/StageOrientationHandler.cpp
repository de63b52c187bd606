/*
 * Setup only raises a flag; the turn check keeps no state and lets Unknown through.
 */
#include "tav/StageOrientationHandler.h"

namespace tav {

void StageOrientationHandler::setup()
{
    setupDone = true;
}

bool StageOrientationHandler::allowsOrientationChange(Orientation after)
{
    return after != Orientation::Default && after != Orientation::UpsideDown;
}

} // namespace tav
