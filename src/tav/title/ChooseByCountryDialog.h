// The country and language chooser of a first publisher start: the player ticks one of the
// offered locales, OK loads its settings and switches the game to it, a confirmation in the chosen
// language follows (and the policies for a switch to Korean), and the chosen code is handed back
// once the chooser has closed. There is no way out without a choice; the back key does nothing.
#pragma once

#include "tav/title/AccountDialog.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace tav {

class ChooseCountryListGroup;
class LoadingDialog;
class PictureButton;

class ChooseByCountryDialog : public AccountDialog {
public:
    static constexpr double WIDTH = 520;
    static constexpr double HEIGHT = 490;
    // A std::function<void(int)>, answered 0 once both policies are agreed.
    static constexpr const char* TERMS_DIALOG = "TermsDialog";
    static constexpr std::array<const char*, 1> SEATS{TERMS_DIALOG};
    static constexpr int FONT_WAIT_MS = 500;
    // The wait for the Korean font ends after this many tries; the confirmation then comes in the
    // font there is.
    static constexpr int FONT_WAITS = 10;

    explicit ChooseByCountryDialog(std::function<void(const std::string&)> callback);

    void create() override;
    void dispose() override;

    void setlocaleID(const std::string& code) { checkedCountry_ = code; }
    const std::string& checkedCountry() const { return checkedCountry_; }
    const std::shared_ptr<ChooseCountryListGroup>& listGroup() const { return listGroup_; }
    const std::shared_ptr<PictureButton>& okButton() const { return okButton_; }
    bool isBusy() const;

private:
    void pressOk();
    void selectedCountry(int tries);
    void confirmed();

    std::function<void(const std::string&)> callback_;
    std::string checkedCountry_;
    // The locale in force when the chooser opened: whether a choice switches to Korean, and so
    // needs the policies, is judged against it, not against a switch the player cancelled.
    std::string openedLocale_;
    std::shared_ptr<ChooseCountryListGroup> listGroup_;
    std::shared_ptr<PictureButton> okButton_;
    std::shared_ptr<LoadingDialog> busy_;
};

} // namespace tav
