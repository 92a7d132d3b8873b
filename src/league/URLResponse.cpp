#include "src/league/URLResponse.h"

#include <climits>
#include <cstring>

namespace aux {

URLResponse::URLResponse(URLRequest* request) : request_(request)
{
}

URLResponse::~URLResponse()
{
    delete[] data;
}

std::string URLResponse::header(const std::string& name) const
{
    auto found = headers_.find(name);
    return found != headers_.end() ? found->second : std::string();
}

void URLResponse::setData(const std::string& bytes)
{
    delete[] data;
    // A reply too large for the length field is not a usable reply.
    if (bytes.size() > static_cast<size_t>(INT_MAX - 1)) {
        data = nullptr;
        dataLength = 0;
        return;
    }
    data = new char[bytes.size() + 1];
    std::memcpy(data, bytes.data(), bytes.size());
    data[bytes.size()] = '\0';
    dataLength = static_cast<int>(bytes.size());
}

} // namespace aux
