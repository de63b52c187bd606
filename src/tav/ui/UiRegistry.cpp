#include "tav/ui/UiRegistry.h"

#include "tav/ui/WebViewDialog.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void UiRegistry::registerStates()
{
    // An empty web view: the opener pushes it and gives it its page.
    zokr::ZoStateFactory::registerState(WebViewDialog::CLASS_NAME,
                                        [] { return std::make_shared<WebViewDialog>("", nullptr); });
}

} // namespace tav
