#include "preview/fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "text/gbk.h"
#include "text/text.h"

namespace carousel {
namespace {

constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr const char* kAllowedSchemes = "http,https";
// Every download blocks the window, so a dead server may hold it only for seconds: a
// connection must open within 5 s, and a transfer stops once it has averaged under a byte a
// second for 5 s. libcurl averages over the last few seconds, so a server that falls silent
// after a burst is given up some seconds later than one that never sends. A transfer that
// keeps sending, however slowly, may go on to the 30 s limit of the whole request.
constexpr long kConnectTimeoutSeconds = 5;
constexpr long kStallSeconds = 5;
constexpr long kLowestBytesPerSecond = 1;
constexpr long kRequestTimeoutSeconds = 30;
constexpr long kMaxRedirects = 5;
// The first room made for a body; it doubles from there.
constexpr std::size_t kFirstBodyBytes = std::size_t{64} << 10;

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;
using CurlText = std::unique_ptr<char, CurlTextDeleter>;

// libcurl's process-wide state, made by the first fetch that needs it. A failed start is not
// remembered: the next fetch tries again.
bool client_ready()
{
    static std::mutex mutex;
    static bool ready = false;
    const std::lock_guard lock(mutex);
    if (!ready) {
        ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }
    return ready;
}

// Percent-encodes blanks and bytes above 127 as a browser does with what the user typed;
// everything else, an existing "%xx" included, is left as it stands.
std::string browser_encoded(std::string_view utf8)
{
    std::string encoded;
    encoded.reserve(utf8.size());
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b == ' ' || b > 127) {
            encoded += percent_encoded(b);
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// Where the host and port of an address lie: after the scheme, its slashes and any user
// information, up to the path or query. Only used to keep the host out of the encoding.
std::pair<std::size_t, std::size_t> host_span(std::string_view address)
{
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) {
        return {0, 0};
    }
    std::size_t start = std::min(address.find_first_not_of("/\\", colon + 1), address.size());
    const std::size_t end = std::min(address.find_first_of("/\\?", start), address.size());
    const std::size_t at = address.substr(start, end - start).rfind('@');
    if (at != std::string_view::npos) {
        start += at + 1;
    }
    return {start, end};
}

// The address in UTF-8 with what a browser percent-encodes encoded. The host stays as typed,
// for libcurl's international domain name handling.
std::string encoded_address(std::string_view gbk_address)
{
    const std::string utf8 = from_gbk(gbk_address);
    const std::string_view a = utf8;
    const auto [host_start, host_end] = host_span(a);
    return browser_encoded(a.substr(0, host_start)) +
           std::string(a.substr(host_start, host_end - host_start)) +
           browser_encoded(a.substr(host_end));
}

std::string scheme_of(CURLU* url)
{
    char* raw = nullptr;
    if (curl_url_get(url, CURLUPART_SCHEME, &raw, 0) != CURLUE_OK) {
        return {};
    }
    const CurlText scheme(raw);
    return scheme ? std::string(scheme.get()) : std::string();
}

// Parses the GBK address without its fragment as an absolute http or https address; nothing
// when it does not parse or names another scheme. libcurl is never asked to guess a scheme.
UrlHandle parse_address(std::string_view address)
{
    address = trim_address(address);
    address = address.substr(0, address.find('#'));
    if (address.empty() || address.find('\0') != std::string_view::npos) {
        return {};
    }
    UrlHandle url(curl_url());
    if (!url) {
        return {};
    }
    const std::string encoded = encoded_address(address);
    if (curl_url_set(url.get(), CURLUPART_URL, encoded.c_str(), 0) != CURLUE_OK) {
        return {};
    }
    const std::string scheme = scheme_of(url.get());
    if (scheme != "http" && scheme != "https") {
        return {};
    }
    return url;
}

// Keeps what arrives up to kMaxBodyBytes. Returning less than was handed over stops the
// transfer, which then counts as one that broke off: what arrived so far is the body.
std::size_t append_body(char* data, std::size_t size, std::size_t count, void* sink) noexcept
{
    auto& body = *static_cast<std::string*>(sink);
    const std::size_t length = size * count;
    const std::size_t kept = std::min(length, kMaxBodyBytes - body.size());
    try {
        // Grown through powers of two up to the limit, itself one: std::string rounds a request
        // below twice its capacity up to twice it, and so would pass the limit on the last step.
        if (body.size() + kept > body.capacity()) {
            body.reserve(std::min(std::bit_ceil(std::max(body.size() + kept, kFirstBodyBytes)),
                                  kMaxBodyBytes));
        }
        body.append(data, kept);
    } catch (...) {
        return 0; // out of memory: libcurl stops, and what arrived so far is kept
    }
    return kept;
}

HeaderList request_headers()
{
    HeaderList list;
    for (const char* header : {"Accept: */*", "Pragma: no-cache", "Cache-Control: no-cache"}) {
        curl_slist* head = curl_slist_append(list.get(), header);
        if (head == nullptr) {
            return {};
        }
        if (!list) {
            list.reset(head);
        }
    }
    return list;
}

bool configure(CURL* handle, CURLU* url, curl_slist* headers, std::string* body)
{
    const CURLcode results[] = {
        curl_easy_setopt(handle, CURLOPT_CURLU, url),
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedSchemes),
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes),
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L),
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects),
        curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0)),
        curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent),
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers),
        // One connection per fetch, closed at its end; nothing is kept for a later fetch.
        curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L),
        curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L),
        // The program reads no environment variable, so libcurl must not take a proxy from one.
        curl_easy_setopt(handle, CURLOPT_PROXY, ""),
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds),
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kLowestBytesPerSecond),
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds),
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, kRequestTimeoutSeconds),
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L),
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, append_body),
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, body),
    };
    for (const CURLcode result : results) {
        if (result != CURLE_OK) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string fetch_address_bytes(std::string_view address)
{
    const UrlHandle url = parse_address(address);
    if (!url || !client_ready()) {
        return {};
    }
    const EasyHandle handle(curl_easy_init());
    const HeaderList headers = request_headers();
    std::string body;
    if (!handle || !headers || !configure(handle.get(), url.get(), headers.get(), &body)) {
        return {};
    }
    // The status and the outcome are not looked at: whatever body arrived is the result, also
    // when the transfer broke off.
    curl_easy_perform(handle.get());
    return body;
}

} // namespace carousel
