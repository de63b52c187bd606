/*
 * Keeps the device ids, the last server host and the local game record in named stores, with
 * working copies in static members. The shell must be installed before init(), which chooses the
 * locale, reads the ids and calls back at once, or after a new device id has been generated.
 * loadLocalData() then builds the record in memory, and the setters change that copy and write it
 * out through saveLocalData(). resetLocalData() sets a stored record aside but parks its purchase
 * receipts in salvagedReceipts_, and the next loadLocalData() puts them into the record it makes.
 */
#include "tav/data/DataStorage.h"

#include "platform/store/Stores.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlayDataDeprecated.h"
#include "tav/data/StorageError.h"
#include "tav/data/StorageShell.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/ServletConstants.h"
#include "zokr/util/ZoNumber.h"
#include "zokr/util/ZoUtf8.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <stdexcept>

namespace tav {

namespace {

constexpr int RULEFLAG_SELECT_COUNTRY = 5;
constexpr int RULEFLAG_MULTI_LANGUAGE = 8;

// A missing key, a cleared one (std::monostate) and a value of another type all read as nullopt,
// so callers have a single "nothing stored" case.
std::optional<std::string> textValue(const plat::NamedStore& store, const std::string& key)
{
    const plat::StoreValue* value = store.get(key);
    if (!value || !std::holds_alternative<std::string>(*value))
        return std::nullopt;
    return std::get<std::string>(*value);
}

// The counterpart of textValue(): nullopt is stored as std::monostate, which reads back as
// nullopt.
plat::StoreValue storeValueOf(const std::optional<std::string>& text)
{
    if (!text)
        return std::monostate{};
    return *text;
}

} // namespace

void DataStorage::install(std::shared_ptr<StorageShell> shell) { shell_ = std::move(shell); }

StorageShell& DataStorage::shell()
{
    if (!shell_)
        throw std::logic_error("DataStorage used before its shell was installed");
    return *shell_;
}

// Resets memory only; whatever the stores hold stays there and is read again by the next init().
void DataStorage::resetForTests()
{
    shell_.reset();
    localData_.reset();
    playData_.reset();
    uiid_.reset();
    exuiid_.reset();
    lastConnectedServletHost_.reset();
    firstLogin_ = true;
    deviceIdLost_ = false;
    salvagedReceipts_.clear();
}

std::string DataStorage::chooseLocale()
{
    const std::string language = shell().osLanguage();
    std::string code = language;
    // For these two language codes the end of the first preferred language tag is tried first, in
    // lower case: "en-GB" gives "gb", and a tag without a hyphen is taken whole.
    if (code == "en" || code == "xu") {
        const auto preferred = shell().preferredLanguages();
        if (!preferred.empty()) {
            const std::string& first = preferred.front();
            std::string last = first.substr(first.rfind('-') == std::string::npos ? 0 : first.rfind('-') + 1);
            std::transform(last.begin(), last.end(), last.begin(), [](unsigned char c) { return std::tolower(c); });
            code = last;
        }
    }
    const auto codes = shell().localeCodes();
    const auto listed = [&](const std::string& candidate) {
        return std::find(codes.begin(), codes.end(), candidate) != codes.end();
    };
    if (listed(code))
        return code;
    // The region of an English device ("us" of en-US, "gb" of en-GB) is no locale of the list,
    // while its language is: an English device starts in English, not in Japanese.
    return listed(language) ? language : "ja";
}

void DataStorage::init(std::function<void()> callback)
{
    StorageShell& s = shell();
    s.setLocale(chooseLocale());
    if (s.getLocale() != "ja")
        s.readDeviceProperties();
    // With an id already in memory the stores are not read again; only the locale has been chosen
    // anew.
    if (uiid_) {
        firstLogin_ = false;
        callback();
        return;
    }
    // The last host is optional, so a store that does not open is only logged. The id stores below
    // throw instead: taking an unopenable one for an empty one would give an existing player a new
    // device id.
    if (auto lastHost = plat::Stores::open(STORE_LAST_HOST))
        lastConnectedServletHost_ = textValue(*lastHost, KEY_LAST_HOST);
    else
        std::cerr << "DataStorage: cannot open " << STORE_LAST_HOST << "; going on without a last host\n";
    auto uiidStore = plat::Stores::open(STORE_UIID);
    if (!uiidStore)
        throw StorageError(std::string("cannot open ") + STORE_UIID);
    auto stored = textValue(*uiidStore, KEY_UIID);
    auto exStore = plat::Stores::open(STORE_EXUIID);
    if (!exStore)
        throw StorageError(std::string("cannot open ") + STORE_EXUIID);
    exuiid_ = textValue(*exStore, KEY_EXUIID);
    firstLogin_ = !stored.has_value();
    uiid_ = stored;
    // Both copies of the id failing their check leave no id to trust: a damaged one would log in
    // as somebody else. The device starts anew, as on a first start, and the player hears why.
    const bool damaged = uiidStore->origin() == plat::NamedStore::Origin::Damaged;
    if (damaged || !isValidUiid(uiid_)) {
        // Only the wording of the log line depends on this.
        const bool nothingStored = uiidStore->origin() == plat::NamedStore::Origin::Fresh;
        std::cerr << "DataStorage: "
                  << (damaged ? "the stored device id is damaged" : nothingStored ? "no device id is stored" : "no valid device id remains")
                  << "; starting as a new device\n";
        // Set for a damaged store only; a missing or malformed id also leads to a new one but
        // leaves this flag false.
        deviceIdLost_ = damaged;
        uiid_.reset();
        firstLogin_ = true;
        generateAndSetUiid(std::move(callback), 4);
        return;
    }
    callback();
}

// Tells whether a newly generated id may be stored at once. "ja" always may; with the country
// selection flag no other locale may; with the multi-language flag alone just "ko" may not. An id
// held back lives in uiid_ until saveUiidStorege() writes it.
bool DataStorage::mayKeepUiidNow()
{
    const std::string locale = shell().getLocale();
    if (locale == "ja")
        return true;
    if (shell().hasRuleFlag(RULEFLAG_SELECT_COUNTRY))
        return false;
    return !(shell().hasRuleFlag(RULEFLAG_MULTI_LANGUAGE) && locale == "ko");
}

void DataStorage::generateAndSetUiid(std::function<void()> callback, int retryMax)
{
    shell().generateUiid(
        [callback](const std::string& uiid) {
            // Set before the callback runs, so the caller can already use the id there, even when
            // it was not stored.
            uiid_ = uiid;
            if (mayKeepUiidNow()) {
                if (auto store = plat::Stores::open(STORE_UIID)) {
                    store->set(KEY_UIID, uiid);
                    store->flush();
                }
            }
            callback();
        },
        retryMax);
}

void DataStorage::saveUiidStorege(bool remove)
{
    // Without remove, a missing or empty id leaves the stored one as it is. With remove, the
    // stored value is cleared while uiid_ keeps its value.
    if (!remove && (!uiid_ || uiid_->empty()))
        return;
    if (auto store = plat::Stores::open(STORE_UIID)) {
        store->set(KEY_UIID, remove ? plat::StoreValue(std::monostate{}) : plat::StoreValue(*uiid_));
        store->flush();
    }
}

void DataStorage::saveExUiidStorege(bool remove)
{
    if (!remove && (!exuiid_ || exuiid_->empty()))
        return;
    if (auto store = plat::Stores::open(STORE_EXUIID)) {
        store->set(KEY_EXUIID, remove ? plat::StoreValue(std::monostate{}) : plat::StoreValue(*exuiid_));
        store->flush();
    }
}

void DataStorage::loadLocalData()
{
    auto play = std::make_shared<PlayDataDeprecated>();
    play->init();
    playData_ = play;

    std::shared_ptr<LocalData> record;
    if (auto store = plat::Stores::open(STORE_LOCAL_DATA)) {
        if (const plat::StoreValue* value = store->get(KEY_LOCAL_DATA)) {
            // A value of the wrong kind or type name throws before localData_ is assigned, so the
            // record in memory stays the earlier one. A key that is simply absent leads to a new
            // record instead.
            const auto* stored = std::get_if<plat::StoreRecord>(value);
            if (!stored || stored->typeName != TYPE_LOCAL_DATA)
                throw std::runtime_error("broken data");
            record = std::make_shared<LocalData>();
            ByteBuffer buffer(stored->body);
            record->readExternal(buffer);
        }
    } else {
        std::cerr << "DataStorage: cannot open " << STORE_LOCAL_DATA << "; using a new local record\n";
    }
    if (!record)
        record = std::make_shared<LocalData>();
    localData_ = record;
    // localData_ has to be assigned by now, because saveLocalData() writes that member and not the
    // local variable.
    if (!salvagedReceipts_.empty()) {
        for (const auto& [uid, queue] : salvagedReceipts_)
            for (const std::string& receipt : queue)
                record->addReceipt(uid, receipt);
        salvagedReceipts_.clear();
        saveLocalData();
    }

    StorageShell& s = shell();
    // An empty locale in the record leaves the one init() chose. The locale is read back after the
    // setup, so the record holds the one really in effect.
    if (!record->locale.empty())
        s.setLocale(record->locale);
    s.setupForLocale(s.getLocale(), settingSetupCompleted);
    record->locale = s.getLocale();
    s.setAudioSwitches(record->musicOff, record->soundOff, record->voiceOff);
}

// The result goes to the callback, if there is one, before the function returns the same value.
// Without a loaded record nothing is written and the result is false.
bool DataStorage::saveLocalData(std::function<void(bool)> callback)
{
    auto report = [&](bool ok) {
        if (callback)
            callback(ok);
        return ok;
    };
    if (!localData_)
        return report(false);
    // The whole body is made before anything is stored: a failure leaves the stored record and
    // the one in memory untouched.
    ByteBuffer buffer;
    try {
        localData_->writeExternal(buffer);
    } catch (const std::exception& error) {
        shell().traceLog(std::string("LocalData write failed: ") + error.what());
        return report(false);
    }
    auto store = plat::Stores::open(STORE_LOCAL_DATA);
    if (!store) {
        std::cerr << "save failed\n";
        return report(false);
    }
    store->set(KEY_LOCAL_DATA, plat::StoreRecord{TYPE_LOCAL_DATA, buffer.takeBytes()});
    const bool ok = store->flush();
    std::cerr << (ok ? "save completed " : "save failed ") << STORE_LOCAL_DATA << "\n";
    return report(ok);
}

// Works on the store alone and leaves localData_ as it is. The receipts must be taken out before
// keepAsideAndErase(), which removes the entries they are read from.
void DataStorage::resetLocalData()
{
    auto store = plat::Stores::open(STORE_LOCAL_DATA);
    if (!store)
        return;
    // Both generations passed the store's check, so their receipts are what was written. The
    // newer record's receipts, when they read whole, are the queue (the older one may still hold
    // receipts credited since); when they do not, the older record keeps the purchases.
    const auto receiptsOf = [](const plat::NamedStore::Entries& entries, bool& whole) {
        std::vector<std::pair<int32_t, std::vector<std::string>>> found;
        // Stays false when no entry matches, so a newer generation without a record also falls
        // back to the older one.
        whole = false;
        for (const auto& [key, value] : entries) {
            const auto* stored = std::get_if<plat::StoreRecord>(&value);
            if (key == KEY_LOCAL_DATA && stored && stored->typeName == TYPE_LOCAL_DATA)
                found = LocalData::salvageReceipts(stored->body, &whole);
        }
        return found;
    };
    bool whole = false;
    auto receipts = receiptsOf(store->entries(), whole);
    if (!whole && store->previousValues()) {
        bool olderWhole = false;
        auto older = receiptsOf(*store->previousValues(), olderWhole);
        // Older receipts come first: with A in the older record and B read from the incomplete
        // newer one, the queue is A, B. A receipt found in both is listed twice.
        older.insert(older.end(), receipts.begin(), receipts.end());
        receipts = std::move(older);
    }
    salvagedReceipts_.insert(salvagedReceipts_.end(), receipts.begin(), receipts.end());
    store->keepAsideAndErase();
}

// Touches no store; salvaged receipts keep waiting for loadLocalData().
void DataStorage::makeLocalData() { localData_ = std::make_shared<LocalData>(); }

uint32_t DataStorage::RSHash(const std::string& text)
{
    // Products and sums in doubles, reduced only afterwards: the rounding of hash * a above 2^53
    // is part of the stored guard.
    uint32_t hash = 0;
    uint32_t a = 63689;
    const double b = 378551;
    for (char32_t cp : zokr::ZoUtf8::decode(text)) {
        // The hash uses the current a before a moves on: for "A" the first step gives 0 x 63689 +
        // 65 = 65.
        auto step = [&](uint32_t unit) {
            hash = zokr::ZoNumber::toUint32(double(hash) * double(a) + double(unit));
            a = zokr::ZoNumber::toUint32(double(a) * b);
        };
        // The hash runs over UTF-16 units, so a character above U+FFFF counts as its two
        // surrogates: U+1F600 steps with 0xD83D, then 0xDE00.
        if (cp > 0xFFFF) {
            step(0xD800 + ((cp - 0x10000) >> 10));
            step(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            step(cp);
        }
    }
    return hash;
}

uint32_t DataStorage::getHashId() { return RSHash(uiid_.value_or("")) ^ HASH_ID_CONSTANT; }

// The length is counted in UTF-16 units, not bytes, and an id made up of the digit 0 alone is
// refused even at the right length.
bool DataStorage::isValidUiid(const std::optional<std::string>& uiid)
{
    return uiid && !uiid->empty() && *uiid != std::string(ServletConstants::UIID_LENGTH, '0')
        && zokr::ZoUtf8::utf16Length(*uiid) == size_t(ServletConstants::UIID_LENGTH);
}

// Setting the current id again does nothing, which keeps the local record from being reset. A
// different id resets it.
void DataStorage::setUiid(const std::string& uiid)
{
    if (uiid_ == uiid)
        return;
    if (auto store = plat::Stores::open(STORE_UIID)) {
        store->set(KEY_UIID, uiid);
        store->flush();
    }
    uiid_ = uiid;
    if (localData_)
        localData_->reset(true);
    saveUiidStorege();
}

void DataStorage::changeUiidByTakeover(const std::string& uiid)
{
    if (auto store = plat::Stores::open(STORE_UIID)) {
        // The id being replaced is stored beside the new one in the same flush, so this must come
        // before uiid_ is overwritten.
        store->set(KEY_LAST_UIID, storeValueOf(uiid_));
        store->set(KEY_UIID, uiid);
        store->flush();
    }
    uiid_ = uiid;
    if (localData_)
        localData_->reset(true);
    saveLocalData();
}

std::string DataStorage::setUiidForDebug(const std::string& text)
{
    // Appending a full length of zeros and then cutting gives the exact length for any input:
    // "abc" is filled up with zeros, a longer text loses its end.
    const std::string uiid = (text + std::string(ServletConstants::UIID_LENGTH, '0')).substr(0, ServletConstants::UIID_LENGTH);
    uiid_ = uiid;
    saveUiidStorege();
    if (localData_)
        localData_->reset(true);
    return uiid;
}

// An unset or empty id matches nothing, not even an empty text.
bool DataStorage::checkSameExUiid(const std::string& text)
{
    if (!exuiid_ || exuiid_->empty())
        return false;
    return *exuiid_ == text;
}

// Compares with the stored value rather than the one in memory. False means either that nothing
// differed or that the store did not open; in both cases exuiid_ is unchanged.
bool DataStorage::setExUiid(const std::optional<std::string>& exuiid)
{
    auto store = plat::Stores::open(STORE_EXUIID);
    if (!store) {
        std::cerr << "DataStorage: cannot open " << STORE_EXUIID << "\n";
        return false;
    }
    if (textValue(*store, KEY_EXUIID) == exuiid)
        return false;
    store->set(KEY_EXUIID, storeValueOf(exuiid));
    store->flush();
    exuiid_ = exuiid;
    saveLocalData();
    return true;
}

void DataStorage::removeExUiid()
{
    if (auto store = plat::Stores::open(STORE_EXUIID)) {
        store->set(KEY_EXUIID, std::monostate{});
        store->flush();
    }
    // Forgotten in memory even if the store did not open, unlike in setExUiid().
    exuiid_.reset();
    saveLocalData();
}

// -1 stands for no local record loaded, here and in getExUiidType().
int DataStorage::getExUiidOverried() { return localData_ ? localData_->getExUiidOverride() : -1; }

int DataStorage::getExUiidType() { return localData_ ? localData_->getExUiidType() : -1; }

void DataStorage::setExUiidOverride(int override, int type)
{
    if (!localData_)
        return;
    localData_->setExUiidOverride(override, type);
    saveLocalData();
}

void DataStorage::setUsingEventVoice(bool on)
{
    if (!localData_)
        return;
    localData_->setUsingEventVoice(on);
    saveLocalData();
}

// Counts as on until a local record is loaded.
bool DataStorage::isUsingEventVoice() { return !localData_ || localData_->isUsingEventVoice(); }

void DataStorage::setLastConnectedServletHost(const std::optional<std::string>& host)
{
    if (host == lastConnectedServletHost_)
        return;
    auto store = plat::Stores::open(STORE_LAST_HOST);
    if (!store)
        return;
    store->set(KEY_LAST_HOST, storeValueOf(host));
    // The copy in memory follows only once the flush reports, whatever its result. If the store
    // does not open it keeps the old host, so a later call with the same host tries again.
    store->flush([host](bool) { lastConnectedServletHost_ = host; });
}

} // namespace tav
