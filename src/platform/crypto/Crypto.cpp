/*
 * Wraps OpenSSL's digest, HMAC, random and cipher calls, and does Base64 and hex by hand. A cipher
 * object keys one context per direction in its constructor; encrypt and decrypt then restart
 * theirs with the caller's IV, so one message does not chain into the next. Detected failures
 * become CryptoError, with lengths and offsets in the message but not the data.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <climits>

namespace plat {

namespace {

// Lets unique_ptr free the context, also when a constructor or a later call throws.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

CipherCtx newContext()
{
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw CryptoError("cannot allocate a cipher context");
    return ctx;
}

// OpenSSL takes the IV as a bare pointer and reads 16 bytes from it, so the length has to be
// checked here.
void checkIv(std::span<const uint8_t> iv)
{
    if (iv.size() != AesCbcCipher::BLOCK_LENGTH)
        throw CryptoError("IV length must be 16, got " + std::to_string(iv.size()));
}

// OpenSSL counts in int. Keeping one block below INT_MAX leaves room for padding, so the sum of
// written and last cannot overflow.
int checkedLength(size_t size)
{
    if (size > static_cast<size_t>(INT_MAX) - AesCbcCipher::BLOCK_LENGTH)
        throw CryptoError("buffer too large for the cipher");
    return static_cast<int>(size);
}

constexpr char BASE64_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a character, or -1 outside the alphabet. The padding sign also gives
// -1, which is how base64Decode rejects it in a wrong place.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// One context per direction, keyed once; each call only sets a new IV.
struct AesCbcCipher::Contexts {
    // Even a const encrypt or decrypt changes its context, so calls in the same direction on one
    // cipher object must not overlap.
    CipherCtx encrypt = newContext();
    CipherCtx decrypt = newContext();
};

AesCbcCipher::AesCbcCipher(std::span<const uint8_t> key)
{
    if (key.size() != KEY_LENGTH)
        throw CryptoError("key length must be 16, got " + std::to_string(key.size()));
    contexts_ = std::make_unique<Contexts>();
    // The IV is left null here and supplied by each call; the key pointer is not needed after
    // this.
    if (EVP_EncryptInit_ex(contexts_->encrypt.get(), EVP_aes_128_cbc(), nullptr, key.data(), nullptr) != 1
        || EVP_DecryptInit_ex(contexts_->decrypt.get(), EVP_aes_128_cbc(), nullptr, key.data(), nullptr) != 1)
        throw CryptoError("cannot set up AES-128-CBC");
}

AesCbcCipher::~AesCbcCipher() = default;

Bytes AesCbcCipher::encrypt(std::span<const uint8_t> iv, std::span<const uint8_t> plain) const
{
    checkIv(iv);
    EVP_CIPHER_CTX* ctx = contexts_->encrypt.get();
    const int length = checkedLength(plain.size());
    // Null cipher and key keep those set in the constructor; the new IV also discards whatever an
    // earlier failed call left in the context.
    if (EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, iv.data()) != 1)
        throw CryptoError("cannot start AES encryption");
    // Padding adds 1 to 16 bytes, so one extra block is always enough. For 20 bytes, Update writes
    // 16 and Final another 16, giving 32.
    Bytes out(plain.size() + BLOCK_LENGTH);
    int written = 0;
    int last = 0;
    if (EVP_EncryptUpdate(ctx, out.data(), &written, plain.data(), length) != 1
        || EVP_EncryptFinal_ex(ctx, out.data() + written, &last) != 1)
        throw CryptoError("AES encryption failed");
    out.resize(static_cast<size_t>(written + last));
    return out;
}

Bytes AesCbcCipher::decrypt(std::span<const uint8_t> iv, std::span<const uint8_t> cipher) const
{
    checkIv(iv);
    // Padding makes even an empty plain text one block long, so an empty cipher text cannot be
    // valid.
    if (cipher.empty() || cipher.size() % BLOCK_LENGTH != 0)
        throw CryptoError("cipher text length " + std::to_string(cipher.size()) + " is not a whole number of blocks");
    EVP_CIPHER_CTX* ctx = contexts_->decrypt.get();
    const int length = checkedLength(cipher.size());
    if (EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, iv.data()) != 1)
        throw CryptoError("cannot start AES decryption");
    Bytes out(cipher.size() + BLOCK_LENGTH);
    int written = 0;
    int last = 0;
    // Update holds back the last block, because its padding can be checked only once the input is
    // known to be over. For 32 bytes that hold 20 of text, it writes 16 and Final the other 4.
    if (EVP_DecryptUpdate(ctx, out.data(), &written, cipher.data(), length) != 1)
        throw CryptoError("AES decryption failed");
    // A wrong key or altered data usually shows up here, but not surely: the last block may
    // decrypt to valid padding by chance. Success does not prove the data genuine.
    if (EVP_DecryptFinal_ex(ctx, out.data() + written, &last) != 1)
        throw CryptoError("bad padding");
    out.resize(static_cast<size_t>(written + last));
    return out;
}

Bytes Crypto::md5(std::span<const uint8_t> data)
{
    Bytes digest(16);
    unsigned int size = 0;
    // The reported size is checked too, so a digest of another length cannot pass as a full one.
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != 16)
        throw CryptoError("MD5 failed");
    return digest;
}

Bytes Crypto::md5(std::string_view text)
{
    return md5(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Bytes Crypto::sha256(std::string_view text)
{
    Bytes digest(32);
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 || size != 32)
        throw CryptoError("SHA-256 failed");
    return digest;
}

Bytes Crypto::hmacSha256(std::span<const uint8_t> key, std::string_view text)
{
    Bytes digest(32);
    unsigned int size = 0;
    // The key length is tested first, since HMAC takes it as an int and the cast would otherwise
    // change it.
    if (key.size() > static_cast<size_t>(INT_MAX)
        || !HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
                 text.size(), digest.data(), &size)
        || size != 32)
        throw CryptoError("HMAC-SHA-256 failed");
    return digest;
}

Bytes Crypto::randomBytes(size_t count)
{
    Bytes out(count);
    // RAND_bytes also counts in int. A count of 0 returns an empty result without asking the
    // generator.
    if (count > static_cast<size_t>(INT_MAX) || (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1))
        throw CryptoError("the random generator failed");
    return out;
}

std::string Crypto::base64Encode(std::span<const uint8_t> data)
{
    std::string out;
    // Rounds up to whole groups of three: 4 bytes need 2 groups, hence 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // Three bytes form one 24-bit number, cut into four 6-bit indexes from the top.
        const uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        out += BASE64_ALPHABET[v >> 18 & 63];
        out += BASE64_ALPHABET[v >> 12 & 63];
        out += BASE64_ALPHABET[v >> 6 & 63];
        out += BASE64_ALPHABET[v & 63];
    }
    const size_t rest = data.size() - i;
    if (rest > 0) {
        // The remaining one or two bytes sit at the top with zeros below. The single byte 0x4D
        // gives indexes 19 and 16, written as "TQ==".
        uint32_t v = uint32_t(data[i]) << 16;
        if (rest == 2)
            v |= uint32_t(data[i + 1]) << 8;
        out += BASE64_ALPHABET[v >> 18 & 63];
        out += BASE64_ALPHABET[v >> 12 & 63];
        out += rest == 2 ? BASE64_ALPHABET[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

Bytes Crypto::base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        throw CryptoError("Base64 text length is not a multiple of 4");
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        // Padding counts in the last group alone, and the third character counts only if the
        // fourth is padding too. Elsewhere "=" is left for the character check to refuse.
        const int pad = lastGroup ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::array<int, 4> v{};
        for (int k = 0; k < 4 - pad; ++k) {
            v[k] = base64Value(text[i + k]);
            if (v[k] < 0)
                throw CryptoError("not a Base64 character at offset " + std::to_string(i + k));
        }
        // Padded places stay 0 in v. "QQ==" gives 0x410000 and decodes to 0x41, while "QR==" gives
        // 0x411000 and is refused for its leftover bit.
        const uint32_t bits = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        // Bits below the last whole byte must be zero, so each text has one decoding.
        if ((pad == 1 && (bits & 0xFF)) || (pad == 2 && (bits & 0xFFFF)))
            throw CryptoError("non-canonical Base64 padding");
        out.push_back(uint8_t(bits >> 16));
        if (pad < 2)
            out.push_back(uint8_t(bits >> 8));
        if (pad < 1)
            out.push_back(uint8_t(bits));
    }
    return out;
}

std::string Crypto::hexEncode(std::span<const uint8_t> data)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (uint8_t b : data) {
        // High half first, so 0xAF becomes "af"; hexDecode joins the halves in the same order.
        out += DIGITS[b >> 4];
        out += DIGITS[b & 15];
    }
    return out;
}

Bytes Crypto::hexDecode(std::string_view text)
{
    if (text.size() % 2 != 0)
        throw CryptoError("hex text has an odd length");
    Bytes out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        // Names the first bad digit of the pair, so the offset is the leftmost fault in the text.
        if (hi < 0 || lo < 0)
            throw CryptoError("not a hex digit at offset " + std::to_string(hi < 0 ? i : i + 1));
        out.push_back(uint8_t(hi << 4 | lo));
    }
    return out;
}

} // namespace plat
