#pragma once

// HTTP requests of the program: the one-shot operations the catalogues and the update use
// (GetText, PostForm, GetToFile) and the persistent client of the draws download. All of them run
// on libcurl with the same safety rules: only http and https, for the first request and for every
// redirect; no redirect from https down to http; TLS 1.2 or newer with the server's certificate and
// host name verified against the system's CA bundle; a reply larger than MaxBodyBytes fails.
// Failures raise brevant::Error with the transport's message (or the HTTP status line).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brevant::net {

// A proxy for a request; it is used only when both the server and the port are set.
struct TProxyAddress {
    std::string Server;
    int Port = 0;
    std::string Username;
    std::string Password;

    bool IsSet() const { return !Server.empty() && Port != 0; }
};

// Time-outs and limits of a request. The defaults suit the one-shot operations; the download
// client sets its own time-outs.
struct TRequestOptions {
    long ConnectTimeoutMs = 15000;
    // A reply that delivers nothing for this long fails (whole seconds, at least one).
    long ReadTimeoutMs = 30000;
    std::size_t MaxBodyBytes = std::size_t{64} << 20;
    int MaxRedirects = 10;
    // Extra trusted certificates in PEM (for tests with a private CA); empty: the system's bundle.
    std::filesystem::path CaFile;
};

// TLS version codes callers pass (1 SSL 2 ... 6 TLS 1.2). They are kept in the interface, but the
// transport never goes below TLS 1.2 whatever the code.
inline constexpr int TlsVersionDefault = 4;

// GET; the body's bytes as they came (no charset conversion).
std::string GetText(const std::string& url, bool followRedirects, const TProxyAddress& proxy = {},
                    int tlsVersion = TlsVersionDefault, const TRequestOptions& options = {});

// POST of "name=value" lines as an URL-encoded form; no proxy. Succeeds only on a 2xx reply.
std::string PostForm(const std::string& url, const std::vector<std::string>& fields,
                     bool followRedirects, const TRequestOptions& options = {});

// GET streamed into `file`; no proxy. The file is written through a temporary copy beside it, so a
// failed download leaves an existing file as it was and no partial file behind.
void GetToFile(const std::string& url, const std::filesystem::path& file,
               const TRequestOptions& options = {});

// URL-encodes a form value (RFC 3986 unreserved characters stay, the rest as %XX).
std::string UrlEncode(const std::string& value);

// The draws download's own client: one connection kept alive between requests, cookies kept for
// the client's life, browser-like headers, redirects followed.
class THttpClient {
public:
    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    void SetProxy(const TProxyAddress& proxy) { m_proxy = proxy; }
    void ClearProxy() { m_proxy = {}; }
    const TProxyAddress& Proxy() const { return m_proxy; }

    // Connect 5000 ms and read 10000 ms unless changed.
    TRequestOptions& Options() { return m_options; }

    // GET; the body's bytes.
    std::string Get(const std::string& url);
    // Closes the kept connection (cookies stay).
    void Disconnect();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    TProxyAddress m_proxy;
    TRequestOptions m_options;
};

} // namespace brevant::net
