/*
 * Holds a named list of typed values in memory and saves it whole through a backend. values_ is
 * what callers read and change, persisted_ is the last state known to be saved; flush() makes the
 * two equal again, in one direction or the other. encode() and decode() turn the list into bytes
 * and back using Writer, Reader and the two value functions, which must agree on every tag and
 * field order.
 */
#include "platform/store/NamedStore.h"

#include "platform/crypto/Crypto.h"
#include "platform/store/StoreBackend.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace plat {

namespace {

// File layout: "SVKV", format byte, uint32 count, the entries, then the MD5 of all before it,
// so a file damaged after it was written reads as unreadable rather than as other values.
constexpr uint8_t MAGIC[4] = {'S', 'V', 'K', 'V'};
constexpr uint8_t FORMAT = 1;
constexpr size_t DIGEST = 16;

// These numbers are written to the file as tags, so the order is part of the format; a new kind
// belongs at the end.
enum Kind : uint8_t { NONE, BOOLEAN, INTEGER, NUMBER, TEXT, BYTES, RECORD };

class Writer {
public:
    std::vector<uint8_t> out;
    void u8(uint8_t v) { out.push_back(v); }
    // Most significant byte first, whatever the machine's own order.
    void u64(uint64_t v)
    {
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(uint8_t(v >> shift));
    }
    void u32(uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(v >> shift));
    }
    void blob(const void* data, size_t size)
    {
        if (size > 0xFFFFFFFFu)
            throw std::runtime_error("store value too large");
        u32(static_cast<uint32_t>(size));
        const auto* bytes = static_cast<const uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    }
    void text(const std::string& s) { blob(s.data(), s.size()); }
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size)
        : data_(data)
        , size_(size)
    {
    }
    uint8_t u8() { return *take(1); }
    uint32_t u32()
    {
        const uint8_t* p = take(4);
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    uint64_t u64() { return uint64_t(u32()) << 32 | u32(); }
    std::vector<uint8_t> bytes()
    {
        const uint32_t n = u32();
        const uint8_t* p = take(n);
        return std::vector<uint8_t>(p, p + n);
    }
    std::string text()
    {
        const uint32_t n = u32();
        const uint8_t* p = take(n);
        return std::string(reinterpret_cast<const char*>(p), n);
    }
    bool atEnd() const { return position_ == size_; }

private:
    const uint8_t* take(size_t n)
    {
        // Compared with what is left rather than adding n to position_, so a huge length cannot
        // wrap. With 5 bytes left, a length of 6 throws before a pointer is handed out.
        if (n > size_ - position_)
            throw std::runtime_error("store file ends early");
        const uint8_t* p = data_ + position_;
        position_ += n;
        return p;
    }
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

void writeValue(Writer& w, const StoreValue& value)
{
    struct Visit {
        Writer& w;
        void operator()(std::monostate) { w.u8(NONE); }
        void operator()(bool v) { w.u8(BOOLEAN), w.u8(v ? 1 : 0); }
        void operator()(int64_t v) { w.u8(INTEGER), w.u64(static_cast<uint64_t>(v)); }
        // The bits are stored as they are, so nothing is rounded.
        void operator()(double v) { w.u8(NUMBER), w.u64(std::bit_cast<uint64_t>(v)); }
        void operator()(const std::string& v) { w.u8(TEXT), w.text(v); }
        void operator()(const std::vector<uint8_t>& v) { w.u8(BYTES), w.blob(v.data(), v.size()); }
        void operator()(const StoreRecord& v) { w.u8(RECORD), w.text(v.typeName), w.blob(v.body.data(), v.body.size()); }
    };
    std::visit(Visit{w}, value);
}

StoreValue readValue(Reader& r)
{
    switch (r.u8()) {
    case NONE:
        return std::monostate{};
    case BOOLEAN:
        return r.u8() != 0;
    case INTEGER:
        return static_cast<int64_t>(r.u64());
    case NUMBER:
        return std::bit_cast<double>(r.u64());
    case TEXT:
        return r.text();
    case BYTES:
        return r.bytes();
    case RECORD: {
        StoreRecord record;
        record.typeName = r.text();
        record.body = r.bytes();
        return record;
    }
    default:
        throw std::runtime_error("store file holds an unknown kind of value");
    }
}

} // namespace

// values_ copies persisted before persisted_ takes it by move. Members are initialised in the
// order the class declares them, so values_ must be declared first.
NamedStore::NamedStore(std::string name, std::shared_ptr<StoreBackend> backend, Entries persisted, Origin origin,
                       std::optional<Entries> previous)
    : name_(std::move(name))
    , backend_(std::move(backend))
    , values_(persisted)
    , persisted_(std::move(persisted))
    , origin_(origin)
    , previous_(std::move(previous))
{
}

// The pointer leads into values_, so it must not be kept across a change to the store.
const StoreValue* NamedStore::get(const std::string& key) const
{
    for (const auto& [k, v] : values_)
        if (k == key)
            return &v;
    return nullptr;
}

// A known key keeps its place and a new one goes to the end; encode() writes the entries in that
// order.
void NamedStore::set(const std::string& key, StoreValue value)
{
    for (auto& [k, v] : values_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    values_.emplace_back(key, std::move(value));
}

void NamedStore::remove(const std::string& key)
{
    std::erase_if(values_, [&](const auto& entry) { return entry.first == key; });
}

// A failed save drops the unsaved changes: with a = 1 saved and a = 2 set, get() gives 1 again.
// done runs last, once both lists are settled.
bool NamedStore::flush(const std::function<void(bool)>& done)
{
    const bool ok = backend_->save(name_, encode(values_));
    if (ok)
        persisted_ = values_;
    else
        values_ = persisted_;
    if (done)
        done(ok);
    return ok;
}

bool NamedStore::erase()
{
    // Memory is cleared only after the backend agreed, so a failed erase leaves the values here as
    // they were.
    if (!backend_->erase(name_))
        return false;
    values_.clear();
    persisted_.clear();
    origin_ = Origin::Fresh;
    previous_.reset();
    return true;
}

bool NamedStore::keepAsideAndErase()
{
    backend_->keepAside(name_, StoreBackend::Generation::Current);
    backend_->keepAside(name_, StoreBackend::Generation::Previous);
    return erase();
}

std::vector<uint8_t> NamedStore::encode(const Entries& entries)
{
    Writer w;
    w.out.insert(w.out.end(), MAGIC, MAGIC + 4);
    w.u8(FORMAT);
    w.u32(static_cast<uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        w.text(key);
        writeValue(w, value);
    }
    const Bytes digest = Crypto::md5(std::span<const uint8_t>(w.out));
    w.out.insert(w.out.end(), digest.begin(), digest.end());
    // w.out is a member, not itself a local, so without the move it would be copied.
    return std::move(w.out);
}

NamedStore::Entries NamedStore::decode(const std::vector<uint8_t>& bytes)
{
    // The smallest file, an empty store, has 4 + 1 + 4 + 16 = 25 bytes. The size test comes first
    // so that memcmp and the subtraction below stay in range.
    if (bytes.size() < sizeof MAGIC + 1 + 4 + DIGEST || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0)
        throw std::runtime_error("not a store file");
    const size_t bodySize = bytes.size() - DIGEST;
    const Bytes digest = Crypto::md5(std::span<const uint8_t>(bytes.data(), bodySize));
    if (std::memcmp(digest.data(), bytes.data() + bodySize, DIGEST) != 0)
        throw std::runtime_error("store file is damaged");
    Reader r(bytes.data() + sizeof MAGIC, bodySize - sizeof MAGIC);
    if (r.u8() != FORMAT)
        throw std::runtime_error("store file of an unknown format");
    const uint32_t count = r.u32();
    Entries entries;
    // The count is not used to reserve memory: one larger than the entries present ends in take()
    // throwing.
    for (uint32_t i = 0; i < count; ++i) {
        std::string key = r.text();
        StoreValue value = readValue(r);
        entries.emplace_back(std::move(key), std::move(value));
    }
    if (!r.atEnd())
        throw std::runtime_error("store file has bytes after its values");
    return entries;
}

} // namespace plat
