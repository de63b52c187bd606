// Every process-wide service of the client as a fresh process has it. The first rig alive resets
// them all and the last one to go resets them again: a test starts clean and leaves nothing behind,
// and a rig built inside another keeps what the outer one installed. The services are those that
// declared a plat::ProcessReset beside their state.
#pragma once

#include <string>
#include <vector>

namespace strelltest {

class ProcessScope {
public:
    ProcessScope();
    // A rig leaves in its destructor's body, while what the services point to still lives; the
    // scope's own destruction then does nothing.
    ~ProcessScope() { leave(); }
    void leave();
    ProcessScope(const ProcessScope&) = delete;
    ProcessScope& operator=(const ProcessScope&) = delete;

    // The one reset of every facade of every layer.
    static void resetAll();
    // The headers of the resets resetAll runs, below src/, in the order it runs them.
    static std::vector<std::string> resetPaths();

private:
    static inline int depth_ = 0;
    bool inside_ = true;
};

} // namespace strelltest
