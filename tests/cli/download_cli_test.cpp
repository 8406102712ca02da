#include "../net/local_server.h"
#include "../test_support.h"
#include "model/draws_archive.h"
#include "util/file_io.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace brevant;

namespace {

class DownloadCliTest : public ::testing::Test {
protected:
    void Serve(const std::filesystem::path& printout) {
        m_page = util::ReadFileBytes(printout);
        m_server->Get("/gameHistory.do",
                      [this](const httplib::Request& req, httplib::Response& res) {
                          if (req.get_param_value("method") != "s5Printout") {
                              res.status = 404;
                              return;
                          }
                          res.set_content(m_page, "text/plain");
                      });
        m_server.Start();
    }
    // Quoted for the shell.
    std::string Url() const {
        std::string quoted = m_server.Url("/gameHistory.do?method=s5Printout&order=asc");
        quoted.insert(quoted.begin(), '\'');
        quoted.push_back('\'');
        return quoted;
    }
    // Deletes the newest `count` draws straight in the file.
    void DropNewest(int count) {
        model::TDrawsArchive archive(m_dir / model::DrawsFileName);
        archive.LoadDrawsFile();
        std::vector<int> back(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            back[static_cast<std::size_t>(i)] = i;
        archive.DeleteBackIndexes(back);
        archive.SaveDrawsFile();
    }

    test::TempDir m_dir;
    test::LocalServer m_server;
    std::string m_page;
};

TEST_F(DownloadCliTest, FillsThenAddsOnlyWhatIsMissing) {
    Serve(std::filesystem::path(BREVANT_TEST_DATA) / "printout-sample.txt");
    auto r = test::RunCli(m_dir.path(), "download --url " + Url());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "downloaded: 239\n");
    r = test::RunCli(m_dir.path(), "draws --last 1");
    EXPECT_EQ(r.out, "300;27-Aug-98;14;18;23;29;37\n");
    r = test::RunCli(m_dir.path(), "download --url " + Url());
    EXPECT_EQ(r.out, "downloaded: 0\n");
    DropNewest(10);
    r = test::RunCli(m_dir.path(), "download --url " + Url());
    EXPECT_EQ(r.out, "downloaded: 10\n");
    EXPECT_EQ(test::RunCli(m_dir.path(), "info").out.substr(0, 11), "draws: 239\n");
}

TEST_F(DownloadCliTest, TheAddressComesFromTheConfiguration) {
    Serve(std::filesystem::path(BREVANT_TEST_DATA) / "printout-sample.txt");
    auto r = test::RunCli(m_dir.path(), "download");
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find("PrintoutUrl"), std::string::npos) << r.out;
    util::WriteFileAtomic(m_dir / "Brevant_5x39.ini",
                          "[DOWNLOAD]\nPrintoutUrl=" +
                              m_server.Url("/gameHistory.do?method=s5Printout&order=asc") + "\n");
    r = test::RunCli(m_dir.path(), "download");
    EXPECT_EQ(r.out, "downloaded: 239\n");
}

TEST_F(DownloadCliTest, FailuresAreOneLineAndChangeNothing) {
    Serve(std::filesystem::path(BREVANT_TEST_DATA) / "printout-sample.txt");
    struct Case {
        std::string args;
        std::string expected;
    };
    const Case cases[] = {
        {"download --url '" + m_server.Url("/gameHistory.do?method=other") + "'", "404"},
        {"download --url 'http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/'", "onnect"},
        {"download --url 'ftp://127.0.0.1/x'", "http"},
        {"download --url " + Url() + " --proxy nohost", "HOST:PORT"},
        {"download extra", "usage"},
    };
    for (const auto& c : cases) {
        const auto r = test::RunCli(m_dir.path(), c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir / model::DrawsFileName));
}

TEST_F(DownloadCliTest, AProxyOnTheCommandLineCarriesTheRequest) {
    Serve(std::filesystem::path(BREVANT_TEST_DATA) / "printout-sample.txt");
    test::ForwardProxy proxy;
    const auto r = test::RunCli(m_dir.path(), "download --url " + Url() + " --proxy 127.0.0.1:" +
                                                  std::to_string(proxy.Port()));
    EXPECT_EQ(r.out, "downloaded: 239\n");
    ASSERT_EQ(proxy.Lines().size(), 1u);
    EXPECT_EQ(proxy.Lines()[0],
              "GET " + m_server.Url("/gameHistory.do?method=s5Printout&order=asc"));
    // Not kept: a command-line proxy is for one run.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "Brevant_5x39.ini"));
}

// The whole shared printout when it is at hand (8 099 of its 9 535 lines are from 1998 on),
// else the sample kept with the tests.
TEST_F(DownloadCliTest, TheRealPrintoutFromNineteenNinetyEight) {
    const auto shared = test::SharedDataFile("fantasy5-printout.txt");
    const bool full = !shared.empty();
    Serve(full ? shared : test::TestDataFile("printout-sample.txt"));
    auto r = test::RunCli(m_dir.path(), "download --url " + Url());
    EXPECT_EQ(r.out, full ? "downloaded: 8099\n" : "downloaded: 239\n");
    r = test::RunCli(m_dir.path(), "draws --last 1");
    EXPECT_EQ(r.out, full ? "9535;16-Jun-20;15;21;23;24;28\n" : "300;27-Aug-98;14;18;23;29;37\n");
    r = test::RunCli(m_dir.path(), "download --url " + Url());
    EXPECT_EQ(r.out, "downloaded: 0\n");
    DropNewest(10);
    r = test::RunCli(m_dir.path(), "download --url " + Url());
    EXPECT_EQ(r.out, "downloaded: 10\n");
}

} // namespace
