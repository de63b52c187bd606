// The Android build-properties file, read once: OS release and SDK level, device model and
// the other build facts. Elsewhere the file is absent and every value is "".
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tav {

class AndroidProp {
public:
    static constexpr const char* DEFAULT_PATH = "/system/build.prop";

    // Reads the file at once.
    explicit AndroidProp(const std::string& path = DEFAULT_PATH);

    // The file was read and held some text.
    bool isSuccess() const { return success_; }

    const std::string& build_id() const { return values_[BUILD_ID]; }
    const std::string& build_display_id() const { return values_[BUILD_DISPLAY_ID]; }
    const std::string& build_version_incremental() const { return values_[BUILD_VERSION_INCREMENTAL]; }
    const std::string& build_version_sdk() const { return values_[BUILD_VERSION_SDK]; }
    const std::string& build_version_codename() const { return values_[BUILD_VERSION_CODENAME]; }
    const std::string& build_version_release() const { return values_[BUILD_VERSION_RELEASE]; }
    const std::string& build_date() const { return values_[BUILD_DATE]; }
    const std::string& build_date_utc() const { return values_[BUILD_DATE_UTC]; }
    const std::string& build_type() const { return values_[BUILD_TYPE]; }
    const std::string& build_user() const { return values_[BUILD_USER]; }
    const std::string& build_host() const { return values_[BUILD_HOST]; }
    const std::string& build_tags() const { return values_[BUILD_TAGS]; }
    const std::string& product_model() const { return values_[PRODUCT_MODEL]; }
    const std::string& product_brand() const { return values_[PRODUCT_BRAND]; }
    const std::string& product_name() const { return values_[PRODUCT_NAME]; }
    const std::string& product_device() const { return values_[PRODUCT_DEVICE]; }
    const std::string& product_board() const { return values_[PRODUCT_BOARD]; }
    const std::string& product_cpu_abi() const { return values_[PRODUCT_CPU_ABI]; }
    const std::string& product_cpu_abi2() const { return values_[PRODUCT_CPU_ABI2]; }
    const std::string& product_manufacturer() const { return values_[PRODUCT_MANUFACTURER]; }
    const std::string& product_locale_language() const { return values_[PRODUCT_LOCALE_LANGUAGE]; }
    const std::string& product_locale_region() const { return values_[PRODUCT_LOCALE_REGION]; }

    // The lines of a text, every CR LF and every lone CR taken as LF.
    static std::vector<std::string> convertStringToArray(const std::string& text);

private:
    enum Field {
        BUILD_ID, BUILD_DISPLAY_ID, BUILD_VERSION_INCREMENTAL, BUILD_VERSION_SDK, BUILD_VERSION_CODENAME,
        BUILD_VERSION_RELEASE, BUILD_DATE, BUILD_DATE_UTC, BUILD_TYPE, BUILD_USER, BUILD_HOST, BUILD_TAGS,
        PRODUCT_MODEL, PRODUCT_BRAND, PRODUCT_NAME, PRODUCT_DEVICE, PRODUCT_BOARD, PRODUCT_CPU_ABI,
        PRODUCT_CPU_ABI2, PRODUCT_MANUFACTURER, PRODUCT_LOCALE_LANGUAGE, PRODUCT_LOCALE_REGION, FIELD_COUNT
    };

    void parse(const std::string& text);

    bool success_ = false;
    std::array<std::string, FIELD_COUNT> values_;
};

} // namespace tav
