/*
 * Checks how the address of a proxy list page is put together and how host:port candidates are
 * drawn from the rows of its HTML table. ProxyListRows takes the cell numbers for host and port,
 * counted from 1, and an optional port to filter by.
 */
#include "net/proxy_list.h"

#include <gtest/gtest.h>

using namespace brevant::net;

namespace {

TEST(ProxyListTest, PageAddressesCarryTheFixedParameters) {
    struct Case {
        std::string base;
        bool https;
        int page;
        std::string expected;
    };
    // A page holds 15 entries, so the offset is 15 times the pages before it: none for page 1, 15
    // for page 2, 30 for page 3. A base that already has a query is continued with an ampersand.
    const Case cases[] = {
        {"http://list.test/p", false, 1,
         "http://list.test/p?protocol=http&protocol=https&min_uptime=75&max_response_time=0"},
        {"http://list.test/p", true, 1,
         "http://list.test/p?protocol=https&min_uptime=75&max_response_time=0"},
        {"http://list.test/p", false, 3,
         "http://list.test/p?protocol=http&protocol=https&min_uptime=75&max_response_time=0&"
         "offset=30"},
        {"http://list.test/p?key=1", true, 2,
         "http://list.test/p?key=1&protocol=https&min_uptime=75&max_response_time=0&offset=15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProxyListPageUrl(c.base, c.https, c.page), c.expected) << c.base << c.page;
}

TEST(ProxyListTest, RowsGiveHostAndPortFromTheirCells) {
    // Tags match in either case, inner tags and blanks are dropped, and cells left open still
    // count. A host with a blank, a port above 65535 and a port in letters each rule out their
    // row.
    const std::string html = R"(<table><tr><th>IP</th><th>Port</th></tr>
<TR class="a"><TD>10.0.0.1</TD><td> 8080 </td><td>x</td></TR>
<tr><td><b>proxy.example</b></td><td>3128</td></tr>
<tr><td>bad host!</td><td>80</td></tr>
<tr><td>10.0.0.2</td><td>99999</td></tr>
<tr><td>10.0.0.3</td><td>port</td></tr>
<tr><td>10.0.0.4<td>81
</table>)";
    const auto rows = ProxyListRows(html, 1, 2);
    EXPECT_EQ(rows.Candidates,
              (std::vector<std::string>{"10.0.0.1:8080", "proxy.example:3128", "10.0.0.4:81"}));
    EXPECT_EQ(rows.Rows, 3);
    EXPECT_EQ(ProxyListRows(html, 1, 2, 3128).Candidates,
              (std::vector<std::string>{"proxy.example:3128"}));
    // Rows counts the usable rows before the port filter, so it stays 3 though one candidate is
    // left.
    EXPECT_EQ(ProxyListRows(html, 1, 2, 3128).Rows, 3);
}

TEST(ProxyListTest, OtherCellsAndHostPortInOneCell) {
    const std::string html = "<tr><td>1</td><td>10.1.1.1:8000</td></tr>"
                             "<tr><td>2</td><td>10.1.1.2</td></tr>";
    // Naming the same cell twice reads host and port from one text; the second row has no port
    // there and gives nothing.
    EXPECT_EQ(ProxyListRows(html, 2, 2).Candidates, (std::vector<std::string>{"10.1.1.1:8000"}));
    EXPECT_TRUE(ProxyListRows(html, 3, 4).Candidates.empty());
    EXPECT_TRUE(ProxyListRows("", 1, 2).Candidates.empty());
    EXPECT_TRUE(ProxyListRows("<tr><td", 1, 2).Candidates.empty());
}

} // namespace
