#pragma once

#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// httplib's server with a gate in front of its workers.
//
// httplib gives every accepted connection a worker of its own until the connection
// closes, so a few clients that send nothing, or one header byte at a time, hold
// every worker and nobody else is answered. Here one thread waits on all
// connections at once and hands a connection to a worker only when a whole request
// head has arrived; one that has not sent a whole head within the read time-out
// (counted from its first moment, not from its last byte) is closed. Between
// requests a kept-alive connection goes back to the gate, not to a waiting worker.
//
// Time-outs and the keep-alive limits are httplib's own settings
// (set_read_timeout, set_write_timeout, set_keep_alive_timeout,
// set_keep_alive_max_count); the worker count is fixed at construction.
class GatedServer : public httplib::Server {
public:
    explicit GatedServer(size_t workers);
    ~GatedServer() override;
    GatedServer(const GatedServer &) = delete;
    GatedServer &operator=(const GatedServer &) = delete;

    // Starts the gate and the workers, runs httplib's accept loop until stop(), and
    // then closes every connection still open.
    bool serveAfterBind();

    // A request head larger than this is not waited for: the connection is closed.
    static constexpr size_t maximumHeadSize = 64 * 1024;
    // A request's body must arrive within this many read time-outs of its head.
    static constexpr int bodyTimeouts = 4;

    // Four workers per core, at least eight: workers only ever serve requests that
    // have arrived, so they are busy only while reading a body or sending an answer.
    [[nodiscard]] static size_t workersForThisMachine();

    struct Connection;

private:
    bool process_and_close_socket(socket_t sock) override;

    void admit(std::unique_ptr<Connection> connection);
    void runGate();
    void runWorker();
    void serve(std::unique_ptr<Connection> connection);
    void close(std::unique_ptr<Connection> connection);
    void wakeGate();

    const size_t m_workerCount;
    int m_epoll = -1;
    int m_wake = -1; // an eventfd that interrupts the gate's wait

    std::mutex m_mutex;
    std::condition_variable m_ready;
    bool m_stopping = false;
    std::vector<std::unique_ptr<Connection>> m_arriving; // handed to the gate
    std::deque<std::unique_ptr<Connection>> m_queue; // waiting for a worker
    std::unordered_set<int> m_busy; // sockets a worker is serving

    std::unordered_map<int, std::unique_ptr<Connection>> m_waiting; // the gate's own
    std::thread m_gate;
    std::vector<std::thread> m_workers;
};
