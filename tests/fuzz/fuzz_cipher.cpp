// Arbitrary bytes as Base64 text and as an enciphered settings value; enciphering the bytes as
// a plaintext must decipher to them again (up to a first zero byte).
#include "src/foundation/Base64Encoding.h"
#include "src/foundation/StringCipher.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StringCipher* cipher = StringCipher::sharedInstance();
    cipher->setKey("0123456789ABCDEFGHIJKLMNOPQRSTUV");
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<unsigned char> decoded(size);
    size_t length = decoded.size();
    Base64Encoding::base64decode(text.c_str(), text.size(), decoded.data(), &length);

    std::string plain;
    cipher->decryptString(text.c_str(), static_cast<int>(text.size()), plain);

    std::string enciphered;
    if (cipher->encryptString(text.data(), static_cast<int>(text.size()), enciphered)) {
        std::string back;
        if (!cipher->decryptString(enciphered.c_str(), static_cast<int>(enciphered.size()), back) ||
            back != text.substr(0, text.find('\0'))) {
            std::fprintf(stderr, "an enciphered value does not decipher to its plaintext\n");
            std::abort();
        }
    }
    return 0;
}
