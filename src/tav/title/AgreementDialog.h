// The service agreement of a new player: the terms in brief, a button that opens the full terms in
// a web view above it, and agree and disagree. Only agreeing calls back (with 0); disagreeing
// closes it and the first run ends there.
#pragma once

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tav {

class PictureButton;
class UiLoads;

class AgreementDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "AgreementDialog";
    static constexpr const char* TERMS_PAGE = "rsrc/html/purchase.html";
    using Callback = std::function<void(int)>;

    explicit AgreementDialog(Callback callback);
    // Opens the dialog over the screen once its pictures are in.
    static std::shared_ptr<AgreementDialog> show(Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<PictureButton>& agreeButton() const { return agree_; }
    const std::shared_ptr<PictureButton>& disagreeButton() const { return disagree_; }
    const std::shared_ptr<PictureButton>& termsButton() const { return terms_; }
    // The address the terms button opens: the packaged page at home, the settings' link elsewhere.
    static std::string termsAddress();

private:

    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<PictureButton> agree_;
    std::shared_ptr<PictureButton> disagree_;
    std::shared_ptr<PictureButton> terms_;
};

} // namespace tav
