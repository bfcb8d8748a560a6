#include "preview/fetch.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "preview/preview_files.h"
#include "support/case_names.h"
#include "support/files.h"
#include "support/http_test_server.h"
#include "support/same_bytes.h"
#include "support/temp_dir.h"
#include "text/gbk.h"

namespace carousel {
namespace {

namespace fs = std::filesystem;
using test_support::file_bytes;
using test_support::HttpRequest;
using test_support::HttpTestServer;
using test_support::put_file;
using test_support::RefusingPort;
using test_support::same_bytes;
using test_support::TempDir;

const fs::path kFixtures = fs::path(CAROUSEL_TEST_DATA) / "preview";

class FetchingFromALocalServer : public testing::Test {
protected:
    HttpTestServer server_;
    const std::string jpeg_ = file_bytes(kFixtures / "photo_950x500.jpg");

    HttpRequest only_request() const
    {
        const std::vector<HttpRequest> requests = server_.requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? HttpRequest{} : requests.front();
    }
};

TEST_F(FetchingFromALocalServer, PreviewsAJpegIntoItsRowsFileAndMeasuresIt)
{
    server_.serve("/shop/banner.jpg", test_support::ok_response(jpeg_));
    const TempDir program;
    ensure_preview_folder(program.path());

    const PreviewResult result =
        preview_row(program.path(), 3, server_.address("/shop/banner.jpg"), fetch_address_bytes);

    EXPECT_EQ(result.size, (ImageSize{950, 500}));
    EXPECT_TRUE(same_bytes(file_bytes(program.path() / "images" / "temp_image3.jpg"), jpeg_));
    EXPECT_TRUE(same_bytes(result.picture, jpeg_));
}

TEST_F(FetchingFromALocalServer, KeepsTheBodyOfAnErrorResponse)
{
    const std::string page = "<html><body><h1>404 Not Found</h1></body></html>";
    server_.serve("/gone.jpg", test_support::html_response("HTTP/1.0 404 Not Found", page));
    const TempDir program;
    ensure_preview_folder(program.path());

    const PreviewResult result =
        preview_row(program.path(), 1, server_.address("/gone.jpg"), fetch_address_bytes);

    EXPECT_EQ(file_bytes(preview_file(program.path(), 1)), page);
    EXPECT_EQ(result.size, ImageSize{});
}

TEST_F(FetchingFromALocalServer, KeepsTheBytesThatArrivedBeforeTheTransferBroke)
{
    test_support::HttpResponse cut_off = test_support::ok_response(jpeg_);
    cut_off.close_after_bytes = 5000;
    server_.serve("/big.jpg", cut_off);

    EXPECT_TRUE(
        same_bytes(fetch_address_bytes(server_.address("/big.jpg")), jpeg_.substr(0, 5000)));
}

TEST_F(FetchingFromALocalServer, ReadsABodyOfUnannouncedLengthToTheEnd)
{
    test_support::HttpResponse unannounced = test_support::ok_response(jpeg_);
    unannounced.announce_length = false;
    server_.serve("/a.jpg", unannounced);

    EXPECT_TRUE(same_bytes(fetch_address_bytes(server_.address("/a.jpg")), jpeg_));
}

// A server that falls silent ends the fetch within seconds, as one that broke off: what arrived
// is kept. The whole-request limit of 30 s would end it too, but only after the bound below;
// the bound is loose on purpose, so that a busy machine cannot break the test.
struct SilentCase {
    const char* name;
    std::optional<std::size_t> sent; // body bytes before the silence; none: not even the head

    friend void PrintTo(const SilentCase& c, std::ostream* out) { *out << c.name; }
};

class FetchingFromAServerThatFallsSilent : public FetchingFromALocalServer,
                                           public testing::WithParamInterface<SilentCase> {};

TEST_P(FetchingFromAServerThatFallsSilent, GivesUpWithinSecondsAndKeepsWhatArrived)
{
    test_support::HttpResponse hanging = test_support::ok_response(jpeg_);
    hanging.silent = !GetParam().sent;
    hanging.hang_after_bytes = GetParam().sent;
    server_.serve("/hanging.jpg", hanging);
    const std::string arrived = jpeg_.substr(0, GetParam().sent.value_or(0));
    const TempDir program;
    ensure_preview_folder(program.path());
    write_whole_file(preview_file(program.path(), 5), jpeg_); // an earlier preview

    const auto start = std::chrono::steady_clock::now();
    const PreviewResult result =
        preview_row(program.path(), 5, server_.address("/hanging.jpg"), fetch_address_bytes);
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_LT(took, std::chrono::seconds(20));
    EXPECT_EQ(only_request().target(), "/hanging.jpg");
    EXPECT_TRUE(same_bytes(file_bytes(preview_file(program.path(), 5)), arrived));
    EXPECT_TRUE(same_bytes(result.picture, arrived));
    // The headers of the photo lie in its first bytes.
    EXPECT_EQ(result.size, (arrived.empty() ? ImageSize{} : ImageSize{950, 500}));
}

INSTANTIATE_TEST_SUITE_P(Silences, FetchingFromAServerThatFallsSilent,
                         testing::Values(SilentCase{"BeforeItsFirstByte", std::nullopt},
                                         SilentCase{"HalfWayThroughTheBody", 5000}),
                         CaseName{});

// A slow link that keeps sending is no dead server: the transfer takes longer than the time
// without a byte after which a fetch gives up, and arrives whole.
TEST_F(FetchingFromALocalServer, WaitsForATransferThatKeepsSendingSlowly)
{
    test_support::HttpResponse slow = test_support::ok_response(std::string(80, '#'));
    slow.bursts = 8; // 10 bytes each, 7 s from the first to the last
    slow.pause = std::chrono::seconds(1);
    server_.serve("/slow.jpg", slow);

    EXPECT_EQ(fetch_address_bytes(server_.address("/slow.jpg")), slow.body);
}

// Bodies longer than a preview keeps: the transfer stops at the limit, and what arrived is
// stored, measured and shown as after a transfer that broke off.
struct LongBodyCase {
    const char* name;
    std::size_t length;
    bool announced;
};

class FetchingALongBody : public FetchingFromALocalServer,
                          public testing::WithParamInterface<LongBodyCase> {};

TEST_P(FetchingALongBody, StopsAtTheLimitAndStoresThatPrefix)
{
    // The picture, then padding.
    std::string body;
    body.reserve(GetParam().length);
    body.append(jpeg_).resize(GetParam().length, '\0');
    test_support::HttpResponse response = test_support::ok_response(body);
    response.announce_length = GetParam().announced;
    server_.serve("/long.jpg", std::move(response));
    body.resize(kMaxBodyBytes);
    const TempDir program;
    ensure_preview_folder(program.path());

    const PreviewResult result =
        preview_row(program.path(), 4, server_.address("/long.jpg"), fetch_address_bytes);

    EXPECT_TRUE(same_bytes(file_bytes(preview_file(program.path(), 4)), body));
    EXPECT_TRUE(same_bytes(result.picture, body));
    EXPECT_EQ(result.size, (ImageSize{950, 500}));
}

INSTANTIATE_TEST_SUITE_P(Bodies, FetchingALongBody,
                         testing::Values(LongBodyCase{"OneByteOver", kMaxBodyBytes + 1, true},
                                         LongBodyCase{"MegabytesOverWithoutAnnouncedLength",
                                                      kMaxBodyBytes + (std::size_t{4} << 20),
                                                      false}),
                         CaseName{});

// What is copied with an address from a page or a mail, around it.
struct SurroundedAddressCase {
    const char* name;
    const char* before;
    const char* after;
};

class FetchingASurroundedAddress : public FetchingFromALocalServer,
                                   public testing::WithParamInterface<SurroundedAddressCase> {};

TEST_P(FetchingASurroundedAddress, RequestsTheAddressWithinThem)
{
    server_.serve("/a.jpg?size=big", test_support::ok_response(jpeg_));
    const std::string address =
        GetParam().before + server_.address("/a.jpg?size=big") + GetParam().after;

    EXPECT_TRUE(same_bytes(fetch_address_bytes(address), jpeg_));
    EXPECT_EQ(only_request().request_line, "GET /a.jpg?size=big HTTP/1.0");
}

INSTANTIATE_TEST_SUITE_P(
    Surroundings, FetchingASurroundedAddress,
    testing::Values(SurroundedAddressCase{"TrailingCrLf", "", "\r\n"},
                    SurroundedAddressCase{"TrailingLf", "", "\n"},
                    SurroundedAddressCase{"TrailingBlank", "", " "},
                    SurroundedAddressCase{"LeadingBlanksAndTab", "  \t", ""},
                    SurroundedAddressCase{"LineBreaksOnBothSides", "\r\n ", " \r\n\t"},
                    SurroundedAddressCase{"BlanksAfterAFragment", "", "#top \r\n"}),
    CaseName{});

TEST_F(FetchingFromALocalServer, NeverSendsTheFragment)
{
    server_.serve("/a.jpg?size=big", test_support::ok_response(jpeg_));

    EXPECT_TRUE(
        same_bytes(fetch_address_bytes(server_.address("/a.jpg?size=big#top#more")), jpeg_));
    EXPECT_EQ(only_request().request_line, "GET /a.jpg?size=big HTTP/1.0");
}

TEST_F(FetchingFromALocalServer, AsksAsAnOldBrowserForAFreshCopyOfAnyType)
{
    server_.serve("/a.jpg", test_support::ok_response(jpeg_));
    fetch_address_bytes(server_.address("/a.jpg"));

    const HttpRequest request = only_request();
    EXPECT_EQ(request.request_line, "GET /a.jpg HTTP/1.0");
    EXPECT_EQ(request.header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
    EXPECT_EQ(request.header("Accept"), "*/*");
    EXPECT_EQ(request.header("Pragma"), "no-cache");
    EXPECT_EQ(request.header("Cache-Control"), "no-cache");
    EXPECT_EQ(request.header("Referer"), std::nullopt);
    EXPECT_EQ(request.header("Cookie"), std::nullopt);
}

TEST_F(FetchingFromALocalServer, MakesOneRequestPerCall)
{
    server_.serve("/a.jpg", test_support::ok_response(jpeg_));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(same_bytes(fetch_address_bytes(server_.address("/a.jpg")), jpeg_));
    }
    EXPECT_EQ(server_.request_count(), 3u);
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() { unsetenv(name_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
};

TEST_F(FetchingFromALocalServer, GoesDirectlyWhateverProxyTheEnvironmentNames)
{
    server_.serve("/a.jpg", test_support::ok_response(jpeg_));
    const RefusingPort dead_proxy;
    const std::string proxy = "http://127.0.0.1:" + std::to_string(dead_proxy.port());
    const ScopedEnvironment lower("http_proxy", proxy);
    const ScopedEnvironment all("ALL_PROXY", proxy);

    EXPECT_TRUE(same_bytes(fetch_address_bytes(server_.address("/a.jpg")), jpeg_));
}

TEST_F(FetchingFromALocalServer, HandsTheAddressesUserNameAndPasswordToTheServer)
{
    server_.serve("/a.jpg", test_support::ok_response(jpeg_));
    const std::string address =
        "http://shop:s3cret@127.0.0.1:" + std::to_string(server_.port()) + "/a.jpg";

    EXPECT_TRUE(same_bytes(fetch_address_bytes(address), jpeg_));
    EXPECT_EQ(only_request().header("Authorization"), "Basic c2hvcDpzM2NyZXQ=");
}

TEST_F(FetchingFromALocalServer, SendsBlanksAndChineseInTheAddressPercentEncodedAsUtf8)
{
    const std::string target = "/%E5%9B%BE%E7%89%87%20%E4%B8%80.jpg?t=%E5%A5%BD%20x";
    server_.serve(target, test_support::ok_response(jpeg_));
    // The box's text is GBK.
    const std::string address = to_gbk(server_.address("/图片 一.jpg?t=好 x"));

    EXPECT_TRUE(same_bytes(fetch_address_bytes(address), jpeg_));
    EXPECT_EQ(only_request().target(), target);
}

TEST_F(FetchingFromALocalServer, LeavesPercentEscapesAlreadyInTheAddressAsTheyAre)
{
    const std::string target = "/a%2Fb%c3%A9.jpg?q=%20%2b";
    server_.serve(target, test_support::ok_response(jpeg_));

    EXPECT_TRUE(same_bytes(fetch_address_bytes(server_.address(target)), jpeg_));
    EXPECT_EQ(only_request().target(), target);
}

TEST_F(FetchingFromALocalServer, FollowsARedirectToAnotherHttpAddress)
{
    server_.serve("/old.jpg", test_support::redirect_response(server_.address("/new.jpg")));
    server_.serve("/new.jpg", test_support::ok_response(jpeg_));

    EXPECT_TRUE(same_bytes(fetch_address_bytes(server_.address("/old.jpg")), jpeg_));
    const std::vector<HttpRequest> requests = server_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].request_line, "GET /new.jpg HTTP/1.0");
    EXPECT_EQ(requests[1].header("Referer"), std::nullopt);
}

TEST_F(FetchingFromALocalServer, FollowsFiveRedirectsButNotASixth)
{
    for (int i = 0; i < 6; ++i) {
        server_.serve("/hop" + std::to_string(i),
                      test_support::redirect_response("/hop" + std::to_string(i + 1), 301));
    }
    server_.serve("/hop6", test_support::ok_response(jpeg_));

    EXPECT_TRUE(same_bytes(fetch_address_bytes(server_.address("/hop1")), jpeg_));
    EXPECT_EQ(fetch_address_bytes(server_.address("/hop0")), "");
}

class RedirectingAway : public FetchingFromALocalServer,
                        public testing::WithParamInterface<const char*> {};

TEST_P(RedirectingAway, FromHttpToAnotherSchemeGivesNothing)
{
    std::string location = GetParam();
    const std::string port = std::to_string(server_.port());
    if (const auto at = location.find("PORT"); at != std::string::npos) {
        location.replace(at, 4, port);
    }
    server_.serve("/a.jpg", test_support::redirect_response(location));
    server_.serve("/b.jpg", test_support::ok_response(jpeg_));

    EXPECT_EQ(fetch_address_bytes(server_.address("/a.jpg")), "");
    EXPECT_EQ(server_.connection_count(), 1u); // only the redirecting request
}

INSTANTIATE_TEST_SUITE_P(Locations, RedirectingAway,
                         testing::Values("file:///etc/passwd", "ftp://127.0.0.1:PORT/b.jpg",
                                         "gopher://127.0.0.1:PORT/b.jpg",
                                         "dict://127.0.0.1:PORT/b.jpg"));

// Addresses that must give no bytes, most of them aimed at the live server so that a request
// that should never be made would be seen.
struct UnfetchableCase {
    const char* name;
    const char* address; // PORT stands for the server's port

    friend void PrintTo(const UnfetchableCase& c, std::ostream* out) { *out << c.address; }
};

class FetchingAnUnfetchableAddress : public FetchingFromALocalServer,
                                     public testing::WithParamInterface<UnfetchableCase> {};

TEST_P(FetchingAnUnfetchableAddress, EmptiesThePreviewFileAndSendsNothing)
{
    server_.serve("/a.jpg", test_support::ok_response(jpeg_));
    std::string address = GetParam().address;
    if (const auto at = address.find("PORT"); at != std::string::npos) {
        address.replace(at, 4, std::to_string(server_.port()));
    }
    const TempDir program;
    ensure_preview_folder(program.path());
    write_whole_file(preview_file(program.path(), 2), jpeg_); // an earlier preview

    const PreviewResult result = preview_row(program.path(), 2, address, fetch_address_bytes);

    EXPECT_EQ(file_bytes(preview_file(program.path(), 2)), "");
    EXPECT_TRUE(fs::exists(preview_file(program.path(), 2)));
    EXPECT_EQ(result.size, ImageSize{});
    EXPECT_EQ(result.picture, "");
    EXPECT_EQ(server_.connection_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, FetchingAnUnfetchableAddress,
    testing::Values(UnfetchableCase{"Empty", ""}, UnfetchableCase{"OnlyAFragment", "#http://x"},
                    UnfetchableCase{"WithoutAScheme", "127.0.0.1:PORT/a.jpg"},
                    UnfetchableCase{"HostAndPathWithoutAScheme", "localhost/a.jpg"},
                    UnfetchableCase{"SchemeRelative", "//127.0.0.1:PORT/a.jpg"},
                    UnfetchableCase{"Ftp", "ftp://127.0.0.1:PORT/a.jpg"},
                    UnfetchableCase{"File", "file:///etc/passwd"},
                    UnfetchableCase{"Telnet", "telnet://127.0.0.1:PORT"},
                    UnfetchableCase{"UnknownScheme", "shop://127.0.0.1:PORT/a.jpg"},
                    UnfetchableCase{"BlankInTheHost", "http://127.0.0.1 :PORT/a.jpg"},
                    UnfetchableCase{"FragmentBeforeTheScheme", "#http://127.0.0.1:PORT/a.jpg"},
                    UnfetchableCase{"UnresolvableHost", "http://carousel-test.invalid/a.jpg"},
                    UnfetchableCase{"OnlyBlanksAndLineBreaks", " \t\r\n "},
                    UnfetchableCase{"BlankInsideTheScheme", " ht tp://127.0.0.1:PORT/a.jpg"}),
    [](const testing::TestParamInfo<UnfetchableCase>& param_info) {
        return std::string(param_info.param.name);
    });

TEST(FetchingFromAClosedPort, GivesNoBytes)
{
    const RefusingPort closed;
    EXPECT_EQ(fetch_address_bytes("http://127.0.0.1:" + std::to_string(closed.port()) + "/a.jpg"),
              "");
}

// A host that does not answer holds the window only while a connection may take to open. The
// whole-request limit of 30 s would end the fetch too, but only after the loose bound below.
TEST(FetchingFromAHostThatDoesNotAnswer, GivesUpWithinSecondsAndGivesNoBytes)
{
    const test_support::UnansweredPort unanswered;
    const auto start = std::chrono::steady_clock::now();
    const std::string body =
        fetch_address_bytes("http://127.0.0.1:" + std::to_string(unanswered.port()) + "/a.jpg");
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(body, "");
    EXPECT_LT(took, std::chrono::seconds(20));
}

TEST(FetchingAnAddressThatIsNoText, WithAZeroByteGivesNothing)
{
    const HttpTestServer server;
    const std::string address = server.address("/a.jpg") + std::string(1, '\0') + "x";
    EXPECT_EQ(fetch_address_bytes(address), "");
    EXPECT_EQ(server.connection_count(), 0u);
}

// --- https -----------------------------------------------------------------------------------

// A TLS server with a self-signed certificate, made for this test, in a child process.
class SelfSignedTlsServer {
public:
    explicit SelfSignedTlsServer(const fs::path& folder)
        : certificate_(folder / "cert.pem"), key_(folder / "key.pem")
    {
        const std::string make_certificate =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key_.string() + "' -out '" + certificate_.string() + "' 2>/dev/null";
        if (std::system(make_certificate.c_str()) != 0) {
            return;
        }
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(CAROUSEL_PYTHON, CAROUSEL_PYTHON, CAROUSEL_TLS_SERVER, certificate_.c_str(),
                  key_.c_str(), kBody, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        if (std::FILE* from_server = fdopen(out[0], "r")) {
            unsigned port = 0;
            if (std::fscanf(from_server, "%u", &port) == 1) {
                port_ = port;
            }
            std::fclose(from_server);
        } else {
            close(out[0]);
        }
    }

    ~SelfSignedTlsServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    bool running() const { return port_ != 0; }
    std::string address() const { return "https://127.0.0.1:" + std::to_string(port_) + "/a.jpg"; }
    const fs::path& certificate() const { return certificate_; }

    static constexpr const char* kBody = "picture bytes over TLS";

private:
    fs::path certificate_;
    fs::path key_;
    pid_t pid_ = -1;
    unsigned port_ = 0;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* sink)
{
    static_cast<std::string*>(sink)->append(data, size * count);
    return size * count;
}

// The same server read by a client that trusts its certificate: shows that the server works.
std::string fetch_trusting(const std::string& address, const fs::path& certificate)
{
    std::string body;
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_CAINFO, certificate.c_str());
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(handle);
    curl_easy_cleanup(handle);
    return body;
}

TEST(FetchingOverHttps, FromAServerWithAnUntrustedCertificateGivesNoBytes)
{
    const TempDir folder;
    const SelfSignedTlsServer server(folder.path());
    ASSERT_TRUE(server.running()) << "openssl or " << CAROUSEL_PYTHON << " did not start";
    ASSERT_EQ(fetch_trusting(server.address(), server.certificate()), server.kBody);

    EXPECT_EQ(fetch_address_bytes(server.address()), "");
}

} // namespace
} // namespace carousel
