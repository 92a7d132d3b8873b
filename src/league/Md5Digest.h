#pragma once

#include <string>

// MD5 of a byte string as 32 lowercase hexadecimal characters. Holds no state, so both the
// rendering and the network thread may sign at once.
class Md5Digest {
public:
    // Empty when the digest cannot be computed.
    static std::string hexDigest(const std::string& bytes);
};
