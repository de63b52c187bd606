#include "tav/ui/UiRegistry.h"

#include "tav/ui/PictureButton.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/WebViewDialog.h"

#include "tav/data/arguments/WebViewArguments.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

namespace {

// A packaged page by its path, anything else as it stands, which the dialog refuses unless it is an
// address of the game's own hosts.
std::string addressFor(const std::string& pathOrUrl)
{
    return WebViewDialog::addressOf(pathOrUrl).value_or(pathOrUrl);
}

// The caller's button loads its page into the same view and goes: the page it leads to has no
// way further.
std::shared_ptr<WebViewDialog> makeWebView(const WebViewArguments& page)
{
    auto dialog = std::make_shared<WebViewDialog>(addressFor(page.url), nullptr);
    if (!page.extraButton)
        return dialog;
    const plat::Bitmap& face = *page.extraButton;
    auto button = std::make_shared<PictureButton>(ButtonPicture(face), face.width(), face.height());
    const std::weak_ptr<WebViewDialog> weak = dialog;
    button->setButtonCallback([weak, url = addressFor(page.extraUrl)] {
        if (auto self = weak.lock()) {
            self->loadURL(url);
            self->removeExtraButton();
        }
    });
    dialog->setExtraButton(button);
    return dialog;
}

} // namespace

void UiRegistry::registerStates()
{
    zokr::ZoStateFactory::registerStateTaking<WebViewArguments>(WebViewDialog::CLASS_NAME, makeWebView);
}

} // namespace tav
