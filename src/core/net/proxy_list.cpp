#include "net/proxy_list.h"

#include "util/text.h"

#include <fmt/format.h>

namespace brevant::net {
namespace {

// Position of `tag` (lower case, like "<tr") at or after `from`, ignoring case, as a whole tag
// name.
std::size_t FindTag(std::string_view lower, std::string_view tag, std::size_t from) {
    while (true) {
        const std::size_t p = lower.find(tag, from);
        if (p == std::string_view::npos) return p;
        const std::size_t after = p + tag.size();
        if (after >= lower.size() || lower[after] == '>' || lower[after] == ' ' ||
            lower[after] == '\t' || lower[after] == '\r' || lower[after] == '\n' ||
            lower[after] == '/')
            return p;
        from = after;
    }
}

// Text of a cell without its markup, trimmed.
std::string CellText(std::string_view html) {
    std::string out;
    bool inTag = false;
    for (char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            out.push_back(c);
    }
    return std::string(util::Trim(out));
}

bool IsHostText(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

} // namespace

std::string ProxyListPageUrl(const std::string& base, bool https, int page, int maxResponseMs) {
    std::vector<std::string> params;
    if (https) {
        params.push_back("protocol=https");
    } else {
        params.push_back("protocol=http");
        params.push_back("protocol=https");
    }
    params.push_back(fmt::format("min_uptime={}", 75));
    params.push_back(fmt::format("max_response_time={}", maxResponseMs / 1000));
    if (page > 1) params.push_back(fmt::format("offset={}", ProxyRowsPerPage * (page - 1)));
    std::string url = base;
    // An address that already has a query gets ours appended to it.
    url += base.find('?') == std::string::npos ? '?' : '&';
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i) url += '&';
        url += params[i];
    }
    return url;
}

TProxyRows ProxyListRows(std::string_view html, int hostCell, int portCell, int requiredPort) {
    TProxyRows result;
    const std::string lower = util::AsciiLower(html);
    std::size_t pos = 0;
    while ((pos = FindTag(lower, "<tr", pos)) != std::string::npos) {
        std::size_t end = FindTag(lower, "</tr", pos + 3);
        const std::size_t nextRow = FindTag(lower, "<tr", pos + 3);
        if (end == std::string::npos || (nextRow != std::string::npos && nextRow < end))
            end = nextRow;
        if (end == std::string::npos) end = lower.size();
        std::vector<std::string> cells;
        std::size_t c = pos;
        while ((c = FindTag(lower, "<td", c)) != std::string::npos && c < end) {
            const std::size_t open = lower.find('>', c);
            if (open == std::string::npos || open >= end) break;
            std::size_t close = FindTag(lower, "</td", open);
            const std::size_t nextCell = FindTag(lower, "<td", open);
            if (close == std::string::npos || close > end) close = end;
            if (nextCell != std::string::npos && nextCell < close) close = nextCell;
            cells.push_back(CellText(html.substr(open + 1, close - open - 1)));
            c = close;
        }
        pos = end;
        const auto cell = [&](int index) -> std::string {
            return index >= 1 && static_cast<std::size_t>(index) <= cells.size() ? cells[index - 1]
                                                                                 : std::string();
        };
        std::string host = cell(hostCell);
        std::string portText = cell(portCell);
        if (hostCell == portCell) {
            const auto colon = host.rfind(':');
            if (colon == std::string::npos) continue;
            portText = host.substr(colon + 1);
            host.resize(colon);
        }
        long long port = 0;
        if (!IsHostText(host) || !util::TryParseInt(util::Trim(portText), port) || port < 1 ||
            port > 65535)
            continue;
        ++result.Rows;
        if (requiredPort > 0 && port != requiredPort) continue;
        result.Candidates.push_back(fmt::format("{}:{}", host, port));
    }
    return result;
}

} // namespace brevant::net
