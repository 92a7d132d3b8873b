#pragma once

#include <map>
#include <memory>
#include <string>

namespace aux {

class URLRequest;

// The reply to one request, made by the loader and deleted as soon as the request's callback
// returns: a callback copies what it keeps.
class URLResponse {
public:
    explicit URLResponse(URLRequest* request);
    ~URLResponse();
    URLResponse(const URLResponse&) = delete;
    URLResponse& operator=(const URLResponse&) = delete;

    URLRequest* request() const { return request_; }
    long responseCode() const { return responseCode_; }
    void setResponseCode(long code) { responseCode_ = code; }
    const std::string& body() const { return body_; }
    void setBody(std::string body) { body_ = std::move(body); }
    const std::map<std::string, std::string>& headers() const { return headers_; }
    // Empty when the name is absent.
    std::string header(const std::string& name) const;
    void setHeader(const std::string& name, const std::string& value) { headers_[name] = value; }
    // Keeps a copy of the reply bytes followed by one zero byte.
    void setData(const std::string& bytes);

    // The reply bytes and one zero byte after them; null when there was no reply.
    const char* data() const { return data_; }
    // The number of reply bytes, the zero byte not counted.
    int dataLength() const { return dataLength_; }
    // A 200 reply with at least one byte: the only kind the callers read.
    bool isUsable() const { return responseCode_ == 200 && dataLength_ > 0; }

private:
    char* data_ = nullptr;
    int dataLength_ = 0;
    URLRequest* request_;
    std::map<std::string, std::string> headers_;
    std::string body_;
    long responseCode_ = 0;
};

} // namespace aux
