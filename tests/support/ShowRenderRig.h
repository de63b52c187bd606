// The show rig's settings and fakes on the render stage; start() once the pictures are set up.
#pragma once

#include "support/RenderStage.h"
#include "support/ShowRig.h"

namespace strelltest {

struct ShowRenderRig : RenderStage {
    ShowRig show;
};

} // namespace strelltest
