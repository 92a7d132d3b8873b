/*
 * Checks StringCipher from the bottom up: the raw RC4 key schedule and keystream against known
 * answers, then the Base64 text form with its checksum byte, then random keys. The encrypt and
 * decrypt helpers go through one shared instance whose key outlives a test, so a test that uses
 * them must call setKey first.
 */
#include "src/foundation/StringCipher.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Two digits a byte, high half first, to match the way the known answers are written.
std::string hex(const unsigned char* bytes, size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// A refusal fails the running test but does not stop it; the caller then gets whatever out holds.
std::string encrypt(const std::string& plain)
{
    std::string out;
    EXPECT_TRUE(StringCipher::sharedInstance()->encryptString(plain.data(), static_cast<int>(plain.size()), out));
    return out;
}

// Hands the result back unchecked, so tests can also expect a refusal.
bool decrypt(const std::string& text, std::string& out)
{
    return StringCipher::sharedInstance()->decryptString(text.data(), static_cast<int>(text.size()), out);
}

TEST(StringCipherTest, Rc4KnownAnswers)
{
    struct Case {
        const char* key;
        const char* plain;
        const char* cipherHex;
    };
    const Case cases[] = {{"Key", "Plaintext", "bbf316e8d940af0ad3"},
                          {"Wiki", "pedia", "1021bf0420"},
                          {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        unsigned char state[256];
        unsigned char stream[32];
        // The key schedule must fill state before prga draws from it. The 32-byte buffers suffice
        // because the longest plaintext here has 14 bytes.
        StringCipher::ksa(state, c.key, static_cast<int>(std::strlen(c.key)));
        const int length = static_cast<int>(std::strlen(c.plain));
        StringCipher::prga(state, stream, length);
        unsigned char cipher[32];
        for (int i = 0; i < length; ++i) {
            // RC4 enciphers by XOR with the keystream: 'P' is 0x50 and the first stream byte under
            // "Key" is 0xeb, giving 0xbb.
            cipher[i] = static_cast<unsigned char>(c.plain[i]) ^ stream[i];
        }
        EXPECT_EQ(hex(cipher, static_cast<size_t>(length)), c.cipherHex);
    }
}

TEST(StringCipherTest, EnciphersWithChecksumFromKeystreamStart)
{
    StringCipher::sharedInstance()->setKey("Key");
    // RC4 bytes bb f3 16 e8 d9 40 af 0a d3, then their sum modulo 256 (0x51).
    EXPECT_EQ(encrypt("Plaintext"), "u/MW6NlArwrTUQ==");
    // Equal texts give equal results because the keystream starts afresh on each call and does not
    // run on.
    EXPECT_EQ(encrypt("Plaintext"), encrypt("Plaintext"));
    // With no bytes to add up the checksum is 0, so the text holds that one byte.
    EXPECT_EQ(encrypt(""), "AA==");

    std::string out;
    ASSERT_TRUE(decrypt("u/MW6NlArwrTUQ==", out));
    EXPECT_EQ(out, "Plaintext");
    ASSERT_TRUE(decrypt("AA==", out));
    EXPECT_EQ(out, "");

    // An empty key keeps the one in use: the key schedule needs a key byte.
    StringCipher::sharedInstance()->setKey("");
    StringCipher::sharedInstance()->setKey(nullptr);
    EXPECT_EQ(encrypt("Plaintext"), "u/MW6NlArwrTUQ==");
}

TEST(StringCipherTest, RefusesDamagedOrOverlongTexts)
{
    StringCipher::sharedInstance()->setKey("Key");
    // A marker value: a refused text must leave the output string as it was.
    std::string out = "untouched";
    EXPECT_FALSE(decrypt("u/MW6NlArwrTUg==", out)); // checksum off by one
    EXPECT_FALSE(decrypt("u/MW6Nl Arw", out));      // not Base64
    EXPECT_FALSE(decrypt("", out));                 // no byte at all
    EXPECT_EQ(out, "untouched");

    constexpr int kLongest = StringCipher::kKeystreamLength;
    EXPECT_FALSE(
        StringCipher::sharedInstance()->encryptString(std::string(kLongest + 1, 'x').data(), kLongest + 1, out));
    EXPECT_FALSE(StringCipher::sharedInstance()->encryptString("x", -1, out));
    // Whatever enciphers deciphers, up to the longest plaintext.
    for (int length : {767, 768, 1024, 4096, kLongest}) {
        const std::string plain(length, 'a');
        ASSERT_TRUE(decrypt(encrypt(plain), out)) << length;
        EXPECT_EQ(out, plain);
    }
    EXPECT_FALSE(decrypt(encrypt(std::string(kLongest, 'a')) + "QUFB", out));
}

TEST(StringCipherTest, ValuesWrittenWithTheFirstKilobyteOfKeystreamStillRead)
{
    // Enciphered under "Key" when the keystream was 1024 bytes long.
    StringCipher::sharedInstance()->setKey("Key");
    std::string out;
    ASSERT_TRUE(decrypt("u/MW6NlArwrTUQ==", out));
    EXPECT_EQ(out, "Plaintext");
    // 1000 characters stay within the first 1024 keystream bytes, so the shorter keystream gives
    // the same text.
    const std::string plain(1000, 'z');
    const std::string text = encrypt(plain);
    // Its first bytes, and its last ones with the checksum over all of them.
    EXPECT_EQ(text.substr(0, 16), "keUN+81OsAjdYzBS");
    EXPECT_EQ(text.substr(text.size() - 8), "EFOM6/U=");
    ASSERT_TRUE(decrypt(text, out));
    EXPECT_EQ(out, plain);
}

TEST(StringCipherTest, DecipheredTextEndsAtFirstZeroByte)
{
    StringCipher::sharedInstance()->setKey("Key");
    std::string out;
    // The explicit length 5 keeps the inner zero byte, so all five bytes are enciphered and the
    // cut happens on reading.
    ASSERT_TRUE(decrypt(encrypt(std::string("ab\0cd", 5)), out));
    EXPECT_EQ(out, "ab");
}

TEST(StringCipherTest, RandomKeyTakesTheDeviceValueModulo36)
{
    // Modulo 36 these values become 0, 35, 0, 35 and 10, which pick '0', 'Z', '0', 'Z' and 'A'.
    engine::Random::setRandomDeviceSource(engine::Random::scripted({0, 35, 36, 71, 10}));
    std::string key = "old";
    StringCipher::generateRandomKey(key, 5);
    EXPECT_EQ(key, "0Z0ZA");
    StringCipher::generateRandomKey(key, 0);
    EXPECT_EQ(key, "");
    // The script is dropped before the longer key, which can then be checked just by its length
    // and alphabet.
    engine::Random::setRandomDeviceSource(nullptr);

    StringCipher::generateRandomKey(key, 32);
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
}

} // namespace
