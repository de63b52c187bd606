// One load of the resource manager: the kind, the path it is registered under, where it is read
// from now, the callbacks waiting for it, what it delivered and the variants made from that.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/http/HttpClient.h"
#include "platform/skeleton/SkeletonFactory.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tav {

class LoadContext {
public:
    using Picture = std::shared_ptr<plat::Bitmap>;
    using Factory = std::shared_ptr<plat::SkeletonFactory>;
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    // Nothing yet; a picture; bytes; a text (an MP3's URL, a font's family name); a JSON value.
    using Content = std::variant<std::monostate, Picture, Bytes, std::string, nlohmann::json>;
    using Callback = std::function<void(const Content&)>;
    // True makes the rest of the chain wait until it is walked again.
    using CallbackExt = std::function<bool(LoadContext&)>;

    int type = -1;
    std::string path;
    bool noCache = false;
    bool neverCancel = false;
    Content content;
    // Filtered copies and card composites, by slot.
    std::vector<Picture> contentExt;
    // Skeleton factories: slot 0 without a filter, slot 1 with the first filter asked for.
    std::vector<Factory> factories;
    bool canceled = false;
    int retryCount = 0;
    int loadFrom = 0;
    bool directly = false;
    std::string directlyPath;
    int extType = -1;

    void addCallback(Callback callback) { callbackList_.push_back(std::move(callback)); }
    void addCallbackExt(CallbackExt callback);
    // Walks the extended chain from its first waiting slot.
    void callbackExt();
    // Stores the content and answers every waiting callback. A callback that throws stays waiting
    // (with those after it) and the error goes on to the caller.
    void completeLoad(Content loaded);
    // Frees the content and the variants; holders of a picture see it empty, factories are disposed.
    void dispose();

    bool hasContent() const { return !std::holds_alternative<std::monostate>(content); }
    const Picture& picture() const;
    // The slot's variant, none when it is empty.
    Picture variant(size_t slot) const { return slot < contentExt.size() ? contentExt[slot] : nullptr; }
    void setVariant(size_t slot, Picture picture);
    Factory factory(size_t slot) const { return slot < factories.size() ? factories[slot] : nullptr; }
    void setFactory(size_t slot, Factory factory);
    size_t waitingCallbacks() const;

    // The request in flight: an HTTP transfer, or a read queued on the sequenced callbacks.
    std::optional<plat::HttpRequestId> httpRequest;
    bool reading = false;
    bool inFlight() const { return httpRequest.has_value() || reading; }
    // Runs once, when the load ends without content (the settings download of a locale).
    std::function<void()> failureCallback;
    // The entry reads a dummy now; a dummy that cannot be had ends the load.
    bool onDummy = false;
    // The download could not be written to the cache; the source URL still holds the bytes.
    std::string uncachedUrl;

private:
    std::deque<Callback> callbackList_;
    std::vector<CallbackExt> callbackListExt_;
};

} // namespace tav
