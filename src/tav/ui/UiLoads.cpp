#include "tav/ui/UiLoads.h"

namespace tav {

UiAssets::PictureCallback UiLoads::into(const std::string& name, std::function<void(const Picture&)> then)
{
    ++pending_;
    std::weak_ptr<UiLoads> weak = weak_from_this();
    return [weak, name, then = std::move(then)](const UiAssets::Picture& picture) {
        auto loads = weak.lock();
        if (!loads || loads->disposed_)
            return;
        loads->pictures_[name] = picture;
        --loads->pending_;
        if (then)
            then(picture);
    };
}

std::function<void()> UiLoads::counted()
{
    ++pending_;
    std::weak_ptr<UiLoads> weak = weak_from_this();
    auto ended = std::make_shared<bool>(false);
    return [weak, ended] {
        auto loads = weak.lock();
        if (!loads || loads->disposed_ || *ended)
            return;
        *ended = true;
        --loads->pending_;
    };
}

UiLoads::Picture UiLoads::get(const std::string& name) const
{
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

} // namespace tav
