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

URLRequest::URLRequest() : method_("GET") {}

URLRequest::URLRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

std::string URLRequest::header(const std::string& name) const
{
    auto found = headers_.find(name);
    return found != headers_.end() ? found->second : std::string();
}

} // namespace aux
