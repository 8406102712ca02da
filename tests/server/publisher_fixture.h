#pragma once

// The publisher service running in the test on 127.0.0.1 with a free port, over TLS with a
// certificate made for the run, and catalogue clients of separate installations.

#include "../net/test_cert.h"
#include "../test_support.h"
#include "net/identity.h"
#include "scenario/catalogue.h"
#include "server/publisher_service.h"
#include "server/sqlite_db.h"

#include <atomic>
#include <httplib.h>
#include <thread>

namespace brevant::test {

class PublisherFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeSelfSignedCert(m_dir.path()));
        StartService({});
    }
    void TearDown() override { StopService(); }

    void StartService(server::TServiceLimits limits) {
        m_service = std::make_unique<server::TPublisherService>(m_dir / "catalogue.db", limits,
                                                                [this] { return m_now.load(); });
        m_server = std::make_unique<httplib::SSLServer>((m_dir / "cert.pem").c_str(),
                                                        (m_dir / "key.pem").c_str());
        std::filesystem::create_directories(m_dir / "files");
        m_service->Install(*m_server, m_dir / "files");
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        for (int i = 0; i < 500 && !m_server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void StopService() {
        if (m_thread.joinable()) {
            m_server->stop();
            m_thread.join();
        }
        m_server.reset();
        m_service.reset();
    }

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(m_port); }
    net::TRequestOptions Options() const {
        net::TRequestOptions o;
        o.CaFile = m_dir / "cert.pem";
        return o;
    }
    // A client of its own installation (its own hwdid file).
    scenario::TCatalogueClient Client(const std::string& who, const std::string& mail) {
        return scenario::TCatalogueClient(
            Url(), net::MakeIdentity(who, mail, m_dir / ("hwdid-" + who)), Options());
    }

    // Every row of every table, for "nothing changed" checks.
    std::string Dump() {
        server::TDatabase db(m_dir / "catalogue.db");
        std::string out;
        for (const char* sql :
             {"SELECT * FROM scripts ORDER BY id", "SELECT * FROM script_rates ORDER BY 1, 2, 3",
              "SELECT * FROM systems ORDER BY id"}) {
            auto q = db.Prepare(sql);
            while (q.Step()) {
                for (int c = 0; c < 20; ++c)
                    out += q.Text(c) + "|";
                out += "\n";
            }
            out += "--\n";
        }
        return out;
    }

    TempDir m_dir;
    std::atomic<std::int64_t> m_now{1704448800};
    std::unique_ptr<server::TPublisherService> m_service;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace brevant::test
