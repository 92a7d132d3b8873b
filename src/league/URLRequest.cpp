/*
 * Gives a request its fixed method and header names, its starting state, and the encoder for
 * values that go into a URL or form body.
 */
#include "src/league/URLRequest.h"

namespace aux {

const std::string URLRequest::GET = "GET";
const std::string URLRequest::POST = "POST";
const std::string URLRequest::PUT = "PUT";
const std::string URLRequest::DELETE = "DELETE";
const std::string URLRequest::HEAD = "HEAD";
const std::string URLRequest::PATCH = "PATCH";
const std::string URLRequest::HEADER_CONTENT_TYPE = "Content-Type";
const std::string URLRequest::CONTENT_TYPE_JSON = "application/json";
const std::string URLRequest::CONTENT_TYPE_TEXT = "text/plain";
const std::string URLRequest::CONTENT_TYPE_XML = "text/xml";
const std::string URLRequest::CONTENT_TYPE_FORM_URLENCODED = "application/x-www-form-urlencoded";

// The literal does not depend on the GET constant, so a request built during static initialization
// gets its method whatever the order.
URLRequest::URLRequest() : method_("GET")
{
}

URLRequest::URLRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method))
{
}

std::string URLRequest::header(const std::string& name) const
{
    // find() adds no entry for an absent name. Names match by exact case, so "content-type" does
    // not find "Content-Type".
    auto found = headers_.find(name);
    return found != headers_.end() ? found->second : std::string();
}

std::string URLRequest::percentEncode(const std::string& value)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value) {
        // A plain char may be negative above 0x7F and would then give a negative index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            // A space, 0x20, becomes %20; a two-byte UTF-8 character such as C3 A9 becomes %C3%A9.
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace aux
