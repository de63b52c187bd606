/*
 * Encrypts and decrypts packet bodies laid out as cipher text followed by the IV. setKeyBytes()
 * must succeed first, since both directions go through cipher(), which throws without a key.
 */
#include "tav/net/AESEncryptor.h"

#include <span>
#include <stdexcept>

namespace tav {

void AESEncryptor::setKeyBytes(const std::vector<uint8_t>& bytes)
{
    // Checked before cipher_ is touched, so a bad length leaves an earlier key in force.
    if (bytes.size() != KEY_LENGTH)
        throw std::runtime_error("key length must be 16 : " + std::to_string(bytes.size()));
    cipher_ = std::make_shared<plat::AesCbcCipher>(bytes);
}

const plat::AesCbcCipher& AESEncryptor::cipher() const
{
    if (!cipher_)
        throw std::runtime_error("no session key");
    return *cipher_;
}

std::vector<uint8_t> AESEncryptor::encrypt(const std::vector<uint8_t>& buffer, const std::vector<uint8_t>& iv) const
{
    // 20 bytes are padded to 32, and the IV makes 48; 16 bytes also give 48, as padding adds a
    // whole block.
    std::vector<uint8_t> out = cipher().encrypt(iv, buffer);
    out.insert(out.end(), iv.begin(), iv.end());
    return out;
}

std::string AESEncryptor::encryptForBase64(const std::vector<uint8_t>& buffer, const std::vector<uint8_t>& iv) const
{
    return plat::Crypto::base64Encode(encrypt(buffer, iv));
}

std::string AESEncryptor::encryptForBase64(const std::vector<uint8_t>& buffer) const
{
    return encryptForBase64(buffer, generateRandomBytes(plat::AesCbcCipher::BLOCK_LENGTH));
}

std::vector<uint8_t> AESEncryptor::decrypt(const std::vector<uint8_t>& buffer) const
{
    constexpr size_t IV = plat::AesCbcCipher::BLOCK_LENGTH;
    // Padding makes even an empty text one block, so with the IV 32 bytes is the minimum.
    if (buffer.size() < 2 * IV)
        throw plat::CryptoError("encrypted body of " + std::to_string(buffer.size()) + " bytes is too short");
    const std::span<const uint8_t> all(buffer);
    return cipher().decrypt(all.subspan(buffer.size() - IV), all.first(buffer.size() - IV));
}

} // namespace tav
