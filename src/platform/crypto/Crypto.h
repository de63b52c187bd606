// The cryptographic primitives the client needs: AES-128-CBC with PKCS#5 padding, MD5, SHA-256 and
// its HMAC, random
// bytes from the operating system's generator, Base64 and hex. Nothing outside Crypto.cpp sees
// the library behind them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

using Bytes = std::vector<uint8_t>;

// A cipher or decoding failure: a wrong key or IV length, a cipher text that is not whole
// blocks, bad padding, a text that is not Base64 or hex. The message never carries the data.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// AES-128 in CBC mode with PKCS#5 padding under one key; the key schedule is made once.
class AesCbcCipher {
public:
    static constexpr size_t KEY_LENGTH = 16;
    static constexpr size_t BLOCK_LENGTH = 16;

    // Throws CryptoError when the key is not 16 bytes.
    explicit AesCbcCipher(std::span<const uint8_t> key);
    ~AesCbcCipher();
    AesCbcCipher(const AesCbcCipher&) = delete;
    AesCbcCipher& operator=(const AesCbcCipher&) = delete;

    // Pads to the next whole block (a whole extra block when the length is already one).
    Bytes encrypt(std::span<const uint8_t> iv, std::span<const uint8_t> plain) const;
    // Throws CryptoError for a length that is not whole blocks or for bad padding.
    Bytes decrypt(std::span<const uint8_t> iv, std::span<const uint8_t> cipher) const;

private:
    struct Contexts;
    std::unique_ptr<Contexts> contexts_;
};

class Crypto {
public:
    static Bytes md5(std::span<const uint8_t> data);
    static Bytes md5(std::string_view text);
    static Bytes sha256(std::string_view text);
    // HMAC-SHA-256 of the text under the key.
    static Bytes hmacSha256(std::span<const uint8_t> key, std::string_view text);
    // Bytes from the operating system's cryptographic generator; throws CryptoError if it fails.
    static Bytes randomBytes(size_t count);

    // Standard alphabet, "=" padding, no line breaks.
    static std::string base64Encode(std::span<const uint8_t> data);
    // Accepts exactly what base64Encode writes; throws CryptoError for anything else.
    static Bytes base64Decode(std::string_view text);

    // Lower-case hex digits, two per byte.
    static std::string hexEncode(std::span<const uint8_t> data);
    // Either case; throws CryptoError for an odd length or a non-hex character.
    static Bytes hexDecode(std::string_view text);
};

} // namespace plat
