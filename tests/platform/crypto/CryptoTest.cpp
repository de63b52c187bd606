/*
 * Compares AES-128-CBC, MD5, SHA-256, HMAC, Base64 and hex with published results, then gives the
 * cipher and the decoders malformed input that they must refuse with a CryptoError. Digests are
 * compared as hex text, while the cipher's binary inputs are written as hex and decoded by the
 * same class, so a broken hexDecode would show in the cipher tests too. Random bytes have no
 * expected value; only their length and difference are checked.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

using plat::AesCbcCipher;
using plat::Bytes;
using plat::Crypto;
using plat::CryptoError;

namespace {

Bytes hex(std::string_view text) { return Crypto::hexDecode(text); }

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

} // namespace

// The CBC-AES128 vectors of NIST SP 800-38A F.2.1; the padding block follows the four blocks.
TEST(AesCbcCipher, MatchesTheNistCbcVectorsAndPadsAWholeBlock)
{
    const AesCbcCipher cipher(hex("2b7e151628aed2a6abf7158809cf4f3c"));
    const Bytes iv = hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes expected = hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                               "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    const Bytes out = cipher.encrypt(iv, plain);
    // 64 bytes of input fill four blocks exactly, and padding still adds a fifth: 64 + 16 = 80.
    // Only the first 64 bytes can be compared with the vector, which has no padding.
    ASSERT_EQ(out.size(), 80u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 64), expected);
    EXPECT_EQ(cipher.decrypt(iv, out), plain);
}

TEST(AesCbcCipher, PadsEveryLengthToTheNextBlockAndRoundTrips)
{
    const AesCbcCipher cipher(hex("000102030405060708090a0b0c0d0e0f"));
    const Bytes iv(16, 0x42);
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        Bytes plain(length);
        for (size_t i = 0; i < length; ++i)
            plain[i] = uint8_t(i * 7);
        const Bytes out = cipher.encrypt(iv, plain);
        // Whole blocks plus one: length 15 gives 16 bytes, 16 gives 32 and 0 gives 16, so decrypt
        // has padding to remove at every length.
        EXPECT_EQ(out.size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(cipher.decrypt(iv, out), plain) << length;
    }
}

TEST(AesCbcCipher, RefusesBadKeysLengthsAndPadding)
{
    EXPECT_THROW(AesCbcCipher(Bytes(15)), CryptoError);
    EXPECT_THROW(AesCbcCipher(Bytes(17)), CryptoError);
    const AesCbcCipher cipher(Bytes(16, 1));
    const Bytes iv(16, 0);
    EXPECT_THROW(cipher.encrypt(Bytes(15), Bytes(3)), CryptoError);
    // Ciphertext holds at least one block and only whole ones, so empty and 17-byte input are
    // refused.
    EXPECT_THROW(cipher.decrypt(iv, Bytes()), CryptoError);
    EXPECT_THROW(cipher.decrypt(iv, Bytes(17)), CryptoError);
    // A flipped byte garbles the whole last block, so its padding no longer checks.
    Bytes out = cipher.encrypt(iv, Bytes(16, 0));
    // The 16 zero bytes encrypt to 32, so byte 20 lies in the second block, which holds nothing
    // but padding.
    out[20] ^= 0xFF;
    EXPECT_THROW(cipher.decrypt(iv, out), CryptoError);
}

TEST(Crypto, Md5MatchesTheReferenceDigests)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Crypto::hexEncode(Crypto::md5(std::string_view(text))), digest) << text;
}

TEST(Crypto, Sha256AndItsHmacMatchTheReferenceDigests)
{
    EXPECT_EQ(Crypto::hexEncode(Crypto::sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The first and second cases of the HMAC-SHA-256 test vectors.
    const Bytes key(20, 0x0b);
    EXPECT_EQ(Crypto::hexEncode(Crypto::hmacSha256(key, "Hi There")),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    const std::string jefe = "Jefe";
    // The key parameter takes bytes, so the text key is viewed in place; jefe must outlive the
    // call.
    EXPECT_EQ(Crypto::hexEncode(Crypto::hmacSha256(std::span(reinterpret_cast<const uint8_t*>(jefe.data()), jefe.size()),
                                                   "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Crypto, Base64MatchesTheReferenceVectorsBothWays)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::base64Encode(bytesOf(plain)), encoded);
        EXPECT_EQ(Crypto::base64Decode(encoded), bytesOf(plain));
    }
    const Bytes all = [] {
        Bytes b(256);
        for (int i = 0; i < 256; ++i)
            b[i] = uint8_t(i);
        return b;
    }();
    // 256 bytes give 344 characters, long enough for an encoder that wraps its lines to show a
    // newline.
    const std::string text = Crypto::base64Encode(all);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Crypto::base64Decode(text), all);
}

TEST(Crypto, Base64AndHexRefuseMalformedText)
{
    // Besides bad lengths, misplaced padding and foreign characters, this covers unused bits that
    // are not zero: in "Zh==" the h is 33, binary 100001, and its low four bits belong to no byte.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v\n", "Zh==", "Zm9=", "Zm 9", "====", "Zm=v"})
        EXPECT_THROW(Crypto::base64Decode(bad), CryptoError) << bad;
    EXPECT_EQ(Crypto::hexEncode(hex("00FFa5")), "00ffa5");
    EXPECT_THROW(hex("abc"), CryptoError);
    EXPECT_THROW(hex("zz"), CryptoError);
}

TEST(Crypto, RandomBytesHaveTheLengthAskedAndDiffer)
{
    EXPECT_TRUE(Crypto::randomBytes(0).empty());
    const Bytes a = Crypto::randomBytes(16);
    const Bytes b = Crypto::randomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    // Two equal draws of 128 random bits are too unlikely to matter.
    EXPECT_NE(a, b);
}
