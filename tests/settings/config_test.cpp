#include "settings/config.h"

#include "../test_support.h"
#include "settings/ini_file.h"
#include "settings/secret_store.h"
#include "util/error.h"
#include "util/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace brevant;
using namespace brevant::settings;

TEST(Config, DefaultsWithoutFile) {
    test::TempDir dir;
    TConfigFile file(dir / ConfigFileName);
    const TAppConfig c = file.LoadConfig();
    EXPECT_EQ(c.Config, TConfigData{});
    EXPECT_EQ(c.Config.MatrixCols, 5);
    EXPECT_EQ(c.Config.ChannelSize, 5);
    EXPECT_EQ(c.Config.MaxStake, 12);
    EXPECT_EQ(c.Config.Cost, 0);
    EXPECT_TRUE(c.Config.Profits.empty());
    EXPECT_EQ(c.Config.CdlDeviation, -1);
    EXPECT_EQ(model::SegmentsToText(c.Config.MatrixSegments), std::string(39, '1'));
    EXPECT_EQ(c.Shredding.Formulas[1], "(n4+n5)/(n1+n2+n3)");
    EXPECT_EQ(c.Shredding.Digits[2], 2);
    EXPECT_EQ(c.Generation.Mode, 0);
    EXPECT_EQ(file.LoadProxySettings(dir / "key").Mode, TProxyMode::None);
    EXPECT_FALSE(std::filesystem::exists(dir / ConfigFileName)); // reading writes nothing
}

TEST(Config, RoundTripKeepsOtherSections) {
    test::TempDir dir;
    util::WriteFileAtomic(dir / ConfigFileName, "[EXPORT]\r\nSomething=kept\r\n");
    TConfigFile file(dir / ConfigFileName);
    TConfigData c;
    c.MatrixCols = 13;
    c.ChannelSize = 10;
    c.Cost = settings::MoneyFromDouble(12.5);
    c.MaxStake = 8;
    c.Profits = {{3, MoneyFromDouble(7.25)}, {5, MoneyFromDouble(100000)}};
    c.CdlCount = 0.5;
    c.UsePercents = true;
    c.MatrixSegments = model::TextToSegments("123456789");
    file.SaveConfig(c);
    TShreddingData s;
    s.Formulas[0] = "n1/n2";
    s.Digits[0] = 4;
    file.SaveShredding(s);
    file.SaveGenerationParams({2, std::string(300, 'x')});

    const TAppConfig back = file.LoadConfig();
    EXPECT_EQ(back.Config, c);
    EXPECT_EQ(back.Shredding, s);
    EXPECT_EQ(back.Generation.Mode, 2);
    EXPECT_EQ(back.Generation.Parameters.size(), 255u);
    EXPECT_EQ(ProfitFor(back.Config, 3), MoneyFromDouble(7.25));
    EXPECT_EQ(ProfitFor(back.Config, 4), 0);
    EXPECT_EQ(TIniFile(dir / ConfigFileName).ReadString("export", "SOMETHING", ""), "kept");

    // A shorter prize table leaves no stale entries behind.
    c.Profits = {{1, 1}};
    file.SaveConfig(c);
    EXPECT_FALSE(TIniFile(dir / ConfigFileName).HasKey("STAKES", "Profit_1_Overlap"));
}

TEST(Config, ReadingRules) {
    test::TempDir dir;
    util::WriteFileAtomic(dir / ConfigFileName,
                          "[global]\r\nmatrixcols=abc\r\nMatrixSegments=12x4\r\nChannelSize= 7 \r\n"
                          "[STAKES]\r\nCost=0,5\r\nProfits=2\r\nProfit_0_Overlap=3\r\n"
                          "Profit_0_Profit=1.5\r\nProfit_1_Overlap=4\r\nProfit_1_Profit=x\r\n"
                          "[CDL]\r\nUsePercents=5\r\nUseAbsValues=-1\r\n"
                          "[PROXY]\r\nProxyServer=proxy.local\r\n");
    TConfigFile file(dir / ConfigFileName);
    const TAppConfig c = file.LoadConfig();
    EXPECT_EQ(c.Config.MatrixCols, 5); // unreadable: default
    EXPECT_EQ(model::SegmentsToText(c.Config.MatrixSegments).substr(0, 5), "12141");
    EXPECT_EQ(c.Config.ChannelSize, 7);
    EXPECT_EQ(c.Config.Cost, 5000); // "," accepted as the decimal separator
    ASSERT_EQ(c.Config.Profits.size(), 2u);
    EXPECT_EQ(c.Config.Profits[0].Profit, 15000);
    EXPECT_EQ(c.Config.Profits[1].Profit, 0);
    EXPECT_TRUE(c.Config.UsePercents);
    EXPECT_FALSE(c.Config.UseAbsValues); // true only when > 0
    const TProxySettings p = file.LoadProxySettings(dir / "key");
    EXPECT_EQ(p.Mode, TProxyMode::Manual); // server without a mode reads as manual
    EXPECT_EQ(p.Port, 80);
}

TEST(Config, ChangesSelectGroups) {
    TConfigData a, b;
    b.ChannelSize = 10;
    auto ch = CompareConfig(a, b);
    EXPECT_TRUE(ch.Channels);
    EXPECT_FALSE(ch.Matrix);
    EXPECT_FALSE(ch.Segments);
    b = a;
    b.MatrixSegments[38] = 8;
    ch = CompareConfig(a, b);
    EXPECT_TRUE(ch.Segments);
    EXPECT_FALSE(ch.Channels);
}

TEST(ProxyPassword, NeverStoredReadable) {
    test::TempDir dir;
    const auto key = dir / "cfg" / "secret.key";
    TConfigFile file(dir / ConfigFileName);
    TProxySettings p;
    p.Mode = TProxyMode::Manual;
    p.Server = "10.0.0.1";
    p.Port = 3128;
    p.Username = "ivan";
    p.Password = "пароль-123";
    file.SaveProxySettings(p, key);

    const std::string text = util::ReadFileBytes(dir / ConfigFileName);
    EXPECT_EQ(text.find("123"), std::string::npos);
    const std::string stored =
        TIniFile(dir / ConfigFileName).ReadString("PROXY", "ProxyPassword", "");
    EXPECT_TRUE(IsProtectedValue(stored));
    struct stat st {};
    ASSERT_EQ(::stat(key.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(file.LoadProxySettings(key), p);

    // Another key cannot read it; a damaged value reads as empty.
    EXPECT_EQ(UnprotectValue(stored, dir / "other.key"), "");
    EXPECT_EQ(UnprotectValue("enc:!!!!", key), "");
    EXPECT_EQ(UnprotectValue(std::string(stored).replace(10, 1, "A") == stored
                                 ? std::string(stored).replace(10, 1, "B")
                                 : std::string(stored).replace(10, 1, "A"),
                             key),
              "");
}

TEST(ProxyPassword, LegacyPlainValueIsRewrittenProtected) {
    test::TempDir dir;
    const auto key = dir / "secret.key";
    util::WriteFileAtomic(
        dir / ConfigFileName,
        "[PROXY]\r\nProxyMode=2\r\nProxyServer=h\r\nProxyPassword=old-secret\r\n");
    TConfigFile file(dir / ConfigFileName);
    EXPECT_EQ(file.LoadProxySettings(key).Password, "old-secret");
    EXPECT_EQ(util::ReadFileBytes(dir / ConfigFileName).find("old-secret"), std::string::npos);
    EXPECT_EQ(file.LoadProxySettings(key).Password, "old-secret");
}

TEST(Config, DownloadAddressesHaveNoBuiltInHost) {
    test::TempDir dir;
    const TConfigFile file(dir / ConfigFileName);
    EXPECT_EQ(file.LoadDownloadSettings(), TDownloadSettings{});
    EXPECT_TRUE(file.LoadDownloadSettings().PrintoutUrl.empty());
    EXPECT_TRUE(file.LoadDownloadSettings().ProxyListUrl.empty());

    util::WriteFileAtomic(dir / ConfigFileName, "[DOWNLOAD]\nPrintoutUrl= http://h/p \n"
                                                "ProxyListUrl=http://l/\nProxyListHostCell=3\n"
                                                "ProxyListPortCell=0\n[GLOBAL]\nMaxStake=9\n");
    const auto d = file.LoadDownloadSettings();
    EXPECT_EQ(d.PrintoutUrl, "http://h/p");
    EXPECT_EQ(d.ProxyListUrl, "http://l/");
    EXPECT_EQ(d.ProxyListHostCell, 3);
    EXPECT_EQ(d.ProxyListPortCell, 2); // out of range: the default

    TDownloadSettings changed = d;
    changed.PrintoutUrl = "https://other/x?a=1&b=2";
    file.SaveDownloadSettings(changed);
    EXPECT_EQ(file.LoadDownloadSettings(), changed);
    EXPECT_EQ(TIniFile(dir / ConfigFileName).ReadInt("GLOBAL", "MaxStake", 0), 9);
}
