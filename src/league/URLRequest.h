#pragma once

#include <functional>
#include <map>
#include <string>

namespace aux {

class URLResponse;

// One HTTP request. Once passed to URLLoader::send the loader owns it and deletes it after its
// callback has returned; the callback runs on the loader's network thread.
class URLRequest {
public:
    using Callback = std::function<void(URLResponse*)>;

    static const std::string GET;
    static const std::string POST;
    static const std::string PUT;
    static const std::string DELETE;
    static const std::string HEAD;
    static const std::string PATCH;
    static const std::string HEADER_CONTENT_TYPE;
    static const std::string CONTENT_TYPE_JSON;
    static const std::string CONTENT_TYPE_TEXT;
    static const std::string CONTENT_TYPE_XML;
    static const std::string CONTENT_TYPE_FORM_URLENCODED;
    // A query or form value with every byte but the unreserved ones as %XX, so an '&', '#',
    // '%', '+' or space in it cannot change the request.
    static std::string percentEncode(const std::string& value);
    // The bound on a reply's body unless the request sets its own: far past any league reply.
    static constexpr int kDefaultMaxResponseLength = 4 << 20;

    URLRequest();
    URLRequest(std::string url, std::string method);

    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& method() const { return method_; }
    void setMethod(std::string method) { method_ = std::move(method); }
    std::map<std::string, std::string>& headers() { return headers_; }
    const std::map<std::string, std::string>& headers() const { return headers_; }
    // Empty when the name is absent.
    std::string header(const std::string& name) const;
    void setHeader(const std::string& name, const std::string& value) { headers_[name] = value; }
    void setContentType(const std::string& type) { setHeader(HEADER_CONTENT_TYPE, type); }
    const std::string& body() const { return body_; }
    void setBody(std::string body) { body_ = std::move(body); }
    const std::string& bodyFilePath() const { return bodyFilePath_; }
    void setBodyFilePath(std::string path) { bodyFilePath_ = std::move(path); }
    int priority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }
    Callback callback() const { return callback_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A reply whose body is longer fails like a transfer that broke, before it is held.
    int maxResponseLength() const { return maxResponseLength_; }
    void setMaxResponseLength(int length) { maxResponseLength_ = length; }

private:
    std::string url_;
    std::string method_;
    std::map<std::string, std::string> headers_;
    std::string body_;
    std::string bodyFilePath_;
    Callback callback_;
    int priority_ = 0;
    int maxResponseLength_ = kDefaultMaxResponseLength;
};

} // namespace aux
