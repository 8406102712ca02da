/*
 * Writes settings by key name with SetConfigValue and reads them back as text with GetConfigValue.
 * Each table row starts from a default configuration, so one row cannot affect the next. The
 * second test walks the list from ConfigKeyNames and checks which of the three parts a key belongs
 * to.
 */
#include "settings/config_keys.h"

#include "util/error.h"

#include <gtest/gtest.h>

using namespace brevant;
using namespace brevant::settings;

TEST(ConfigKeys, GetAndSetByTheDialogRules) {
    struct Case {
        const char* key;
        const char* value;
        // The stored text may differ from the given one because the value is parsed and formatted
        // again: "2,5" is read as money and comes back as "2.50".
        const char* stored; // GetConfigValue afterwards; nullptr when refused
    } cases[] = {
        {"ChannelSize", "7", "7"},
        {"channelsize", "39", "39"}, // names ignore case
        {"ChannelSize", "2", nullptr},
        {"ChannelSize", "2147483647", nullptr},
        {"ChannelSize", "99999999999", nullptr},
        {"ChannelSize", "x", nullptr},
        {"MatrixCols", "1", "1"},
        {"MatrixCols", "40", nullptr},
        {"MatrixSegments", "123456789123456789123456789123456789123",
         "123456789123456789123456789123456789123"},
        {"MatrixSegments", "1234", nullptr},
        {"MatrixSegments", "023456789123456789123456789123456789123", nullptr},
        {"MaxStake", "6", "6"},
        {"MaxStake", "13", nullptr},
        {"Cost", "2,5", "2.50"},
        {"Cost", "-1", nullptr},
        {"Profit_3", "100.5", "100.50"},
        {"Profit_6", "1", nullptr}, // no such key
        {"Level", "0.25", "0.25"},
        {"Level", "1e10", nullptr},
        {"UsePercents", "1", "1"},
        {"UsePercents", "2", nullptr},
        {"CombsGenerateMode", "4", "4"},
        {"CombsGenerateMode", "5", nullptr},
        {"Formula2", "(n1+n2)/7", "(n1+n2)/7"},
        {"Formula2", "(n1+n2)/(n3+", nullptr},
        {"Formula3Digits", "5", "5"},
        {"Formula3Digits", "0", nullptr},
        {"NoSuchKey", "1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        TAppConfig config;
        // This copy of the defaults is the reference that a refused value is compared with.
        const TAppConfig before = config;
        if (c.stored) {
            SetConfigValue(config, c.key, c.value);
            EXPECT_EQ(GetConfigValue(config, c.key), c.stored);
        } else {
            // A refusal must throw before anything is assigned, so all three parts are compared
            // and not just the one that owns the key.
            EXPECT_THROW(SetConfigValue(config, c.key, c.value), Error);
            EXPECT_EQ(config.Config, before.Config); // nothing changed
            EXPECT_EQ(config.Shredding, before.Shredding);
            EXPECT_EQ(config.Generation, before.Generation);
        }
    }
}

TEST(ConfigKeys, EveryKeyReadsAndHasItsPart) {
    const TAppConfig config;
    // A name that is listed but that GetConfigValue cannot read would throw here, and the streamed
    // key tells which one it is.
    for (const auto& key : ConfigKeyNames())
        EXPECT_NO_THROW(GetConfigValue(config, key)) << key;
    EXPECT_EQ(GetConfigValue(config, "ChannelSize"), "5");
    EXPECT_EQ(GetConfigValue(config, "Deviation"), "-1");
    EXPECT_EQ(GetConfigValue(config, "Formula1"), "(n1+n2+n3)/(n4+n5)");
    // A formula's digit count belongs to the same part as the formulas, and the prize rows belong
    // to the main part.
    EXPECT_EQ(ConfigKeyPart("Formula1Digits"), TConfigPart::Shredding);
    EXPECT_EQ(ConfigKeyPart("CombsGenerateParameters"), TConfigPart::Generation);
    EXPECT_EQ(ConfigKeyPart("Profit_0"), TConfigPart::Config);
}
