// A talk of the settings file played as a screen of its own (the opening story, the talks after
// campaign stages); the caller's callback runs 200 ms after the talk has ended, and switches on.
#pragma once

#include "tav/data/arguments/TalkEventArguments.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class TalkEventPanel;

class TalkEventState : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "TalkEventState";
    static constexpr int32_t END_DELAY_MS = 200;

    explicit TalkEventState(const TalkEventArguments& arguments);
    ~TalkEventState() override;

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<TalkEventPanel>& panel() const { return talkEventPanel; }
    int32_t talkId() const { return talkId_; }

private:
    void ended();

    std::shared_ptr<TalkEventPanel> talkEventPanel;
    std::function<void()> callback;
    int32_t talkId_;
    // The layer new models took before this screen; given back once the talk is over.
    int32_t previousLayer_;
    bool layerRestored_ = false;
};

} // namespace tav
