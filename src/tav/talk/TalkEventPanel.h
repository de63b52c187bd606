// The talk player of the stand-alone talk screen: a talk of the settings file by its id, with the
// talk's own left and right speakers waiting just beyond the screen edges for the script to bring
// them in.
#pragma once

#include "tav/talk/TalkPanel.h"

namespace tav {

class TalkEventPanel : public TalkPanel {
public:
    static constexpr int32_t START_DELAY_MS = 200;

    explicit TalkEventPanel(int32_t talkId);

    // Builds the scene and starts the talk 200 ms later; callback once it has ended or was skipped.
    void startDemo(Callback callback);
};

} // namespace tav
