/*
 * Runs the bytes through OpenSSL's init, update and final steps and spells the digest out as hex.
 */
#include "src/league/Md5Digest.h"

#include <openssl/evp.h>

std::string Md5Digest::hexDigest(const std::string& bytes)
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context == nullptr)
        return std::string();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The chain stops at the first failing step; the context is freed before the outcome is
    // tested, so both outcomes release it.
    const bool done = EVP_DigestInit_ex(context, EVP_md5(), nullptr) == 1 &&
                      EVP_DigestUpdate(context, bytes.data(), bytes.size()) == 1 &&
                      EVP_DigestFinal_ex(context, digest, &length) == 1;
    EVP_MD_CTX_free(context);
    if (!done)
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0x3a gives '3', then 'a'.
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0f];
    }
    return text;
}
