#pragma once

#include <mutex>
#include <string>

// Enciphers settings values: RC4 keystream XOR plus a one-byte checksum, as Base64 text.
// Every value starts at keystream byte 0, so a longer keystream reads every value a shorter
// one wrote.
class StringCipher {
public:
    // The longest value a settings key enciphers (a server token is kept whole), and room
    // before it for the key's name, which every plaintext starts with.
    static constexpr int kMaxValueLength = 4096;
    static constexpr int kMaxNameLength = 64;
    // The longest plaintext.
    static constexpr int kKeystreamLength = kMaxNameLength + kMaxValueLength;
    // The Base64 text of the longest plaintext and its checksum.
    static constexpr int kMaxTextLength = (kKeystreamLength + 1 + 2) / 3 * 4;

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
