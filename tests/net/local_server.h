#pragma once

// Local HTTP(S) servers for the network tests: they listen on 127.0.0.1 with a free port, are
// started by the test and stopped when the object goes.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace brevant::test {

class LocalServer {
public:
    LocalServer() : m_server(std::make_unique<httplib::Server>()) {}
    // An https server with the given certificate and key (PEM files).
    LocalServer(const std::filesystem::path& cert, const std::filesystem::path& key)
        : m_server(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str())) {}
    ~LocalServer() { Stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& operator*() { return *m_server; }
    httplib::Server* operator->() { return m_server.get(); }

    void Start() {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        for (int i = 0; i < 500 && !m_server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void Stop() {
        ReleaseWaiters();
        if (m_thread.joinable()) {
            m_server->stop();
            m_thread.join();
        }
    }
    int Port() const { return m_port; }
    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // A handler that must hang (a slow reply) waits here until the test ends.
    void WaitForRelease(std::chrono::milliseconds limit) {
        std::unique_lock lock(m_mutex);
        m_cv.wait_for(lock, limit, [this] { return m_released; });
    }
    void ReleaseWaiters() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_cv.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_released = false;
};

// A port on 127.0.0.1 where nobody listens (taken free and closed again).
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// A minimal forward proxy: it records each request line it receives in absolute form and passes
// plain-http GETs on to the origin.
class ForwardProxy {
public:
    ForwardProxy() {
        m_server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(m_mutex);
                m_lines.push_back(req.method + " " + req.target);
                m_auth.push_back(req.get_header_value("Proxy-Authorization"));
            }
            const std::string prefix = "http://";
            if (req.target.rfind(prefix, 0) != 0) {
                res.status = 400;
                return;
            }
            const std::string rest = req.target.substr(prefix.size());
            const auto slash = rest.find('/');
            const std::string hostPort = rest.substr(0, slash);
            const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
            const auto colon = hostPort.rfind(':');
            httplib::Client origin(
                hostPort.substr(0, colon),
                colon == std::string::npos ? 80 : std::stoi(hostPort.substr(colon + 1)));
            origin.set_decompress(false);
            if (auto r = origin.Get(path)) {
                res.status = r->status;
                res.set_content(r->body, "application/octet-stream");
            } else {
                res.status = 502;
            }
        });
        m_server.Start();
    }
    int Port() const { return m_server.Port(); }
    std::vector<std::string> Lines() {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    std::vector<std::string> Auth() {
        std::lock_guard lock(m_mutex);
        return m_auth;
    }

private:
    LocalServer m_server;
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_auth;
};

} // namespace brevant::test
