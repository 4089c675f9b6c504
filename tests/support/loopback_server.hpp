#pragma once
// A real HTTP server for tests of the game's transfers: it listens on 127.0.0.1 at a free port
// and serves fixed replies by path, optionally late, with an error status, or not at all (the
// request is read and the connection stays silent until the server stops). Paths it has no
// reply for get 404. It notes every path asked for, so a test can tell what was fetched.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        double delaySeconds = 0;  // answers this late
        bool silent = false;      // never answers
    };

    LoopbackServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        // One request per connection, so stopping never waits for an idle client.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const { return port_ > 0 && server_.is_running(); }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path; the folder form ends with "/".
    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void Set(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void Set(const std::string& path, std::string body, std::string contentType = "application/octet-stream") {
        Reply r;
        r.body = std::move(body);
        r.contentType = std::move(contentType);
        Set(path, std::move(r));
    }
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    int Count(const std::string& path) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& p : requests_) n += p == path;
        return n;
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        bool known = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req.path);
            if (auto it = replies_.find(req.path); it != replies_.end()) {
                reply = it->second;
                known = true;
            }
        }
        if (!known) {
            res.status = 404;
            res.set_content("not here", "text/plain");
            return;
        }
        if (reply.silent || reply.delaySeconds > 0) {
            std::unique_lock<std::mutex> lock(mutex_);
            auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.delaySeconds);
            if (reply.silent)
                wake_.wait(lock, [this] { return stopping_; });
            else
                wake_.wait_until(lock, until, [this] { return stopping_; });
            if (stopping_) return;
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> requests_;
};
