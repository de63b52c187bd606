#include "tav/ui/UiLoads.h"

namespace tav {

UiAssets::PictureCallback UiLoads::into(const std::string& name, std::function<void(const Picture&)> then)
{
    ++pending_;
    return life_.guard([this, name, then = std::move(then)](const UiAssets::Picture& picture) {
        pictures_[name] = picture;
        --pending_;
        if (then)
            then(picture);
    });
}

std::function<void()> UiLoads::counted()
{
    ++pending_;
    // Shared by every copy of the callable, so that the load ends once however often it is called.
    return life_.guard([this, ended = std::make_shared<bool>(false)] {
        if (*ended)
            return;
        *ended = true;
        --pending_;
    });
}

UiLoads::Picture UiLoads::get(const std::string& name) const
{
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

} // namespace tav
