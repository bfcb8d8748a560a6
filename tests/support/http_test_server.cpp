/*
 * Runs the scripted server and the two port holders declared in the header. The constructor binds
 * a loopback socket to a port the kernel picks, listens, opens a pipe and starts one thread that
 * loops in State::run, accepting one connection at a time and handing it to answer: read the head,
 * parse it, look up the canned response by target under the mutex, record the request, then send,
 * cut, hang or stay silent as the response says. The pipe's read end is polled beside every socket
 * wait and every pause and is never drained, so the single byte the destructor writes ends
 * whatever the thread is waiting on. Canned responses, recorded requests and the connection count
 * are shared between the test thread and the server thread, and are touched only under the mutex.
 */
#include "support/http_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace carousel::test_support {
namespace {

// A client that stops sending halfway through its request must not hold the server forever.
constexpr int kReadTimeoutMs = 5000;
// Checked before each read, so a head may grow up to one buffer (4096 bytes) past this before the
// connection is dropped.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

// The message ends with strerror(errno), so callers must call this while errno still holds the
// failing call's error.
[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(std::string("test HTTP server: ") + what + ": " +
                             std::strerror(errno));
}

// Owns one descriptor and closes it on destruction; -1 means it holds none.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

sockaddr_in loopback(std::uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Binding to port 0 lets the kernel choose a free port, which bound_port then reads back;
// SOCK_CLOEXEC keeps the socket out of any process a test starts.
int bind_loopback_socket()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fail("socket");
    }
    sockaddr_in a = loopback(0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        fail("bind");
    }
    return fd;
}

std::uint16_t bound_port(int fd)
{
    sockaddr_in a{};
    socklen_t length = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        fail("getsockname");
    }
    return ntohs(a.sin_port);
}

bool send_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool wait_readable(int fd, int timeout_ms)
{
    pollfd p{fd, POLLIN, 0};
    // False both on timeout and on a poll error.
    return ::poll(&p, 1, timeout_ms) > 0;
}

// Reads up to the blank line that ends the request head; nothing when the client gives up.
std::optional<std::string> read_request_head(int fd)
{
    std::string head;
    char buffer[4096];
    // Searches the whole head again after each read, so a terminator split across two reads is
    // still found.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxRequestBytes || !wait_readable(fd, kReadTimeoutMs)) {
            return std::nullopt;
        }
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return std::nullopt;
        }
        head.append(buffer, static_cast<std::size_t>(got));
    }
    // Drops the blank line and any body bytes that came with the head.
    head.resize(head.find("\r\n\r\n"));
    return head;
}

// For example "  text/html \t" gives "text/html", and a value of only blanks gives an empty
// string.
std::string trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// For "GET /a HTTP/1.0\r\nHost: x" this gives the request line "GET /a HTTP/1.0" and the header
// ("Host", "x"); lines without a colon are dropped and names keep their case.
HttpRequest parse_request_head(std::string_view head)
{
    HttpRequest request;
    std::size_t line_end = head.find("\r\n");
    request.request_line = std::string(head.substr(0, line_end));
    while (line_end != std::string_view::npos) {
        // Skips the two characters of the CRLF that ended the previous line.
        const std::size_t start = line_end + 2;
        line_end = head.find("\r\n", start);
        const std::string_view line = head.substr(
            start, line_end == std::string_view::npos ? std::string_view::npos : line_end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            request.headers.emplace_back(std::string(line.substr(0, colon)),
                                         trimmed(line.substr(colon + 1)));
        }
    }
    return request;
}

std::string response_head(const HttpResponse& response)
{
    std::string head = response.status_line + "\r\n";
    for (const auto& [name, value] : response.headers) {
        head += name + ": " + value + "\r\n";
    }
    if (response.announce_length) {
        // Always the size of the whole body, even when close_after_bytes or hang_after_bytes cut
        // what is sent, so the client sees a body shorter than announced.
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    return head;
}

// Ends the connection with a FIN rather than a reset, so that the client reads every byte
// that was sent before it sees the end.
void close_gracefully(int fd)
{
    ::shutdown(fd, SHUT_WR);
    char buffer[512];
    // Reads and discards what the client still sends until it closes, errs or stays quiet for a
    // second, so that the close happens with nothing left unread.
    while (wait_readable(fd, 1000) && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
}

bool equal_without_case(std::string_view a, std::string_view b)
{
    // std::ranges::equal also returns false when the lengths differ, so a prefix never matches.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// Keeps the default "HTTP/1.0 200 OK" status line of HttpResponse.
HttpResponse ok_response(std::string body, std::string content_type)
{
    HttpResponse r;
    r.headers.emplace_back("Content-Type", std::move(content_type));
    r.body = std::move(body);
    return r;
}

HttpResponse redirect_response(std::string location, int status)
{
    HttpResponse r;
    // The reason phrase is "Redirect" whatever the status number.
    r.status_line = "HTTP/1.0 " + std::to_string(status) + " Redirect";
    r.headers.emplace_back("Location", std::move(location));
    r.headers.emplace_back("Content-Type", "text/html");
    r.body = "<html><body>moved</body></html>";
    return r;
}

HttpResponse html_response(std::string status_line, std::string html)
{
    HttpResponse r = ok_response(std::move(html), "text/html");
    r.status_line = std::move(status_line);
    return r;
}

std::optional<std::string> HttpRequest::header(std::string_view name) const
{
    for (const auto& [n, v] : headers) {
        if (equal_without_case(n, name)) {
            return v;
        }
    }
    return std::nullopt;
}

// For "GET /a.jpg?x=1 HTTP/1.0" this gives "/a.jpg?x=1"; with no space it gives an empty string,
// and with one space the rest of the line.
std::string HttpRequest::target() const
{
    const std::size_t first = request_line.find(' ');
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t second = request_line.find(' ', first + 1);
    return request_line.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                      : second - first - 1);
}

// Owned by the server through state_; the server thread works on it through a raw pointer, which
// stays valid because the destructor joins the thread first.
struct HttpTestServer::State {
    int listener = -1;
    int wake_read = -1;
    int wake_write = -1;
    std::uint16_t port = 0;
    // Guards responses, requests and connections; mutable so the const accessors can lock it.
    mutable std::mutex mutex;
    // Shared with the connection that sends one, so that a long body is never copied.
    std::map<std::string, std::shared_ptr<const HttpResponse>, std::less<>> responses;
    std::vector<HttpRequest> requests;
    std::size_t connections = 0;
    std::thread thread;

    void run()
    {
        for (;;) {
            pollfd fds[2] = {{listener, POLLIN, 0}, {wake_read, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            // Checked before the listener, so a pending stop wins over a waiting connection.
            if (fds[1].revents != 0) {
                return;
            }
            if ((fds[0].revents & POLLIN) != 0) {
                // The Descriptor closes the client socket when answer returns, whatever path it
                // took.
                const Descriptor client(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
                if (client.get() >= 0) {
                    count_connection();
                    answer(client.get());
                }
            }
        }
    }

    void count_connection()
    {
        const std::lock_guard lock(mutex);
        ++connections;
    }

    // Waits without sending until the client closes the connection or the server stops.
    void hold(int fd) const
    {
        char buffer[512];
        for (;;) {
            pollfd fds[2] = {{fd, POLLIN, 0}, {wake_read, POLLIN, 0}};
            // An interrupted poll falls through to the revents checks and loops again.
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
                return;
            }
            if (fds[1].revents != 0) {
                return;
            }
            // Data the client sends while held is read and discarded; zero or an error means the
            // client has gone.
            if (fds[0].revents != 0 && ::recv(fd, buffer, sizeof buffer, 0) <= 0) {
                return;
            }
        }
    }

    // Sends `body` in `bursts`, `pause` apart; false when the client is gone or the server
    // stops.
    bool send_body(int fd, std::string_view body, std::size_t bursts,
                   std::chrono::milliseconds pause) const
    {
        // Rounds up, so a 10-byte body in 3 bursts goes as 4, 4 and 2 bytes; with 0 or 1 burst it
        // goes in one piece.
        const std::size_t burst = bursts > 1 ? (body.size() + bursts - 1) / bursts : body.size();
        while (!body.empty()) {
            if (!send_all(fd, body.substr(0, burst))) {
                return false;
            }
            body.remove_prefix(std::min(burst, body.size()));
            // The pause is a wait on the stop pipe, so a stop ends the sending at once; there is
            // no pause after the last burst.
            if (!body.empty() && wait_readable(wake_read, static_cast<int>(pause.count()))) {
                return false;
            }
        }
        return true;
    }

    void answer(int fd)
    {
        const std::optional<std::string> head = read_request_head(fd);
        if (!head) {
            return;
        }
        HttpRequest request = parse_request_head(*head);
        // The shared pointer is copied under the lock, so a serve() that replaces this target
        // meanwhile cannot free the response being sent.
        std::shared_ptr<const HttpResponse> canned;
        {
            const std::lock_guard lock(mutex);
            const auto found = responses.find(request.target());
            if (found != responses.end()) {
                canned = found->second;
            } else {
                HttpResponse not_found;
                not_found.status_line = "HTTP/1.0 404 Not Found";
                canned = std::make_shared<const HttpResponse>(std::move(not_found));
            }
            // Recorded before any byte of the answer is sent, and also for targets that get the
            // 404.
            requests.push_back(std::move(request));
        }
        const HttpResponse& response = *canned;
        if (response.silent) {
            hold(fd);
            return;
        }
        std::string_view body = response.body;
        if (response.close_after_bytes) {
            body = body.substr(0, *response.close_after_bytes);
        }
        // When both limits are set the smaller one decides how much of the body is sent.
        if (response.hang_after_bytes) {
            body = body.substr(0, *response.hang_after_bytes);
        }
        // Holds only when the head and the whole cut body went out and hang_after_bytes is set;
        // every other case, a failed send included, ends with a graceful close.
        if (send_all(fd, response_head(response)) &&
            send_body(fd, body, response.bursts, response.pause) && response.hang_after_bytes) {
            hold(fd);
            return;
        }
        close_gracefully(fd);
    }
};

HttpTestServer::HttpTestServer() : state_(std::make_unique<State>())
{
    state_->listener = bind_loopback_socket();
    if (::listen(state_->listener, 16) != 0) {
        ::close(state_->listener);
        fail("listen");
    }
    // bound_port throws, so the listener is closed here before the exception leaves the
    // constructor.
    try {
        state_->port = bound_port(state_->listener);
    } catch (...) {
        ::close(state_->listener);
        throw;
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) {
        ::close(state_->listener);
        fail("pipe");
    }
    state_->wake_read = wake[0];
    state_->wake_write = wake[1];
    // Started last, so the thread sees every descriptor already set.
    state_->thread = std::thread([state = state_.get()] { state->run(); });
}

HttpTestServer::~HttpTestServer()
{
    const char stop = 's';
    // The byte makes the pipe readable for good, which ends run, hold and any pause in send_body.
    [[maybe_unused]] const ssize_t written = ::write(state_->wake_write, &stop, 1);
    // Joined before the descriptors are closed, so the thread never polls a closed or reused
    // descriptor.
    state_->thread.join();
    ::close(state_->listener);
    ::close(state_->wake_read);
    ::close(state_->wake_write);
}

void HttpTestServer::serve(std::string target, HttpResponse response)
{
    const std::lock_guard lock(state_->mutex);
    // Replaces an earlier response for the same target; a connection already answering keeps the
    // old one through its shared pointer.
    state_->responses.insert_or_assign(std::move(target),
                                       std::make_shared<const HttpResponse>(std::move(response)));
}

std::uint16_t HttpTestServer::port() const
{
    return state_->port;
}

std::string HttpTestServer::address(std::string_view path_and_query) const
{
    return "http://127.0.0.1:" + std::to_string(state_->port) + std::string(path_and_query);
}

std::vector<HttpRequest> HttpTestServer::requests() const
{
    const std::lock_guard lock(state_->mutex);
    // Returns a copy, so the caller can read it while the server keeps recording.
    return state_->requests;
}

std::size_t HttpTestServer::request_count() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->requests.size();
}

std::size_t HttpTestServer::connection_count() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->connections;
}

// The socket is bound but never listens, so the kernel refuses connections to its port.
RefusingPort::RefusingPort() : fd_(bind_loopback_socket())
{
    try {
        port_ = bound_port(fd_);
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

RefusingPort::~RefusingPort()
{
    ::close(fd_);
}

UnansweredPort::UnansweredPort() : fd_(bind_loopback_socket())
{
    // Connections are opened until one is left waiting: once the queue is full, the opening
    // packets of a new connection are dropped, and it waits and retries as before a host that
    // is down. On loopback a connection the queue takes opens at once.
    constexpr int kMostQueued = 8;
    constexpr int kOpenedWithinMs = 200;
    try {
        port_ = bound_port(fd_);
        // A backlog of 0 makes the queue fill after very few connections.
        if (::listen(fd_, 0) != 0) {
            fail("listen");
        }
        const sockaddr_in a = loopback(port_);
        bool waiting = false;
        while (!waiting && queued_.size() < kMostQueued) {
            // Non-blocking, so connect returns at once and poll decides whether the connection
            // opened.
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd < 0) {
                fail("socket");
            }
            // Stored before connect so that a failure below still closes it in the catch.
            queued_.push_back(fd);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 &&
                errno != EINPROGRESS) {
                fail("connect");
            }
            pollfd p{fd, POLLOUT, 0};
            // No writability within 200 ms means the connection was not opened, so the queue is
            // full.
            waiting = ::poll(&p, 1, kOpenedWithinMs) == 0;
        }
        if (!waiting) {
            // Cleared so that the message carries no stale error from the calls above.
            errno = 0;
            fail("the queue of waiting connections does not fill");
        }
    } catch (...) {
        for (const int fd : queued_) {
            ::close(fd);
        }
        ::close(fd_);
        throw;
    }
}

UnansweredPort::~UnansweredPort()
{
    for (const int fd : queued_) {
        ::close(fd);
    }
    ::close(fd_);
}

} // namespace carousel::test_support
