// A scripted HTTP/1.x server on 127.0.0.1 for tests that fetch addresses: it answers each
// request target with a canned response, on a thread of its own, and records every request.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace carousel::test_support {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One canned answer, sent as given; the connection is closed after it.
struct HttpResponse {
    std::string status_line = "HTTP/1.0 200 OK";
    HttpHeaders headers;
    std::string body;
    // Announces the whole body in a Content-Length header.
    bool announce_length = true;
    // Closes the connection after this many body bytes, in the middle of the announced body.
    std::optional<std::size_t> close_after_bytes;
    // Falls silent after this many body bytes, as a server that hangs does: sends nothing more
    // and holds the connection open until the client closes it.
    std::optional<std::size_t> hang_after_bytes;
    // Sends not even the head, and holds the connection open until the client closes it.
    bool silent = false;
    // Sends the body in this many bursts of about equal size, `pause` apart, as a slow link does.
    std::size_t bursts = 1;
    std::chrono::milliseconds pause{0};
};

// A 200 response carrying `body`.
HttpResponse ok_response(std::string body, std::string content_type = "image/jpeg");

// A redirect to `location` with the given 3xx status.
HttpResponse redirect_response(std::string location, int status = 302);

// A response with `status_line` (e.g. "HTTP/1.0 404 Not Found") and an HTML body.
HttpResponse html_response(std::string status_line, std::string html);

struct HttpRequest {
    std::string request_line; // e.g. "GET /a.jpg HTTP/1.0"
    HttpHeaders headers;      // in the order sent, names as sent

    // The value of the first header called `name` (compared without case), if any.
    std::optional<std::string> header(std::string_view name) const;
    // The request target of the request line (path and query as sent).
    std::string target() const;
};

// Listens on 127.0.0.1 at an ephemeral port from construction to destruction. Targets with
// no canned response get an empty 404. Connections are answered one after another, so while
// one hangs the others wait.
class HttpTestServer {
public:
    // Throws std::runtime_error when it cannot listen.
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Answers requests whose target (path and query as sent) is `target` with `response`.
    void serve(std::string target, HttpResponse response);

    std::uint16_t port() const;

    // "http://127.0.0.1:<port>" followed by `path_and_query`.
    std::string address(std::string_view path_and_query) const;

    // Every complete request received so far, oldest first. A request is recorded before its
    // response is sent, so a client that has its answer finds its request here.
    std::vector<HttpRequest> requests() const;
    std::size_t request_count() const;

    // Connections accepted so far, also those that never sent a whole request (a client of
    // another protocol, say).
    std::size_t connection_count() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Holds a port on 127.0.0.1 that is bound but never listens, so that every connection to it is
// refused while the object lives.
class RefusingPort {
public:
    // Throws std::runtime_error when no port can be bound.
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    std::uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

// Holds a port on 127.0.0.1 that listens but never accepts, with its queue of waiting
// connections already full: a new connection to it is neither opened nor refused, as with a
// host that does not answer, while the object lives.
class UnansweredPort {
public:
    // Throws std::runtime_error when no port can be bound or its queue cannot be filled.
    UnansweredPort();
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;

    std::uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    std::vector<int> queued_; // the connections that fill the queue
    std::uint16_t port_ = 0;
};

} // namespace carousel::test_support
