/*
 * Owns the buffer of reply bytes, which setData replaces and the destructor frees; the request
 * pointer is only borrowed.
 */
#include "src/league/URLResponse.h"

#include <climits>
#include <cstring>

namespace aux {

URLResponse::URLResponse(URLRequest* request) : request_(request)
{
}

URLResponse::~URLResponse()
{
    delete[] data_;
}

std::string URLResponse::header(const std::string& name) const
{
    auto found = headers_.find(name);
    return found != headers_.end() ? found->second : std::string();
}

void URLResponse::setData(const std::string& bytes)
{
    delete[] data_;
    // A reply too large for the length field is not a usable reply.
    if (bytes.size() > static_cast<size_t>(INT_MAX - 1)) {
        // The old buffer is already freed, so the pointer must not survive; length 0 makes
        // isUsable() false.
        data_ = nullptr;
        dataLength_ = 0;
        return;
    }
    // "abc" takes 4 bytes and reports a length of 3.
    data_ = new char[bytes.size() + 1];
    std::memcpy(data_, bytes.data(), bytes.size());
    data_[bytes.size()] = '\0';
    dataLength_ = static_cast<int>(bytes.size());
}

} // namespace aux
