/*
 * Runs WebRequest against real loopback sockets and files in a temporary directory. An http case
 * puts a canned reply in a OneShotServer, which answers on its own thread, while the test thread
 * moves the transfer on by calling PollAll. Size limit, time limit and library name are
 * process-wide: the fixture's TearDown resets the two limits after each test, but a test that
 * changes the library has to put it back itself.
 */
#include "platform/io/web_request.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "temp_dir.hpp"

using platform::WebRequest;

namespace {

// Serves one connection on 127.0.0.1 with a canned response (none: stays silent until the
// client hangs up).
class OneShotServer {
public:
    // The address keeps port 0, so the kernel picks a free port and getsockname reads it back.
    // Listening starts before the constructor returns, so a client may connect at once, even
    // before the thread runs. If a step fails, port_ stays 0 and no thread is started.
    explicit OneShotServer(std::optional<std::string> response) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        // The closure owns the response, but serve also uses this object's listener_, so the
        // object has to stay in place until the destructor has joined the thread.
        thread_ = std::thread([this, response = std::move(response)] { serve(response); });
    }
    // The listener is closed only after the join; closed earlier, its descriptor number could be
    // reused while serve still polls or accepts on it.
    ~OneShotServer() {
        ::shutdown(listener_, SHUT_RDWR);  // wakes a server still waiting for its client
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    // The path only shapes the request: serve never looks at it and gives the same reply to any.
    std::string url(const std::string& path = "/banner.xml") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

private:
    // False on both a timeout and a poll error. A hang-up also counts as readable, and the recv
    // that follows then reports it as 0 or an error.
    static bool waitReadable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    // Takes one client, reads its request, replies and closes. Waits for the client and for its
    // data are capped at 5 seconds each, so a test whose client never comes does not hang in the
    // destructor's join.
    void serve(const std::optional<std::string>& response) {
        if (!waitReadable(listener_, 5000)) return;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        std::string request;
        char buf[4096];
        // The blank line that ends the headers may arrive split over two reads, so the search
        // covers all the text gathered so far. A timeout or hang-up also leaves the loop, and the
        // reply is still attempted.
        while (request.find("\r\n\r\n") == std::string::npos && waitReadable(fd, 5000)) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        if (response) {
            for (std::size_t sent = 0; sent < response->size();) {
                // One send may take only part of the data, so each round goes on from what was
                // sent. A client over its size limit may hang up midway; MSG_NOSIGNAL turns that
                // into an error return instead of a SIGPIPE that would end the test process.
                const ssize_t n = ::send(fd, response->data() + sent, response->size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
        } else {
            while (waitReadable(fd, 5000) && ::recv(fd, buf, sizeof buf, 0) > 0) {}
        }
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Polls as the frame loop would, with a generous safety limit.
void pollUntilDone(const std::shared_ptr<WebRequest>& r) {
    // A thousand rounds of 5 ms give up after at least 5 seconds. Returning therefore does not
    // prove the request ended, which is why callers check isDone afterwards.
    for (int i = 0; i < 1000 && !r->isDone(); ++i) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Without a length the body ends where the connection closes, so the client cannot know its size
// beforehand and has to notice an excess while receiving.
std::string httpResponse(const std::string& status, const std::string& body, bool withLength = true) {
    std::string r = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
    if (withLength) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

class WebRequestTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves a test early, so no transfer or tight limit reaches the next
    // one. 16u << 20 is 16777216 bytes.
    void TearDown() override {
        WebRequest::AbortAll();
        WebRequest::SetMaxBytes(16u << 20);
        WebRequest::SetTimeoutSeconds(30);
    }
};

}  // namespace

TEST_F(WebRequestTest, FileUrlIsReadOnTheNextPoll) {
    TempDir dir;
    ASSERT_TRUE(platform::Files::WriteAtomic(dir / "my list.xml", std::string_view("<banners />")));
    // The file on disk has a space in its name and the URL has %20, so the read succeeds only if
    // the path is decoded.
    auto r = WebRequest::Get("file://" + (dir.path() / "my%20list.xml").string());
    EXPECT_FALSE(r->isDone());
    WebRequest::PollAll();
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), "<banners />");

    auto missing = WebRequest::Get("file://" + (dir / "nothing.xml").string());
    WebRequest::PollAll();
    ASSERT_TRUE(missing->isDone());
    EXPECT_NE(missing->error(), "");
}

// No PollAll is called here: the refusal has to come from Get itself. The last address has a
// supported scheme but names another host.
TEST_F(WebRequestTest, UnsupportedAddressesFailAtOnce) {
    for (const char* url : {"ftp://example.org/a", "gopher://x/", "data:text/plain,hi", "banner.xml", "",
                            "file://elsewhere.example/etc/passwd"}) {
        SCOPED_TRACE(url);
        auto r = WebRequest::Get(url);
        EXPECT_TRUE(r->isDone());
        EXPECT_NE(r->error(), "");
        EXPECT_TRUE(r->bytes().empty());
    }
}

TEST_F(WebRequestTest, HttpResponsesFromLoopback) {
    platform::Image pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba = {1, 2, 3, 4};
    const auto png = platform::EncodePng(pixel);
    const std::string big(5000, 'x');
    struct Case {
        const char* name;
        std::optional<std::string> response;
        // Stays 0 when no status line ever arrived, as with the silent server. A refused redirect
        // keeps its 302.
        long code;
        // Whether error() is empty. A 404 counts as failed although its body is still kept.
        bool ok;
        std::string body;
    };
    const Case cases[] = {
        {"ok", httpResponse("200 OK", "<banners />"), 200, true, "<banners />"},
        {"image", httpResponse("200 OK", std::string(png.begin(), png.end())), 200, true,
         std::string(png.begin(), png.end())},
        {"not found", httpResponse("404 Not Found", "nope"), 404, false, "nope"},
        {"too large, announced", httpResponse("200 OK", big), 200, false, ""},
        {"too large, unannounced", httpResponse("200 OK", big, false), 200, false, ""},
        {"redirect off the web", "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n", 302,
         false, ""},
        {"silent server", std::nullopt, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequest::SetMaxBytes(1000);
        // Only the silent server has to run into the time limit, so it gets 0.3 seconds and the
        // others 10. Both limits are set before Get. Against 1000 bytes, the 5000-byte body fails
        // with or without an announced length.
        WebRequest::SetTimeoutSeconds(c.response ? 10 : 0.3);
        OneShotServer server(c.response);
        ASSERT_NE(server.port(), 0);
        auto r = WebRequest::Get(server.url());
        pollUntilDone(r);
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->error().empty(), c.ok) << r->error();
        EXPECT_EQ(r->responseCode(), c.code);
        EXPECT_EQ(r->text(), c.body);
        EXPECT_EQ(r->image().has_value(), std::string(c.name) == "image");
    }
}

// The server never replies, so only Abort can end this so soon. The result is checked before
// another poll, the active count after one.
TEST_F(WebRequestTest, AbortEndsATransferAtOnce) {
    OneShotServer server(std::nullopt);
    auto r = WebRequest::Get(server.url());
    WebRequest::PollAll();
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "aborted");
    WebRequest::PollAll();
    EXPECT_EQ(WebRequest::ActiveCount(), 0u);
}

TEST_F(WebRequestTest, ATransferKeepsItsOwnLimits) {
    // Engine-wide values that would let every case through.
    WebRequest::SetMaxBytes(1u << 20);
    WebRequest::SetTimeoutSeconds(30);
    struct Case {
        const char* name;
        std::optional<std::string> response;
        WebRequest::Limits limits;
        bool ok;
    };
    // The third limit is the size in bytes: 900 passes under 1000 and 1100 does not, sent without
    // a length so that it is caught while receiving. The zeros leave those transfers without a
    // short limit of their own.
    const Case cases[] = {
        {"within its size", httpResponse("200 OK", std::string(900, 'x')), {0, 0, 1000}, true},
        {"over its size", httpResponse("200 OK", std::string(1100, 'x'), false), {0, 0, 1000}, false},
        {"silent past its time", std::nullopt, {0.2, 0.3, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneShotServer server(c.response);
        auto r = WebRequest::Get(server.url(), c.limits);
        pollUntilDone(r);
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->error().empty(), c.ok) << r->error();
    }
}

// A machine without the transfer library (or with something else under its name) plays
// offline: http transfers end with an error the game already handles, the log says why once,
// and file URLs are still read. The library it was built with works again afterwards.
TEST_F(WebRequestTest, WithoutTheTransferLibraryTheGameIsOffline) {
    // Kept so that the real library can be set again after the loop.
    const std::string linked = WebRequest::HttpLibrary();
    TempDir dir;
    ASSERT_TRUE(platform::Files::WriteAtomic(dir / "list.xml", std::string_view("<banners />")));
    struct Case {
        const char* name;
        const char* file;
        // Text the error has to contain: the file name when nothing could be loaded, the absent
        // symbol prefix when a library loaded but was the wrong one.
        const char* why;
    } cases[] = {
        {"missing", "libdressup-no-such-curl.so.4", "libdressup-no-such-curl.so.4"},
        {"not libcurl", "libm.so.6", "has no curl_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequest::SetHttpLibrary(c.file);
        // Emptied each round, so the log line found below cannot be left from the round before.
        platform::Debug::ClearCapture();
        OneShotServer server(httpResponse("200 OK", "<banners />"));
        auto first = WebRequest::Get(server.url());
        EXPECT_FALSE(first->isDone());  // waits for the library, as every first transfer does
        pollUntilDone(first);
        ASSERT_TRUE(first->isDone());
        EXPECT_NE(first->error().find("offline"), std::string::npos) << first->error();
        EXPECT_NE(first->error().find(c.why), std::string::npos) << first->error();
        EXPECT_TRUE(first->bytes().empty());
        EXPECT_EQ(first->responseCode(), 0);
        EXPECT_TRUE(platform::Debug::CapturedContains("the game stays offline"));

        auto later = WebRequest::Get(server.url());  // known by now: fails at once
        EXPECT_TRUE(later->isDone());
        EXPECT_NE(later->error().find("offline"), std::string::npos);

        auto file = WebRequest::Get("file://" + (dir / "list.xml").string());
        pollUntilDone(file);
        EXPECT_EQ(file->error(), "");
        EXPECT_EQ(file->text(), "<banners />");
    }
    WebRequest::SetHttpLibrary(linked);
    OneShotServer server(httpResponse("200 OK", "<banners />"));
    auto r = WebRequest::Get(server.url());
    pollUntilDone(r);
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), "<banners />");
}

// The time limit counts from the request, not from when the library was ready to carry it: a
// transfer whose time ran out while it waited is not started at all.
TEST_F(WebRequestTest, ATransferWaitingForTheLibraryKeepsItsTimeLimit) {
    WebRequest::SetHttpLibrary(WebRequest::HttpLibrary());  // as at the start: not opened yet
    OneShotServer server(httpResponse("200 OK", "<banners />"));
    // The limit is 0.3 seconds and the first poll comes after 0.4. The server would answer at
    // once, so a success here would mean that the clock had started late.
    auto r = WebRequest::Get(server.url(), {0, 0.3, 0});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // a long first frame
    pollUntilDone(r);
    ASSERT_TRUE(r->isDone());
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
    EXPECT_TRUE(r->bytes().empty());
}
