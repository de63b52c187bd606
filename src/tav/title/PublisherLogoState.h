// The publisher's splash of the publisher edition, run by the shell as a member of its first
// screen: it shows the publisher's logo, waits (a bounded number of times) for the Korean
// embedded font on Android, obtains the two policy consents at a first Korean start before the
// device id is written to the device, and then calls back once.
#pragma once

#include "zokr/ZoState.h"

#include <array>
#include <functional>
#include <memory>

namespace zokr {
class ZoSprite;
}

namespace tav {

class LoadingDialog;

class PublisherLogoState : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "PublisherLogoState";
    // A std::function<void(int)>, answered 0 once both policies are agreed.
    static constexpr const char* TERMS_DIALOG = "TermsDialog";
    static constexpr std::array<const char*, 1> SEATS{TERMS_DIALOG};
    static constexpr int CHECK_DELAY_MS = 1000;
    static constexpr int FONT_CHECKS = 5;
    // The consent path waits for the Korean texts and font this many times, then goes on with
    // what is there: the policies are shown whatever their texts.
    static constexpr int POLICY_WAITS = 10;
    static constexpr int SAVE_DELAY_MS = 1700;
    static constexpr const char* KOREAN_FONT = "gulim";
    static constexpr const char* KOREAN_GOTHIC = "__gulim";

    explicit PublisherLogoState(std::function<void()> callback = {});

    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    // Started by the shell itself, once storage and the shared UI resources are ready.
    void create() override;
    void dispose() override;

    int loadingCount() const { return loadingCount_; }
    bool isBusy() const;
    bool isDone() const { return done_; }
    const std::shared_ptr<zokr::ZoSprite>& logo() const { return logo_; }

    // Looks for the Korean font among the fonts the application registered (Android only) and
    // makes it the shared gothic font; whether the font counts as ready.
    static bool searchFont();

private:
    void checkFont();
    void showPolicyDialog();
    void openBusy();
    void finish();

    std::function<void()> callback_;
    std::shared_ptr<zokr::ZoSprite> logo_;
    std::shared_ptr<LoadingDialog> busy_;
    int loadingCount_ = 0;
    int policyWaits_ = 0;
    bool done_ = false;
};

} // namespace tav
