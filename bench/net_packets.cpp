// The client's cost per game request: writing, encrypting and form-encoding one packet, and
// decrypting and decoding a login-sized reply of about 50 KB.
#include "platform/crypto/Crypto.h"
#include "platform/http/HttpClient.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/net/AESEncryptor.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/StrellPacketUtil.h"

#include <benchmark/benchmark.h>

namespace {

// Sixteen bytes make an AES-128 key. It is drawn anew on each call, so a reply must be decrypted
// with the same object that encrypted it.
tav::AESEncryptor sessionCipher()
{
    tav::AESEncryptor aes;
    aes.setKeyBytes(plat::Crypto::randomBytes(16));
    return aes;
}

// A reply shaped like the login data: many records' worth of texts and number lists.
std::vector<uint8_t> loginSizedReply(size_t targetBytes)
{
    tav::Value::List entries;
    tav::ByteBuffer measure;
    // Entries are encoded into a scratch buffer just to learn their size, and the last may
    // overshoot the target. The marker byte written later is not counted.
    while (measure.size() < targetBytes) {
        tav::Value::List numbers;
        for (int i = 0; i < 12; ++i)
            numbers.push_back(tav::Value::number(i * 1000 + int(entries.size())));
        tav::Value entry = tav::Value::list({tav::Value::text("robo-" + std::to_string(entries.size()) + "-名前テキスト"),
                                             tav::Value::list(std::move(numbers))});
        // Encoding must come before the move, which gives the entry's contents away.
        tav::CompatibleDataIO::encode(measure, entry);
        entries.push_back(std::move(entry));
    }
    tav::ByteBuffer buffer;
    // As a signed byte 181 is stored as -75, with the same eight bits.
    buffer.writeInt8(static_cast<int8_t>(181));
    tav::CompatibleDataIO::encode(buffer, tav::Value::list(std::move(entries)));
    return buffer.bytes();
}

void EncodeEncryptAndFormEncodeOneRequest(benchmark::State& state)
{
    const tav::AESEncryptor aes = sessionCipher();
    const std::string session(40, 's');
    for (auto _ : state) {
        // The packet is built anew in each pass, so its construction is part of the measured cost;
        // the cipher and session text are reused.
        auto packet = tav::StrellPacketUtil::createWithInt(tav::ServletConstants::PACKET_ENTER_ZONE, std::vector<int32_t>{12, 3, 1, 0});
        packet->sequence = static_cast<int8_t>(200);
        tav::ByteBuffer buffer;
        tav::CompatibleDataIO::write(buffer, tav::Value::record(packet));
        // Base64 can contain plus signs, which a form body would read as spaces, so the encrypted
        // text has to be form-encoded too.
        const std::string body = plat::HttpClient::formEncode({{"s", session}, {"e", aes.encryptForBase64(buffer.bytes())}});
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(EncodeEncryptAndFormEncodeOneRequest)->Unit(benchmark::kMicrosecond);

void DecryptAndDecodeA50KbLoginReply(benchmark::State& state)
{
    const tav::AESEncryptor aes = sessionCipher();
    const auto plain = loginSizedReply(50 * 1024);
    // Encrypted once, outside the loop, so only decrypting and decoding are timed.
    const auto sealed = aes.encrypt(plain, plat::Crypto::randomBytes(16));
    for (auto _ : state) {
        tav::ByteBuffer buffer(aes.decrypt(sealed));
        // Takes off the leading marker byte; without this, read would start on it instead of on
        // the list.
        buffer.readInt8();
        tav::Value reply = tav::CompatibleDataIO::read(buffer);
        benchmark::DoNotOptimize(reply);
    }
    // Throughput is counted in encrypted bytes, not in decoded ones.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sealed.size()));
    state.counters["replyBytes"] = double(sealed.size());
}
BENCHMARK(DecryptAndDecodeA50KbLoginReply)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
