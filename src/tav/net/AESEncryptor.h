// The session cipher of the game packets: AES-128-CBC with PKCS#5 padding under the key of the
// login reply, a fresh random IV per packet carried after the cipher text.
#pragma once

#include "platform/crypto/Crypto.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class AESEncryptor {
public:
    static constexpr size_t KEY_LENGTH = 16;

    // Throws std::runtime_error "key length must be 16 : " + the length for any other length;
    // the key itself never goes into a message.
    void setKeyBytes(const std::vector<uint8_t>& bytes);
    bool hasKey() const { return cipher_ != nullptr; }
    // Base64 of the cipher text of buffer under a new random IV, followed by that IV.
    std::string encryptForBase64(const std::vector<uint8_t>& buffer) const;
    // The same with a given IV (benchmarks and known-answer tests).
    std::string encryptForBase64(const std::vector<uint8_t>& buffer, const std::vector<uint8_t>& iv) const;
    // Takes the IV from the last 16 bytes; throws for a wrong length or padding.
    std::vector<uint8_t> decrypt(const std::vector<uint8_t>& buffer) const;
    // The IV-after-cipher-text form without Base64 (what the stand-in server sends).
    std::vector<uint8_t> encrypt(const std::vector<uint8_t>& buffer, const std::vector<uint8_t>& iv) const;

    static std::vector<uint8_t> generateRandomBytes(size_t count) { return plat::Crypto::randomBytes(count); }

private:
    const plat::AesCbcCipher& cipher() const;

    std::shared_ptr<plat::AesCbcCipher> cipher_;
};

} // namespace tav
