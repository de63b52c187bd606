// Writes the seed corpus of the fuzz targets: "codec/" for the record codec (tagged values of
// every kind, a default record of every class, the settings files), "skeleton/" for the
// skeleton reader (each skeleton file whole, first byte odd, and its JSON, first byte even),
// "settings/" (the settings files), "store/" (store files whole, first byte even, and as bodies
// without their check, first byte odd), "config/" (config files), "record/" (local records) and
// "packet/" (packet replies as sent, first byte even, and to be encrypted, first byte odd).
#include "platform/skeleton/SkeletonFile.h"
#include "platform/store/FileBytes.h"
#include "platform/store/NamedStore.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CodecError.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/RecordTypes.h"
#include "tav/data/compati/Value.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The command line as read. Only out is required; an empty skeletons path means that no skeleton
// seeds are written, and an empty settings list that no settings files are copied.
struct Options {
    fs::path out;
    std::vector<fs::path> settings;
    fs::path skeletons;
};

// Ends the process with status 2, apart from the 1 that main returns for a failure while writing.
// Since it never returns, parse needs no way out after calling it.
[[noreturn]] void usage(const std::string& problem)
{
    std::cerr << "strell-fuzz-seeds: " << problem << "\n"
              << "usage: strell-fuzz-seeds --out DIR [--settings DIR]... [--skeletons DIR]\n";
    std::exit(2);
}

// Reads options in pairs of name and value. A repeated --settings adds a folder, while a repeated
// --out or --skeletons replaces the earlier value.
Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Checked before the name is, so an unknown option standing last is reported as lacking a
        // value.
        if (i + 1 >= argc)
            usage(arg + " needs a value");
        // The value is taken whatever it looks like: in "--out --settings" the folder is called
        // "--settings".
        const std::string value = argv[++i];
        if (arg == "--out")
            options.out = value;
        else if (arg == "--settings")
            options.settings.emplace_back(value);
        else if (arg == "--skeletons")
            options.skeletons = value;
        else
            usage("unknown option " + arg);
    }
    if (options.out.empty())
        usage("--out is needed");
    return options;
}

// Every seed goes through here. Names must differ within a folder, so callers build them from a
// running number or from the name of the source file.
void seed(const fs::path& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    plat::FileBytes::write(folder / name, bytes);
}

// Gives the bytes of one value as the codec writes them. Callers pass one of the ID_ constants to
// name the form wanted; -1 means that none is named, as for null and for whole records.
std::vector<uint8_t> encoded(const tav::Value& value, int kind = -1)
{
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::encode(buffer, value, kind);
    return buffer.takeBytes();
}

// Returns the number of seeds written. The same counter numbers the value files, so the ten below
// become value0 to value9; records and settings files are named after their source and only add to
// the count.
size_t writeCodecSeeds(const Options& options)
{
    using tav::Value;
    const fs::path folder = options.out / "codec";
    size_t n = 0;
    using IO = tav::CompatibleDataIO;
    // Each value is paired with the form it is encoded in. They lean towards edges: null, empty
    // text, a two-byte UTF-8 letter, the smallest 32-bit integer, a negative short, a list holding
    // null and an empty list, and empty maps.
    const std::vector<std::pair<Value, int>> values = {
        {Value(), -1},
        {Value::text(""), IO::ID_String},
        {Value::text("h\xC3\xA9llo"), IO::ID_String},
        {Value::bytes({0, 1, 0xFF}), IO::ID_ByteArray},
        {Value::list({Value::number(1), Value::number(-2147483648.0)}), IO::ID_INT_ARRAY},
        {Value::list({Value::number(7), Value::number(-1)}), IO::ID_SHORT_ARRAY},
        {Value::list({Value::number(0.5), Value::number(1e30)}), IO::ID_FLOAT_ARRAY},
        {Value::list({Value::text("a"), Value(), Value::list({})}), IO::ID_OBJECT_ARRAY},
        {Value::intMap(), IO::ID_INTTABLE},
        {Value::textMap(), IO::ID_HASHMAP},
    };
    // An encoding error here is not caught on the spot as it is for records below: it ends the run
    // through main.
    for (const auto& [value, kind] : values)
        seed(folder, "value" + std::to_string(n++), encoded(value, kind));
    for (const tav::RecordType* type : tav::RecordTypes::all()) {
        // A type whose default record cannot be encoded is reported and passed over, so one such
        // type does not cost the others their seeds. Encoding comes before the write and the count
        // after it, so a skipped type leaves no file and is not counted. Only CodecError is
        // handled this way; other exceptions reach main.
        try {
            seed(folder, std::string("record-") + type->name, encoded(Value::record(type->tag, type->create())));
            ++n;
        } catch (const tav::CodecError& error) {
            std::cerr << "strell-fuzz-seeds: no seed of " << type->name << ": " << error.what() << "\n";
        }
    }
    for (const fs::path& settings : options.settings) {
        // With an error code, a folder that cannot be opened yields an empty listing instead of an
        // exception, and so simply gives no seeds.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(settings, error))
            if (entry.is_regular_file()) {
                // The folder is not part of the name, so files need distinct names across all the
                // --settings folders.
                seed(folder, "settings-" + entry.path().filename().string(), plat::FileBytes::read(entry.path()));
                ++n;
            }
    }
    return n;
}

// Walks the skeleton folder with its subfolders and writes two seeds for each picture that parses
// as a skeleton file. Returns the number of seeds, not of pictures.
size_t writeSkeletonSeeds(const Options& options)
{
    const fs::path folder = options.out / "skeleton";
    size_t n = 0;
    if (options.skeletons.empty())
        return n;
    std::error_code error;
    // Both opening and stepping report through the error code, so a folder that cannot be read
    // ends the walk quietly and the seeds written so far stand.
    for (auto it = fs::recursive_directory_iterator(options.skeletons, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // The extension is compared exactly, so ".PNG" is passed over.
        if (!it->is_regular_file() || it->path().extension() != ".png")
            continue;
        const std::vector<uint8_t> bytes = plat::FileBytes::read(it->path());
        plat::SkeletonFile::Contents contents;
        // Parsing is the test for a skeleton file, and it runs before anything is written: a
        // picture yields both seeds or neither.
        try {
            contents = plat::SkeletonFile::read(bytes);
        } catch (const std::exception&) {
            continue; // a plain picture, no skeleton file
        }
        const std::string name = fs::relative(it->path(), options.skeletons).string();
        std::string flat;
        // Keeps the subfolders in the name while all seeds lie in one folder: "robo/arm/a.png"
        // becomes "file-robo-arm-a.png" and "json-robo-arm-a.png".
        for (char c : name)
            flat += c == '/' ? '-' : c;
        std::vector<uint8_t> whole{1};
        whole.insert(whole.end(), bytes.begin(), bytes.end());
        seed(folder, "file-" + flat, whole);
        // The JSON is written anew from the parsed data, not cut out of the picture's bytes. Its
        // seed still keeps the ".png" ending of its source.
        const std::string json = plat::SkeletonFile::toJson(contents.data);
        std::vector<uint8_t> text{0};
        text.insert(text.end(), json.begin(), json.end());
        seed(folder, "json-" + flat, text);
        n += 2;
    }
    return n;
}

// Puts one byte ahead of the rest. Calls nest with the outermost byte first: prefixed(0,
// prefixed(4, {9})) gives 0, 4, 9.
std::vector<uint8_t> prefixed(uint8_t first, const std::vector<uint8_t>& rest)
{
    std::vector<uint8_t> out{first};
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Takes the same files as the codec seeds do, unchanged and under their own names, since here they
// have a folder to themselves.
size_t writeSettingsSeeds(const Options& options)
{
    size_t n = 0;
    for (const fs::path& settings : options.settings) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(settings, error))
            if (entry.is_regular_file()) {
                seed(options.out / "settings", entry.path().filename().string(), plat::FileBytes::read(entry.path()));
                ++n;
            }
    }
    return n;
}

size_t writeStoreSeeds(const Options& options)
{
    using Entries = plat::NamedStore::Entries;
    // An empty store, one with a text and a null entry, and one with a flag, a negative integer, a
    // fraction, raw bytes and a nested record.
    const std::vector<Entries> stores = {
        {},
        {{"uiid", std::string("aaaaaaaa-1111-2222-3333-444444444444")}, {"lastUiid", std::monostate{}}},
        {{"on", true}, {"count", int64_t(-7)}, {"ratio", 0.25}, {"bytes", std::vector<uint8_t>{0, 1, 0xFF}},
         {"localData", plat::StoreRecord{"LocalData", {7, 1, 2, 3, 4}}}},
    };
    size_t n = 0;
    for (const Entries& entries : stores) {
        const std::vector<uint8_t> file = plat::NamedStore::encode(entries);
        seed(options.out / "store", "file" + std::to_string(n), prefixed(0, file));
        // Drops the check, the last 16 bytes of the encoded store; a file of 60 bytes leaves a
        // body of 44, or 45 with its first byte. The number must follow the length of the check
        // that encode writes, and even the empty store must encode to at least that many bytes.
        seed(options.out / "store", "body" + std::to_string(n), prefixed(1, std::vector<uint8_t>(file.begin(), file.end() - 16)));
        ++n;
    }
    // Each store gave a file and a body under the same number, so three stores make six seeds.
    return 2 * n;
}

size_t writeConfigSeeds(const Options& options)
{
    // All four are well-formed JSON, so they get past the syntax to the handling of values: an
    // empty object, one with many settings filled in, one with a negative count, text in place of
    // a list and deep nesting, and one whose root is a list, not an object.
    const std::vector<std::string> configs = {
        "{}",
        R"({"http.caFile": "", "http.resolve": ["game.test:443:127.0.0.1", "bad"], "http.maxRedirects": 3,
            "http.packets.maxBytes": 1048576, "http.settings.totalSeconds": 60, "http.pictures.lowSpeedBytes": 64,
            "analytics.collector": "127.0.0.1:9", "fonts": {"system": ["DejaVu Sans"], "__title": "system"},
            "platform.emulate": "android", "store.productPrefix": "test.metal",
            "attribution.eventTokens": {"TRACK_OPENING_END": ["abc123", "def456"], "TRACK_TUTORIAL_STAGE": {"1": ["a", "b"]}},
            "client.edition": "publisher", "server.hostPattern": "127.0.0.%03d:8443"})",
        R"({"http.maxRedirects": -1, "http.resolve": "not a list", "deep": [[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]})",
        "[1, 2]",
    };
    size_t n = 0;
    for (const std::string& text : configs)
        seed(options.out / "config", "config" + std::to_string(n++), std::vector<uint8_t>(text.begin(), text.end()));
    return n;
}

// Writes two records: one as constructed and one with its lists and texts filled, so that both the
// empty and the filled branches of the format have a starting point.
size_t writeRecordSeeds(const Options& options)
{
    tav::LocalData empty;
    tav::LocalData full;
    full.friendKey = "key";
    full.setSelectedCampaignIndex(3, 2);
    full.addReceipt(9, "receipt-one");
    // The number 9 is used twice and 12 once, so the record has both a repeated and a single
    // number among its receipts.
    full.addReceipt(9, "receipt-two");
    full.addReceipt(12, "receipt-three");
    auto mail = std::make_shared<tav::LocalMailData>();
    mail->setMailData(1, 2, "Pilot", "hello", 1.7e12, -1);
    full.addLocalMailData(mail);
    auto invitation = std::make_shared<tav::LocalMailData>();
    invitation->setMailData(2, 3, "Leader", "join us", 1.7e12, 44);
    full.addLocalMailData(invitation);
    auto sent = std::make_shared<tav::LocalSentMailData>();
    sent->destinationEncodedUid = 5;
    sent->destinationPlayerName = "Friend";
    sent->message = "thanks";
    sent->sentTime = 1.7e12;
    sent->receivedMailUKey = 1;
    full.addMyLocalMailData(sent);
    full.addGuildChatLog(tav::LocalGuildChatLogData{7, "Member", "line", 1.7e12, 0});
    full.addDisabledGuildChatMember(7);
    full.pushToken = "token";
    full.locale = "en";
    size_t n = 0;
    for (const tav::LocalData* record : {&empty, &full}) {
        tav::ByteBuffer out;
        // The record writes itself straight into the buffer, without going through encoded() as
        // the "record-" seeds of the codec do.
        record->writeExternal(out);
        seed(options.out / "record", "record" + std::to_string(n++), out.takeBytes());
    }
    return n;
}

// Builds replies from the outside in: the byte that selects the fuzz target's path, then the
// reply's status byte, then the encoded body.
size_t writePacketSeeds(const Options& options)
{
    using tav::Value;
    using SC = tav::ServletConstants;
    const std::vector<uint8_t> reply = encoded(Value::list({Value::text("ok"), Value()}), tav::CompatibleDataIO::ID_OBJECT_ARRAY);
    const std::vector<uint8_t> extras = encoded(Value::list({Value::text(std::string(SC::RESPONSE_EXTRA_NUM_PRESENTS) + "3")}), tav::CompatibleDataIO::ID_OBJECT_ARRAY);
    std::vector<uint8_t> both = reply;
    // The extras are a second encoded list placed directly after the first, with nothing between
    // them.
    both.insert(both.end(), extras.begin(), extras.end());
    // In the sequenced form one more byte, here 0, stands between the status and the two lists.
    std::vector<uint8_t> sequenced{0};
    sequenced.insert(sequenced.end(), both.begin(), both.end());
    // The maintenance reply is a status byte with no body. Going through int8_t turns a negative
    // status into its two's complement byte, so that -1 would be written as 0xFF.
    const std::vector<std::vector<uint8_t>> seeds = {
        prefixed(0, prefixed(uint8_t(SC::RESPONSE_PLAIN), reply)),
        prefixed(0, prefixed(uint8_t(SC::RESPONSE_PLAIN), both)),
        prefixed(0, {uint8_t(int8_t(SC::RESPONSE_MAINTENANCE))}),
        prefixed(0, prefixed(uint8_t(int8_t(SC::RESPONSE_REJECT_WITH_MESSAGE)), encoded(Value::text("refused")))),
        prefixed(1, prefixed(uint8_t(SC::RESPONSE_ENCRYPTED), both)),
        prefixed(1, prefixed(uint8_t(SC::RESPONSE_ENCRYPTED_WITH_SEQUENCE), sequenced)),
    };
    size_t n = 0;
    for (const auto& bytes : seeds)
        seed(options.out / "packet", "packet" + std::to_string(n++), bytes);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    // Stands outside the try block because bad options end the process inside usage and do not
    // throw.
    const Options options = parse(argc, argv);
    try {
        const size_t codec = writeCodecSeeds(options);
        const size_t skeleton = writeSkeletonSeeds(options);
        // The order in which the terms of this sum are evaluated is not fixed by C++. That does no
        // harm, as each writer fills a folder of its own and none reads what another wrote.
        const size_t inputs = writeSettingsSeeds(options) + writeStoreSeeds(options) + writeConfigSeeds(options)
            + writeRecordSeeds(options) + writePacketSeeds(options);
        std::cout << "strell-fuzz-seeds: " << codec << " codec seeds, " << skeleton << " skeleton seeds, " << inputs
                  << " seeds of the stores, config, local record, settings and packets\n";
    } catch (const std::exception& error) {
        std::cerr << "strell-fuzz-seeds: " << error.what() << "\n";
        // Seeds written before the failure stay on disk; nothing here removes them.
        return 1;
    }
    return 0;
}
