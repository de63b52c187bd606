// Where skeletal sprites get their skeleton factories: the resource pipeline's loadArmature, which
// answers inside the call when the screen's generation already holds the file and in a later
// frame otherwise. Main installs the resource manager; tests install a fake.
#pragma once

#include "platform/bitmap/BitmapFilter.h"
#include "platform/process/ProcessReset.h"
#include "platform/skeleton/SkeletonFactory.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class ArmatureSource {
public:
    using Callback = std::function<void(const std::shared_ptr<plat::SkeletonFactory>& factory)>;

    virtual ~ArmatureSource() = default;
    // cb may be empty: the load then only fills the cache.
    virtual void loadArmature(const std::string& path, Callback cb, std::optional<plat::BitmapFilter> filter) = 0;

    static void install(std::shared_ptr<ArmatureSource> source) { installed_ = std::move(source); }
    // The installed source; without one a request is logged and never answered.
    static void request(const std::string& path, Callback cb, std::optional<plat::BitmapFilter> filter = {});
    static void resetForTests() { installed_.reset(); }
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    static inline std::shared_ptr<ArmatureSource> installed_;
};

} // namespace tav
