// The title's default ports onto the kit's dialogs.
#include "support/UiRig.h"

#include "tav/title/TitleRegistry.h"
#include "tav/ui/LoadingDialog.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

// The count is taken relative to the states already open, so the screen itself doesn't matter.
// Opening twice must add one state, and the second close, with no overlay left, must not remove
// the screen below.
TEST(TitleRegistry, TheLoadingPortsOpenOneBusyOverlayAndCloseIt)
{
    strelltest::UiRig rig;
    rig.startScreen();
    const auto ports = tav::TitleRegistry::defaultPorts();
    const size_t below = zokr::Zo::states().size();
    ports.openLoading();
    ports.openLoading();
    ASSERT_EQ(zokr::Zo::states().size(), below + 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<tav::LoadingDialog>(zokr::Zo::states().back()));
    ports.closeLoading();
    EXPECT_EQ(zokr::Zo::states().size(), below);
    ports.closeLoading();
    EXPECT_EQ(zokr::Zo::states().size(), below);
}
