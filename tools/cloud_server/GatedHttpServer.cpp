#include "tools/cloud_server/GatedHttpServer.h"

namespace {

// Runs each accepted socket's task at once, on the listening thread: the task
// only hands the socket on.
class HandOnAtOnce : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

}  // namespace

GatedHttpServer::GatedHttpServer(std::function<void(int)> admit) : admit_(std::move(admit)) {
    new_task_queue = [] { return new HandOnAtOnce; };
}

bool GatedHttpServer::answer(httplib::Stream& stream, bool last) {
    bool closed = false;
    const bool answered = process_request(stream, last, closed, nullptr);
    return answered && !closed;
}

bool GatedHttpServer::process_and_close_socket(socket_t sock) {
    admit_(sock);
    return true;
}
