/*
 * Checks Base64 encoding and decoding in both directions on fixed pairs, then the inputs the
 * decoder must refuse, and finally the test for well-formed UTF-8.
 */
#include "util/base64.h"

#include <gtest/gtest.h>

using namespace brevant;

TEST(Base64, RoundTripAndKnownValues) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"\xff\xfe", "//4="}};
    for (const auto& c : cases) {
        EXPECT_EQ(util::Base64Encode(c.bytes), c.text);
        std::string back;
        ASSERT_TRUE(util::Base64Decode(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes);
    }
    std::string out;
    // Line breaks inside the text are skipped, so wrapped input decodes like unbroken input.
    EXPECT_TRUE(util::Base64Decode("Zm9v\r\nYmE=", out));
    EXPECT_EQ(out, "fooba");
    // The last one has correct padding, but "h" leaves a bit set that belongs to no byte; "Zg=="
    // is the accepted spelling.
    for (const char* bad : {"Zm9", "Zg=", "Z===", "Zm9v!", "Zg==Zg==", "=Zg=", "Zh=="})
        EXPECT_FALSE(util::Base64Decode(bad, out)) << bad;
}

TEST(Base64, Utf8Check) {
    EXPECT_TRUE(util::IsValidUtf8("Привет, abc"));
    // In order: an overlong form, a surrogate, a lead byte beyond U+10FFFF, a cut-off sequence and
    // a lone continuation byte.
    for (const char* bad : {"\xc0\x80", "\xed\xa0\x80", "\xf5\x80\x80\x80", "\xd0", "\x80"})
        EXPECT_FALSE(util::IsValidUtf8(bad)) << bad;
}
