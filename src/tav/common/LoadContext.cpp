#include "tav/common/LoadContext.h"

namespace tav {

void LoadContext::addCallbackExt(CallbackExt callback) { callbackListExt_.push_back(std::move(callback)); }

void LoadContext::callbackExt()
{
    // Callbacks may add to the chain while it is walked, so slots are reached by index.
    for (size_t i = 0; i < callbackListExt_.size(); ++i) {
        if (!callbackListExt_[i])
            continue;
        CallbackExt callback = std::move(callbackListExt_[i]);
        callbackListExt_[i] = nullptr;
        bool wait = false;
        try {
            wait = callback(*this);
        } catch (...) {
            // The slot may have been dropped by a nested walk that reached the end.
            if (i < callbackListExt_.size())
                callbackListExt_[i] = std::move(callback);
            else
                callbackListExt_.push_back(std::move(callback));
            throw;
        }
        if (wait)
            return;
    }
    callbackListExt_.clear();
}

void LoadContext::completeLoad(Content loaded)
{
    content = std::move(loaded);
    while (!callbackList_.empty()) {
        // The callback stays queued until it has returned, so a retry after its error reaches it.
        callbackList_.front()(content);
        callbackList_.pop_front();
    }
    callbackExt();
}

void LoadContext::dispose()
{
    if (auto* held = std::get_if<Picture>(&content); held && *held)
        **held = plat::Bitmap();
    for (auto& picture : contentExt)
        if (picture)
            *picture = plat::Bitmap();
    contentExt.clear();
    for (auto& factory : factories)
        if (factory)
            factory->dispose();
    factories.clear();
    content = std::monostate{};
}

const LoadContext::Picture& LoadContext::picture() const
{
    static const Picture none;
    const auto* held = std::get_if<Picture>(&content);
    return held ? *held : none;
}

void LoadContext::setVariant(size_t slot, Picture picture)
{
    if (contentExt.size() <= slot)
        contentExt.resize(slot + 1);
    contentExt[slot] = std::move(picture);
}

void LoadContext::setFactory(size_t slot, Factory factory)
{
    if (factories.size() <= slot)
        factories.resize(slot + 1);
    factories[slot] = std::move(factory);
}

size_t LoadContext::waitingCallbacks() const
{
    size_t waiting = callbackList_.size();
    for (const auto& callback : callbackListExt_)
        waiting += callback ? 1 : 0;
    return waiting;
}

} // namespace tav
