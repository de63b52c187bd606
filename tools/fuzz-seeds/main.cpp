// Writes the seed corpus of the fuzz targets: "codec/" for the record codec (tagged values of
// every kind, a default record of every class, the settings files) and "skeleton/" for the
// skeleton reader (each skeleton file whole, first byte odd, and its JSON, first byte even).
#include "platform/skeleton/SkeletonFile.h"
#include "platform/store/FileBytes.h"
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

struct Options {
    fs::path out;
    std::vector<fs::path> settings;
    fs::path skeletons;
};

[[noreturn]] void usage(const std::string& problem)
{
    std::cerr << "strell-fuzz-seeds: " << problem << "\n"
              << "usage: strell-fuzz-seeds --out DIR [--settings DIR]... [--skeletons DIR]\n";
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            usage(arg + " needs a value");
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

void seed(const fs::path& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    plat::FileBytes::write(folder / name, bytes);
}

std::vector<uint8_t> encoded(const tav::Value& value, int kind = -1)
{
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::encode(buffer, value, kind);
    return buffer.takeBytes();
}

size_t writeCodecSeeds(const Options& options)
{
    using tav::Value;
    const fs::path folder = options.out / "codec";
    size_t n = 0;
    using IO = tav::CompatibleDataIO;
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
    for (const auto& [value, kind] : values)
        seed(folder, "value" + std::to_string(n++), encoded(value, kind));
    for (const tav::RecordType* type : tav::RecordTypes::all()) {
        try {
            seed(folder, std::string("record-") + type->name, encoded(Value::record(type->tag, type->create())));
            ++n;
        } catch (const tav::CodecError& error) {
            std::cerr << "strell-fuzz-seeds: no seed of " << type->name << ": " << error.what() << "\n";
        }
    }
    for (const fs::path& settings : options.settings) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(settings, error))
            if (entry.is_regular_file()) {
                seed(folder, "settings-" + entry.path().filename().string(), plat::FileBytes::read(entry.path()));
                ++n;
            }
    }
    return n;
}

size_t writeSkeletonSeeds(const Options& options)
{
    const fs::path folder = options.out / "skeleton";
    size_t n = 0;
    if (options.skeletons.empty())
        return n;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(options.skeletons, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".png")
            continue;
        const std::vector<uint8_t> bytes = plat::FileBytes::read(it->path());
        plat::SkeletonFile::Contents contents;
        try {
            contents = plat::SkeletonFile::read(bytes);
        } catch (const std::exception&) {
            continue; // a plain picture, no skeleton file
        }
        const std::string name = fs::relative(it->path(), options.skeletons).string();
        std::string flat;
        for (char c : name)
            flat += c == '/' ? '-' : c;
        std::vector<uint8_t> whole{1};
        whole.insert(whole.end(), bytes.begin(), bytes.end());
        seed(folder, "file-" + flat, whole);
        const std::string json = plat::SkeletonFile::toJson(contents.data);
        std::vector<uint8_t> text{0};
        text.insert(text.end(), json.begin(), json.end());
        seed(folder, "json-" + flat, text);
        n += 2;
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    try {
        const size_t codec = writeCodecSeeds(options);
        const size_t skeleton = writeSkeletonSeeds(options);
        std::cout << "strell-fuzz-seeds: " << codec << " codec seeds, " << skeleton << " skeleton seeds\n";
    } catch (const std::exception& error) {
        std::cerr << "strell-fuzz-seeds: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
