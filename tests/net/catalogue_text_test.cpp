/*
 * Runs the catalogue's text helpers over small tables: escapes, tag values, reply rows and UTC
 * times. Escaped and quoted values are also read back, since each pair must undo itself. Bad input
 * is reported in two ways: TagValue and ReplyRows throw Error, while UnescapeText and
 * ParseUtcDateTime return false.
 */
#include "net/catalogue_text.h"

#include "util/error.h"

#include <gtest/gtest.h>

using namespace brevant;

TEST(CatalogueText, EscapeTextTable) {
    // The control characters need an explicit length of 11, because the leading NUL would
    // otherwise end the string at once. Codes 0x0e and 0x1f have no escape and pass through
    // unchanged, as do UTF-8 letters.
    const struct {
        std::string plain;
        std::string escaped;
    } cases[] = {
        {"plain", "plain"},
        {"a\"b\\c", "a\\\"b\\\\c"},
        {"it's?", "it\\'s\\?"},
        {std::string("\0\1\6\a\b\t\n\v\f\r\x1b", 11), "\\0\\1\\6\\a\\b\\t\\n\\v\\f\\r\\e"},
        {"\x0e\x1f", "\x0e\x1f"},
        {"Привет", "Привет"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(net::EscapeText(c.plain), c.escaped);
        std::string back;
        ASSERT_TRUE(net::UnescapeText(c.escaped, back)) << c.escaped;
        EXPECT_EQ(back, c.plain);
    }
    std::string out;
    // A backslash with nothing after it, an unknown letter, a digit above the accepted ones and a
    // capital N must all fail; code 7 is written \a.
    for (const char* bad : {"\\", "a\\x", "\\7", "\\N"})
        EXPECT_FALSE(net::UnescapeText(bad, out)) << bad;
}

TEST(CatalogueText, TagValueTable) {
    // Blanks are trimmed outside quotes but kept inside them, and a doubled quote inside stands
    // for one. A missing opening tag gives an empty value, not an error.
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"<a>  x  </a>", "x"},
        {"<A>x</a>", "x"},
        {"none", ""},
        {"<a>\" spaced \"</a>", " spaced "},
        {"<a>\"say \"\"hi\"\"\"</a>", "say \"hi\""},
        {"<a>first</a><a>second</a>", "first"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::TagValue(c.text, "<a>", "</a>"), c.value) << c.text;
    try {
        net::TagValue("<a>open", "<a>", "</a>");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(
            e.what(),
            "Не удалось найти пару идентификаторов \"<a>\" - \"</a>\" в тексте\r\r[<a>open]!");
    }
}

TEST(CatalogueText, ReplyRowsAndRefusal) {
    EXPECT_TRUE(net::ReplyRows("no result here").empty());
    EXPECT_TRUE(net::ReplyRows("<result></result>").empty());
    const auto rows = net::ReplyRows("<result><row><id>1</id></row><ROW><id>2</id></ROW></result>");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(net::RowValue(rows[1], "id"), "2");
    EXPECT_THROW(net::ReplyRows("<result><row><error>no</error></row></result>"), Error);
    EXPECT_THROW(net::ReplyRows("<result><row><id>1</id></result>"), Error);
    // An empty error element is no refusal.
    EXPECT_EQ(net::ReplyRows("<result><row><error></error><x>1</x></row></result>").size(), 1u);
}

TEST(CatalogueText, QuotedValuesReadBack) {
    for (const std::string text : {"", " lead", "trail ", "\"q\"", "a\"\"b", "x & y / z"}) {
        const std::string row = net::TagElement("v", net::QuoteTagValue(text));
        EXPECT_EQ(net::RowValue(row, "v"), text) << row;
    }
}

TEST(CatalogueText, UtcTimes) {
    std::int64_t t = -1;
    ASSERT_TRUE(net::ParseUtcDateTime("2024-01-05 10:00:00", t));
    EXPECT_EQ(t, 1704448800);
    EXPECT_EQ(net::FormatUtcDateTime(t), "2024-01-05 10:00:00");
    // t still holds the earlier time here, so the 0 shows that empty text is accepted and written
    // as zero.
    ASSERT_TRUE(net::ParseUtcDateTime("", t));
    EXPECT_EQ(t, 0);
    EXPECT_EQ(net::FormatLocalDateTime(0), "");
    for (const char* bad : {"2024-01-05", "2024-13-05 10:00:00", "2024-01-05T10:00:00", "x"})
        EXPECT_FALSE(net::ParseUtcDateTime(bad, t)) << bad;
}
