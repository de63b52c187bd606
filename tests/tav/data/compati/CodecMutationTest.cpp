/*
 * Feeds damaged encodings to the record codec and checks that no exception escapes and that
 * codecPropertyHolds accepts each input. One sampled record per type in AllRecords is encoded as a
 * seed, and each round mutates a copy of a randomly picked seed. A fixed input has its own test,
 * so it is checked without depending on the random sequence.
 */
#include "support/CodecProperty.h"
#include "support/RecordSamples.h"
#include "tav/data/compati/AllRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

using namespace tav;

namespace {

// The tuple pointer only carries the types and is not read, so null will do. The comma fold runs
// the lambda once per type, in tuple order.
template <class... X>
void addSeeds(std::vector<std::vector<uint8_t>>& seeds, std::tuple<X...>*)
{
    (
        [&] {
            tavtest::RecordSampler sampler(X::TAG);
            ByteBuffer buffer;
            CompatibleDataIO::encode(buffer, Value::record(std::make_shared<X>(sampler.make<X>())));
            seeds.push_back(buffer.bytes());
        }(),
        ...);
}

// Takes the bytes by value, so the seed stays intact for later rounds. Makes one to four edits,
// stopping early once a cut has left no bytes to edit.
std::vector<uint8_t> mutate(std::vector<uint8_t> bytes, std::mt19937& random)
{
    const uint8_t interesting[] = {0x00, 0x01, 0x06, 0x1C, 0x7F, 0x80, 0xFF};
    // The upper bound is inclusive, and for size 0 the subtraction would wrap to the largest
    // size_t, hence the separate 0.
    auto at = [&](size_t size) { return size ? std::uniform_int_distribution<size_t>(0, size - 1)(random) : 0; };
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        switch (random() % 6) {
        case 0:
            bytes[at(bytes.size())] ^= uint8_t(1u << (random() % 8));
            break;
        case 1:
            bytes[at(bytes.size())] = interesting[random() % sizeof interesting];
            break;
        case 2:
            bytes.resize(at(bytes.size()));
            break;
        case 3: {
            const size_t from = at(bytes.size());
            bytes.erase(bytes.begin() + std::ptrdiff_t(from),
                        bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), from + 1 + random() % 8)));
            break;
        }
        case 4: {
            const size_t from = at(bytes.size());
            const size_t length = std::min(bytes.size() - from, size_t(1 + random() % 16));
            // The chunk is copied out first because insert must not be given iterators into the
            // vector it changes.
            const std::vector<uint8_t> chunk(bytes.begin() + std::ptrdiff_t(from),
                                             bytes.begin() + std::ptrdiff_t(from + length));
            bytes.insert(bytes.begin() + std::ptrdiff_t(at(bytes.size())), chunk.begin(), chunk.end());
            break;
        }
        default:
            bytes.insert(bytes.begin() + std::ptrdiff_t(at(bytes.size())), interesting[random() % sizeof interesting]);
            break;
        }
    }
    return bytes;
}

} // namespace

TEST(CodecMutation, FoundInputsStayStable)
{
    // A free list that arrives as numbers goes back under its number tag (tag 1 cannot carry them).
    GuildSettingDef settings;
    settings.guildFlagIconCap = std::vector<Value>{Value::number(242), Value::number(0.5)};
    ByteBuffer buffer;
    CompatibleDataIO::encode(buffer, Value::record(std::make_shared<GuildSettingDef>(settings)));
    EXPECT_TRUE(tavtest::codecPropertyHolds(buffer.bytes().data(), buffer.size()));
}

TEST(CodecMutation, MutatedEncodingsFailCleanlyOrDecodeToAStableValue)
{
    std::vector<std::vector<uint8_t>> seeds;
    addSeeds(seeds, static_cast<AllRecords*>(nullptr));
    CompatibleDataIO::setLogSink([](const std::string&) {});

    std::mt19937 random(20240607);
    // The loop ends after 20000 rounds or 60 seconds, whichever comes first, which bounds the time
    // on a slow build.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int decoded = 0;
    int iterations = 0;
    for (; iterations < 20000 && std::chrono::steady_clock::now() < deadline; ++iterations) {
        const std::vector<uint8_t> input = mutate(seeds[random() % seeds.size()], random);
        bool holds = false;
        // An escaped exception and a false result fail separately, and both print the input in hex
        // so that it can be run again.
        ASSERT_NO_THROW(holds = tavtest::codecPropertyHolds(input.data(), input.size()))
            << "input " << tavtest::toHex(input);
        ASSERT_TRUE(holds) << "input " << tavtest::toHex(input);
        decoded += tavtest::reencode(input.data(), input.size()).has_value();
    }
    CompatibleDataIO::resetForTests();
    // More than one in twenty inputs must still decode, over 1000 of 20000; otherwise the loop
    // would exercise little but rejection. The share is taken from the rounds run, since the
    // deadline may cut them short.
    EXPECT_GT(decoded, iterations / 20) << "the mutations should not all be rejected";
}
