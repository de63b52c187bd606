#include "tav/talk/TalkEventState.h"

#include "tav/talk/TalkEventPanel.h"

#include "tav/ui/ButtonBase.h"
#include "zokr/Zo.h"

namespace tav {

using zokr::Zo;

TalkEventState::TalkEventState(const TalkEventArguments& arguments)
    : callback(arguments.then)
    , talkId_(arguments.talkId)
    , previousLayer_(Zo::defaultDrawingLayer)
{
    // Everything the talk builds lies under its skeletal emotion effects, and the over-curtain,
    // in the fore layer, covers it.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    talkEventPanel = std::make_shared<TalkEventPanel>(arguments.talkId);
}

TalkEventState::~TalkEventState() = default;

bool TalkEventState::isLoaded() const { return talkEventPanel->isLoaded() && ZoState::isLoaded(); }

void TalkEventState::create()
{
    add(talkEventPanel);
    talkEventPanel->startDemo(guard([this] { Zo::scheduleCallback(END_DELAY_MS, guard([this] { ended(); })); }));
    setHardwareBackKeyButton(talkEventPanel->getSkipButton());
}

void TalkEventState::ended()
{
    // The next screen is built in the callback: it takes the layer that was in force before.
    if (!layerRestored_) {
        layerRestored_ = true;
        Zo::defaultDrawingLayer = previousLayer_;
    }
    if (auto done = std::move(callback))
        done();
}

void TalkEventState::dispose()
{
    if (!layerRestored_) {
        layerRestored_ = true;
        Zo::defaultDrawingLayer = previousLayer_;
    }
    ZoState::dispose();
}

} // namespace tav
