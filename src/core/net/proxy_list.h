#pragma once

// The public proxy-list service: the address of one page of its table and the host:port
// candidates read from a page. The service's address and which cells hold host and port are
// settings ([DOWNLOAD] ProxyListUrl, ProxyListHostCell, ProxyListPortCell).

#include "net/http.h"

#include <string>
#include <string_view>
#include <vector>

namespace brevant::net {

// Candidates wanted before the search stops, and rows a full page holds.
inline constexpr int ProxyCandidatesWanted = 30;
inline constexpr int ProxyRowsPerPage = 15;
// The service's pages are not trusted to end: the search reads at most this many.
inline constexpr int ProxyMaxPages = 20;

// The address of page `page` (from 1): protocols (https only, or http and https), minimum uptime
// 75, maximum response time `maxResponseMs` / 1000 and, after the first page, the row offset.
std::string ProxyListPageUrl(const std::string& base, bool https, int page, int maxResponseMs = 10);

struct TProxyRows {
    std::vector<std::string> Candidates; // "host:port"
    int Rows = 0;                        // table rows that named a host and a port
};

// Reads the table rows of a page: the text of cell `hostCell` and of cell `portCell` (from 1;
// the same cell for both holds "host:port"). Rows without a usable host or a port 1..65535 are
// passed over; `requiredPort` > 0 keeps only rows with that port.
TProxyRows ProxyListRows(std::string_view html, int hostCell, int portCell, int requiredPort = 0);

} // namespace brevant::net
