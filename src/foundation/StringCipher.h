#pragma once

#include <mutex>
#include <string>

// Enciphers short settings values: RC4 keystream XOR plus a one-byte checksum, as Base64 text.
// Every value starts at keystream byte 0.
class StringCipher {
public:
    static constexpr int kKeystreamLength = 1024;

    static StringCipher* sharedInstance();

    // Null or empty: nothing (the key schedule needs at least one key byte).
    void setKey(const char* key);

    bool encryptString(const char* plain, int length, std::string& out) const;
    // The deciphered bytes up to the first zero byte.
    bool decryptString(const char* text, int length, std::string& out) const;

    // Characters of 0-9A-Z drawn from the operating system's random device.
    static void generateRandomKey(std::string& out, int length);

    static void ksa(unsigned char* state, const char* key, int keyLength);
    static void prga(unsigned char* state, unsigned char* out, int length);

private:
    StringCipher() = default;

    static std::mutex s_mutex;

    unsigned char state_[256] = {};
    unsigned char keystream_[kKeystreamLength] = {};
};
