/*
 * Turns settings text into Base64 and back by XOR with a keystream computed once per key. setKey
 * has to run first: it rebuilds state_ through ksa, then lets prga fill keystream_, which
 * encryptString and decryptString read from byte 0 and leave unchanged. The enciphered bytes carry
 * a trailing checksum byte, by which decryptString detects damaged text before it deciphers.
 */
#include "src/foundation/StringCipher.h"

#include "engine/base/SingletonSlot.h"
#include "engine/platform/Random.h"
#include "src/foundation/Base64Encoding.h"

#include <cstring>
#include <utility>
#include <vector>

std::mutex StringCipher::s_mutex;

StringCipher* StringCipher::sharedInstance()
{
    static engine::SingletonSlot<StringCipher> instance;
    return instance.get([] { return new StringCipher(); });
}

void StringCipher::setKey(const char* key)
{
    if (key == nullptr || key[0] == '\0') {
        return;
    }
    std::lock_guard<std::mutex> lock(s_mutex);
    ksa(state_, key, static_cast<int>(std::strlen(key)));
    prga(state_, keystream_, kKeystreamLength);
}

bool StringCipher::encryptString(const char* plain, int length, std::string& out) const
{
    if (length < 0 || length > kKeystreamLength) {
        return false;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(length) + 1);
    unsigned checksum = 0;
    for (int i = 0; i < length; ++i) {
        bytes[i] = static_cast<unsigned char>(plain[i]) ^ keystream_[i];
        // Sums the enciphered bytes, not the plain ones, so decryptString can check them without
        // deciphering. Bytes 200 and 100 sum to 300, and the stored checksum is 44.
        checksum += bytes[i];
    }
    bytes[length] = static_cast<unsigned char>(checksum & 0xFF);
    std::vector<char> encoded(kMaxTextLength + 1);
    // base64encode reports success as 1 but base64decode as 0, so the two tests differ on purpose.
    if (Base64Encoding::base64encode(bytes.data(), bytes.size(), encoded.data(), encoded.size()) != 1) {
        return false;
    }
    out = encoded.data();
    return true;
}

bool StringCipher::decryptString(const char* text, int length, std::string& out) const
{
    if (text == nullptr || length < 0 || length > kMaxTextLength) {
        return false;
    }
    std::vector<unsigned char> bytes(kKeystreamLength + 1);
    size_t count = bytes.size();
    if (Base64Encoding::base64decode(text, static_cast<size_t>(length), bytes.data(), &count) != 0 || count == 0) {
        return false;
    }
    // The last decoded byte is the checksum. The buffer holds 4161 bytes, so n is at most 4160,
    // the length of the keystream.
    const size_t n = count - 1;
    unsigned checksum = 0;
    for (size_t i = 0; i < n; ++i) {
        checksum += bytes[i];
    }
    if (static_cast<unsigned char>(checksum & 0xFF) != bytes[n]) {
        return false;
    }
    std::string plain;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = bytes[i] ^ keystream_[i];
        if (c == 0) {
            break;
        }
        plain += static_cast<char>(c);
    }
    out = std::move(plain);
    return true;
}

void StringCipher::generateRandomKey(std::string& out, int length)
{
    static const char kCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    out.clear();
    for (int i = 0; i < length; ++i) {
        // 36 leaves out the array's closing zero byte.
        out += kCharacters[engine::Random::randomDevice() % 36];
    }
}

void StringCipher::ksa(unsigned char* state, const char* key, int keyLength)
{
    for (int i = 0; i < 256; ++i) {
        state[i] = static_cast<unsigned char>(i);
    }
    // Keeps the modulo below from dividing by zero; state is then left in the order 0 to 255.
    if (keyLength <= 0) {
        return;
    }
    unsigned j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + state[i] + static_cast<unsigned char>(key[i % keyLength])) & 0xFF;
        std::swap(state[i], state[j]);
    }
}

void StringCipher::prga(unsigned char* state, unsigned char* out, int length)
{
    unsigned i = 0;
    unsigned j = 0;
    for (int k = 0; k < length; ++k) {
        i = (i + 1) & 0xFF;
        j = (j + state[i]) & 0xFF;
        std::swap(state[i], state[j]);
        out[k] = state[(state[i] + state[j]) & 0xFF];
    }
}
