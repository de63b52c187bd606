// The consent to the publisher's two policies on the Korean locale: two panels side by side, each
// with its policy in a scrolling text area, a check box and an agree button. Once both hold it
// closes and answers 0; there is no way to refuse, and the back key does nothing.
#pragma once

#include "zokr/ZoState.h"

#include <functional>
#include <memory>
#include <string>

namespace tav {

class CheckBoxAdvance;
class MessageDialogBodyTextGroup;
class TextButton;
class UiLoads;

class TermsDialog : public zokr::ZoState {
public:
    static constexpr double PANEL_WIDTH = 560;
    static constexpr double PANEL_HEIGHT = 588;
    static constexpr double GAP = 5;
    static constexpr int CLOSE_DELAY_MS = 250;

    // Sets the locale to Korean with the shared UI resources for it, as the policies are Korean.
    // Policy 2 stands on the left, policy 1 on the right.
    explicit TermsDialog(std::function<void(int)> callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    bool isAgreement1() const { return agreement_[0]; }
    bool isAgreement2() const { return agreement_[1]; }
    const std::shared_ptr<CheckBoxAdvance>& checkButton(int panel) const { return checkButtons_[panel]; }
    const std::shared_ptr<TextButton>& agreeButton(int panel) const { return agreeButtons_[panel]; }

private:
    void setAgreement(int panel, bool agreed);
    void checkAgreement();

    std::function<void(int)> callback_;
    std::string message_[2];
    std::string title_[2];
    bool agreement_[2] = {false, false};
    // One close may be pending; a new pair of ticks while it waits does not add another.
    bool closing_ = false;
    bool answered_ = false;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<MessageDialogBodyTextGroup> listGroups_[2];
    std::shared_ptr<CheckBoxAdvance> checkButtons_[2];
    std::shared_ptr<TextButton> agreeButtons_[2];
};

} // namespace tav
