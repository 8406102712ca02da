/*
 * Exercises the HTTP calls over real sockets against servers that run inside the test on
 * 127.0.0.1. SetUp registers the handlers and starts the server, then each test builds addresses
 * with Url and compares the reply, or the message that ErrorOf takes from a thrown Error. A second
 * fixture runs an https and a plain server side by side, for certificate checks and redirects
 * between the two schemes.
 */
#include "net/http.h"

#include "../test_support.h"
#include "local_server.h"
#include "test_cert.h"
#include "util/error.h"
#include "util/file_io.h"

#include <gtest/gtest.h>

using namespace brevant;
using brevant::test::LocalServer;

namespace {

std::string Gzip(const std::string& text) {
    std::string out;
    httplib::detail::gzip_compressor gz;
    // The true marks this as the last block, so the gzip stream is finished in one call; the
    // callback returns true to keep the output coming.
    gz.compress(text.data(), text.size(), true, [&](const char* data, std::size_t n) {
        out.append(data, n);
        return true;
    });
    return out;
}

// An empty result means that f ended without an Error, so tests compare with \"\" to see whether a
// call failed. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server->Get("/plain", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("draws,1,2,3\r\n", "application/octet-stream");
        });
        m_server->Get("/gzip", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Asked", req.get_header_value("Accept-Encoding"));
            // The body is compressed here and labelled through Content-Encoding, so the test gets
            // readable text only if the client unpacks it.
            res.set_content(Gzip("compressed body"), "application/octet-stream");
            res.set_header("Content-Encoding", "gzip");
        });
        m_server->Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            // One string with bars between the headers lets a single comparison check all four. A
            // header that wasn't sent leaves nothing between its bars.
            res.set_content(req.get_header_value("User-Agent") + "|" +
                                req.get_header_value("Accept") + "|" +
                                req.get_header_value("Accept-Language") + "|" +
                                req.get_header_value("Accept-Encoding"),
                            "application/octet-stream");
        });
        // /r1 leads to /r2 and that to /plain, so following takes two hops and meets both 302 and
        // 301.
        m_server->Get("/r1", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/r2", 302);
        });
        m_server->Get("/r2", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/plain", 301);
        });
        // Redirects to itself, so a client that follows must give up on its own.
        m_server->Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop", 302);
        });
        m_server->Get("/ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/x", 302);
        });
        m_server->Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        m_server->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Five seconds is well beyond the 1000 ms read timeouts used below. Stopping the
            // server releases the wait early, so the fixture's end isn't held up for the full
            // time.
            m_server.WaitForRelease(std::chrono::seconds(5));
            res.set_content("late", "text/plain");
        });
        m_server->Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "application/octet-stream");
        });
        m_server->Get("/setcookie", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "sid=abc; Path=/");
            res.set_content("ok", "text/plain");
        });
        m_server->Get("/cookie", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Cookie"), "application/octet-stream");
        });
        m_server->Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("Content-Type"),
                            "application/octet-stream");
        });
        // The target is registered for GET alone, so repeating the POST there would find no
        // handler; only a switch to GET brings back \"got\".
        m_server->Post("/form-moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/after-post", 302);
        });
        m_server->Get("/after-post", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("got", "application/octet-stream");
        });
        // Start comes last, so the handlers are in place before the first request; it also sets
        // the port that Url needs.
        m_server.Start();
    }

    LocalServer m_server;
};

TEST_F(HttpTest, GetTextReadsPlainAndGzipBodies) {
    EXPECT_EQ(net::GetText(m_server.Url("/plain"), false), "draws,1,2,3\r\n");
    EXPECT_EQ(net::GetText(m_server.Url("/gzip"), false), "compressed body");
}

TEST_F(HttpTest, RequestsCarryTheBrowserHeaders) {
    const std::string basic = net::GetText(m_server.Url("/headers"), false);
    // GetText sends no Accept-Language, hence the two bars in a row. THttpClient below names a
    // newer browser and adds image/webp and the languages.
    EXPECT_EQ(basic,
              "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
              "Chrome/47.0.2526.80 Safari/537.36|"
              "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8||gzip, deflate");
    net::THttpClient client;
    const std::string page = client.Get(m_server.Url("/headers"));
    EXPECT_EQ(page, "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                    "Chrome/53.0.2785.116 Safari/537.36|"
                    "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8|"
                    "ru-RU,ru;q=0.8,en-US;q=0.6,en;q=0.4|gzip, deflate");
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyWhenAsked) {
    EXPECT_EQ(net::GetText(m_server.Url("/r1"), true), "draws,1,2,3\r\n");
    // With following off, the 302 itself becomes the error.
    EXPECT_NE(ErrorOf([&] { net::GetText(m_server.Url("/r1"), false); }).find("302"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { net::GetText(m_server.Url("/loop"), true); }), "");
    EXPECT_NE(ErrorOf([&] { net::GetText(m_server.Url("/ftp"), true); }).find("ftp://"),
              std::string::npos);
}

TEST_F(HttpTest, FailuresCarryTheTransportMessage) {
    struct Case {
        std::string url;
        std::string expected;
    };
    // Both limits are set to be passed by one case each: /slow holds its reply for up to 5 s
    // against 1000 ms, and /big sends 5000 bytes against 1000.
    net::TRequestOptions quick;
    quick.ReadTimeoutMs = 1000;
    quick.MaxBodyBytes = 1000;
    // Each expected text is only a part of the message. The ftp and file addresses must be refused
    // for their scheme, with a message that mentions http.
    const Case cases[] = {
        {m_server.Url("/fail"), "500"},
        {m_server.Url("/slow"), "Timeout"},
        {m_server.Url("/big"), "1000"},
        {"http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/", "connect"},
        {"ftp://127.0.0.1/", "http"},
        {"file:///etc/passwd", "http"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { net::GetText(c.url, true, {}, 4, quick); });
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.url << ": " << error;
    }
}

TEST_F(HttpTest, PostFormEncodesFieldsAndFollowsARedirectAsGet) {
    const std::string reply =
        net::PostForm(m_server.Url("/form"), {"name=a b&c", "text=\xd0\xaf=1", "empty"}, true);
    // A field is split at its first equals sign, so \"text=Я=1\" has the value \"Я=1\" and its
    // second sign is encoded as %3D. A blank becomes %20, not a plus, and a field without a sign
    // gets an empty value.
    EXPECT_EQ(reply, "name=a%20b%26c&text=%D0%AF%3D1&empty=|application/x-www-form-urlencoded");
    EXPECT_EQ(net::PostForm(m_server.Url("/form-moved"), {"a=1"}, true), "got");
    // /fail has a handler for GET alone, so the server library itself answers this POST with an
    // error status.
    EXPECT_NE(ErrorOf([&] { net::PostForm(m_server.Url("/fail"), {}, true); }), "");
}

TEST_F(HttpTest, GetToFileWritesTheBodyOrLeavesTheOldFile) {
    test::TempDir dir;
    const auto file = dir / "got.txt";
    // The old text is longer than the new body, so a write over it without truncation would leave
    // a visible tail.
    util::WriteFileAtomic(file, "old contents that are longer");
    net::GetToFile(m_server.Url("/plain"), file);
    EXPECT_EQ(util::ReadFileBytes(file), "draws,1,2,3\r\n");
    EXPECT_NE(ErrorOf([&] { net::GetToFile(m_server.Url("/fail"), file); }), "");
    // The failed request must leave the file from the successful one as it was.
    EXPECT_EQ(util::ReadFileBytes(file), "draws,1,2,3\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "got.txt.part"));
}

TEST_F(HttpTest, ClientKeepsCookiesAcrossRequestsAndDisconnects) {
    net::THttpClient client;
    client.Get(m_server.Url("/setcookie"));
    EXPECT_EQ(client.Get(m_server.Url("/cookie")), "sid=abc");
    // Disconnect ends the connection but not the session: the cookie is still sent afterwards.
    client.Disconnect();
    EXPECT_EQ(client.Get(m_server.Url("/cookie")), "sid=abc");
}

TEST_F(HttpTest, ClientReadTimeOutEndsASlowReply) {
    net::THttpClient client;
    client.Options().ReadTimeoutMs = 1000;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(ErrorOf([&] { client.Get(m_server.Url("/slow")); }), "");
    // The handler lets go after 5 s, so ending within 4 s shows that the 1000 ms timeout cut the
    // call short, with room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

class HttpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files must exist before the https server is built from them, which is why m_tls is a
        // pointer filled here and not a plain member.
        ASSERT_TRUE(test::MakeSelfSignedCert(m_dir.path()));
        m_tls = std::make_unique<LocalServer>(m_dir / "cert.pem", m_dir / "key.pem");
        (*m_tls)->Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secure", "application/octet-stream");
        });
        m_plain->Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("plain", "application/octet-stream");
        });
        const std::string down = m_plain.Url("/page");
        (*m_tls)->Get("/down", [down](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(down, 302);
        });
        const std::string up = "/page";
        m_tls->Start();
        m_plain.Start();
        // The address contains the port of m_tls, which is known only once that server has
        // started.
        const std::string tlsPage = m_tls->Url("/page", "https");
        m_plain->Get("/up", [tlsPage](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(tlsPage, 302);
        });
    }

    // Members are destroyed in reverse order, so both servers stop before the directory with the
    // certificate and key goes.
    test::TempDir m_dir;
    std::unique_ptr<LocalServer> m_tls;
    LocalServer m_plain;
};

TEST_F(HttpsTest, AnUntrustedCertificateIsRefusedWhateverTheVersionCode) {
    // The codes include 99 as an odd value: no choice of code may switch the certificate check
    // off.
    for (int code : {1, 2, 3, 4, 5, 6, 99}) {
        const std::string error =
            ErrorOf([&] { net::GetText(m_tls->Url("/page", "https"), true, {}, code); });
        EXPECT_NE(error, "") << code;
    }
}

TEST_F(HttpsTest, ATrustedCertificateIsAcceptedAndHttpsNeverFallsToHttp) {
    net::TRequestOptions trusted;
    // A self-signed certificate is its own issuer, so naming it as the CA file is enough to make
    // the server trusted.
    trusted.CaFile = m_dir / "cert.pem";
    EXPECT_EQ(net::GetText(m_tls->Url("/page", "https"), true, {}, 1, trusted), "secure");
    const std::string error =
        ErrorOf([&] { net::GetText(m_tls->Url("/down", "https"), true, {}, 4, trusted); });
    EXPECT_NE(error.find("https"), std::string::npos) << error;
    // Going up from http to https is fine.
    EXPECT_EQ(net::GetText(m_plain.Url("/up"), true, {}, 4, trusted), "secure");
}

} // namespace
