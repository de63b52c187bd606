/*
 * Checks the AES wrapper against a published CBC vector and then at its edges. The first test
 * passes its own IV, so the result is fixed and can be compared byte by byte, while the second
 * leaves the IV out, so that two packets with the same text must differ. Both hand the decoded
 * Base64 back to decrypt, which finds the IV in the last 16 bytes.
 */
#include "tav/net/AESEncryptor.h"

#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

using plat::Crypto;
using tav::AESEncryptor;

// NIST SP 800-38A F.2.1: the cipher text of the four blocks, then the padding block, then the IV.
TEST(AESEncryptor, EncryptsTheNistVectorWithItsIvAppendedAndDecryptsItBack)
{
    AESEncryptor aes;
    aes.setKeyBytes(Crypto::hexDecode("2b7e151628aed2a6abf7158809cf4f3c"));
    const auto iv = Crypto::hexDecode("000102030405060708090a0b0c0d0e0f");
    const auto plain = Crypto::hexDecode("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                         "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const auto sealed = Crypto::base64Decode(aes.encryptForBase64(plain, iv));
    // 64 bytes of plain text fill four blocks, so padding adds a whole fifth: 64 + 16 + 16 for the
    // IV = 96.
    ASSERT_EQ(sealed.size(), 96u);
    EXPECT_EQ(Crypto::hexEncode(std::vector<uint8_t>(sealed.begin(), sealed.begin() + 64)),
              "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
              "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    EXPECT_EQ(std::vector<uint8_t>(sealed.end() - 16, sealed.end()), iv);
    EXPECT_EQ(aes.decrypt(sealed), plain);
}

TEST(AESEncryptor, DrawsAFreshIvForEveryPacketAndRefusesBadInput)
{
    AESEncryptor aes;
    EXPECT_THROW(aes.encryptForBase64({1, 2, 3}), std::runtime_error);
    try {
        aes.setKeyBytes(std::vector<uint8_t>(15, 0xAB));
        FAIL();
    } catch (const std::runtime_error& error) {
        // The length, never the key.
        EXPECT_STREQ(error.what(), "key length must be 16 : 15");
    }
    aes.setKeyBytes(std::vector<uint8_t>(16, 7));
    const std::vector<uint8_t> plain = {0, 0x31, 1, 2, 3};
    const auto a = aes.encryptForBase64(plain);
    const auto b = aes.encryptForBase64(plain);
    EXPECT_NE(a, b);
    EXPECT_EQ(aes.decrypt(Crypto::base64Decode(a)), plain);
    // 16 bytes leave no cipher block beside the IV, and 31 and 33 are not whole blocks.
    for (size_t length : {0u, 16u, 31u, 33u})
        EXPECT_THROW(aes.decrypt(std::vector<uint8_t>(length, 1)), std::exception) << length;
}
