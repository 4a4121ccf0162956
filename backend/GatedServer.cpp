/*
 * Passes each accepted connection round a loop: process_and_close_socket() wraps the socket,
 * admit() puts it in m_arriving, the gate thread collects bytes until a request head is there, a
 * worker answers it in serve(), and admit() takes it back for the next request. A unique_ptr
 * travels with it, so one holder at a time owns the connection. m_mutex guards m_arriving,
 * m_queue, m_busy and m_stopping, while m_waiting belongs to the gate thread alone and needs no
 * lock. At the end serveAfterBind() sets m_stopping, joins the threads and closes what they left
 * behind.
 */
#include "GatedServer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

using Clock = std::chrono::steady_clock;

// Outlives a single request: bytes of a following request that came early stay in `pending` after
// `consumed` and count towards the next head.
struct GatedServer::Connection {
    int socket = -1;
    std::string pending; // bytes received and not yet read by httplib
    size_t consumed = 0; // how much of `pending` httplib has read
    size_t served = 0; // requests answered on this connection
    Clock::time_point deadline; // for the whole next request head

    [[nodiscard]] std::string_view unread() const { return std::string_view(pending).substr(consumed); }
    // Searches only the unread part, so the blank line of a request already answered is not found
    // again. Bare LF line ends count as well as CRLF.
    [[nodiscard]] bool hasHead() const
    {
        const std::string_view bytes = unread();
        return bytes.find("\r\n\r\n") != std::string_view::npos
            || bytes.find("\n\n") != std::string_view::npos;
    }
};

namespace {

// Runs httplib's per-connection task at once on the accepting thread: the task is
// only to hand the socket to the gate, which never blocks.
class HandOver : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override { }
};

// Joins httplib's pair of settings: 5 s and 250000 µs give 5250 ms. Anything below a millisecond
// is dropped.
std::chrono::milliseconds toDuration(time_t seconds, time_t microseconds)
{
    return std::chrono::milliseconds(seconds * 1000 + microseconds / 1000);
}

// A negative time-out would make poll() wait for ever, so a deadline already past is raised to 0,
// a plain check. A hang-up or error counts as ready, because the recv() or send() that follows
// then reports it.
bool waitFor(int socket, short events, std::chrono::milliseconds timeout)
{
    pollfd entry { socket, events, 0 };
    int result;
    do {
        result = ::poll(&entry, 1, int(std::max<std::chrono::milliseconds::rep>(0, timeout.count())));
    } while (result < 0 && errno == EINTR);
    return result > 0 && (entry.revents & (events | POLLHUP | POLLERR));
}

// Numeric flags keep getnameinfo() from asking a name server. On failure `ip` and `port` keep the
// caller's values.
void describe(const sockaddr_storage &address, socklen_t length, std::string &ip, int &port)
{
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (::getnameinfo(reinterpret_cast<const sockaddr *>(&address), length, host, sizeof host, service,
            sizeof service, NI_NUMERICHOST | NI_NUMERICSERV)
        != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

// What httplib reads a request from and writes its answer to: the bytes the gate
// already took off the socket first, then the socket, each wait bounded.
class GateStream : public httplib::Stream {
public:
    GateStream(GatedServer::Connection &connection, std::chrono::milliseconds readTimeout,
        std::chrono::milliseconds writeTimeout, Clock::time_point readDeadline)
        : m_connection(connection)
        , m_readTimeout(readTimeout)
        , m_writeTimeout(writeTimeout)
        , m_readDeadline(readDeadline)
    {
    }

    bool is_readable() const override
    {
        if (!m_connection.unread().empty())
            return true;
        // Each wait ends at the read time-out or at the deadline for the whole request, whichever
        // is nearer, so a client that trickles its body cannot extend it for ever.
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(m_readDeadline - Clock::now());
        return waitFor(m_connection.socket, POLLIN, std::min(m_readTimeout, left));
    }

    bool is_writable() const override { return waitFor(m_connection.socket, POLLOUT, m_writeTimeout); }

    ssize_t read(char *ptr, size_t size) override
    {
        // Once everything is read the buffer starts afresh, so `pending` does not grow with every
        // request on a kept-alive connection.
        if (m_connection.unread().empty()) {
            m_connection.pending.clear();
            m_connection.consumed = 0;
            if (!is_readable())
                return -1;
            // httplib reads a head one byte at a time: fetch a piece for it.
            if (size < bufferSize) {
                char buffer[bufferSize];
                const ssize_t received = receive(buffer, bufferSize);
                if (received <= 0)
                    return received;
                // A read of one byte stores up to 4096 here, and the next reads are answered from
                // memory without a system call. Larger reads, in the branch below, skip this extra
                // copy.
                m_connection.pending.assign(buffer, size_t(received));
            } else {
                return receive(ptr, size);
            }
        }
        const std::string_view unread = m_connection.unread();
        const size_t count = std::min(size, unread.size());
        std::memcpy(ptr, unread.data(), count);
        m_connection.consumed += count;
        return ssize_t(count);
    }

    // Returns only when all `size` bytes are handed to the kernel, or -1. The socket is
    // non-blocking, so a full send buffer shows as EAGAIN and is waited out; the write time-out
    // starts again after each piece that gets through.
    ssize_t write(const char *ptr, size_t size) override
    {
        size_t written = 0;
        while (written < size) {
            const ssize_t sent = ::send(m_connection.socket, ptr + written, size - written, MSG_NOSIGNAL);
            if (sent > 0) {
                written += size_t(sent);
            } else if (sent < 0 && errno == EINTR) {
                continue;
            } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!waitFor(m_connection.socket, POLLOUT, m_writeTimeout))
                    return -1;
            } else {
                return -1;
            }
        }
        return ssize_t(size);
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage address {};
        socklen_t length = sizeof address;
        if (::getpeername(m_connection.socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            describe(address, length, ip, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage address {};
        socklen_t length = sizeof address;
        if (::getsockname(m_connection.socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            describe(address, length, ip, port);
    }

    socket_t socket() const override { return m_connection.socket; }

private:
    static constexpr size_t bufferSize = 4096;

    // Called only with no unread bytes left, so is_readable() really polls the socket here. A
    // result of 0 means that the client has finished sending.
    ssize_t receive(char *buffer, size_t size)
    {
        for (;;) {
            const ssize_t received = ::recv(m_connection.socket, buffer, size, 0);
            if (received >= 0)
                return received;
            if (errno == EINTR)
                continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && is_readable())
                continue;
            return -1;
        }
    }

    // A reference, so the connection must stay alive while the stream is in use; serve() gives it
    // away only after process_request() has returned.
    GatedServer::Connection &m_connection;
    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_writeTimeout;
    Clock::time_point m_readDeadline;
};

} // namespace

// With no workers a queued request would never be answered, hence at least one.
GatedServer::GatedServer(size_t workers)
    : m_workerCount(std::max<size_t>(1, workers))
{
    new_task_queue = [] { return new HandOver; };
}

GatedServer::~GatedServer()
{
    if (m_epoll >= 0)
        ::close(m_epoll);
    if (m_wake >= 0)
        ::close(m_wake);
}

// hardware_concurrency() may return 0 when the count is unknown, which gives 8 here; 6 cores give
// 24.
size_t GatedServer::workersForThisMachine()
{
    return std::max<size_t>(8, 4 * size_t(std::thread::hardware_concurrency()));
}

// Both descriptors must exist before the gate thread starts, since it waits on them at once. If
// either is missing no thread is started, and the destructor closes the other.
bool GatedServer::serveAfterBind()
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_epoll < 0 || m_wake < 0)
        return false;
    epoll_event wake {};
    wake.events = EPOLLIN;
    wake.data.fd = m_wake;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &wake);

    m_gate = std::thread([this] { runGate(); });
    for (size_t i = 0; i < m_workerCount; ++i)
        m_workers.emplace_back([this] { runWorker(); });

    const bool listened = listen_after_bind();

    {
        // Setting the flag and walking m_busy under one lock leaves no gap: a worker has either
        // registered its socket already or will see m_stopping and return.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        // A worker waiting on a slow client wakes up at once.
        for (const int socket : m_busy)
            ::shutdown(socket, SHUT_RDWR);
    }
    m_ready.notify_all();
    wakeGate();
    // The threads are joined before the lists are emptied, because the gate can still be moving a
    // connection into m_queue. After that nobody else touches them, so no lock is taken.
    m_gate.join();
    for (std::thread &worker : m_workers)
        worker.join();
    m_workers.clear();
    for (auto &connection : std::exchange(m_queue, {}))
        close(std::move(connection));
    for (auto &connection : std::exchange(m_arriving, {}))
        close(std::move(connection));
    return listened;
}

// Returns before the request is served, so the accept loop goes straight on. The socket is made
// non-blocking because the gate reads until EAGAIN; a blocking recv() there would hold up every
// other connection.
bool GatedServer::process_and_close_socket(socket_t sock)
{
    const int flags = ::fcntl(sock, F_GETFL);
    ::fcntl(sock, F_SETFL, flags | O_NONBLOCK);
    auto connection = std::make_unique<Connection>();
    connection->socket = sock;
    connection->deadline = Clock::now() + toDuration(read_timeout_sec_, read_timeout_usec_);
    admit(std::move(connection));
    return true;
}

// Used for new and for kept-alive connections. After m_stopping is set the connection is closed
// instead of queued, so m_arriving no longer grows while serveAfterBind() clears up.
void GatedServer::admit(std::unique_ptr<Connection> connection)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_stopping) {
            m_arriving.push_back(std::move(connection));
            connection = nullptr;
        }
    }
    if (connection)
        close(std::move(connection));
    else
        wakeGate();
}

// The eventfd keeps its count until it is read, so a wake-up sent while the gate is busy is not
// lost, and several merge into one. A write that fails because the counter is full changes
// nothing: the descriptor is readable already.
void GatedServer::wakeGate()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

void GatedServer::close(std::unique_ptr<Connection> connection)
{
    ::shutdown(connection->socket, SHUT_RDWR);
    ::close(connection->socket);
}

void GatedServer::runGate()
{
    constexpr int batch = 256;
    epoll_event events[batch];
    // Takes a socket out of epoll and m_waiting before anyone else gets it, so the gate and a
    // worker never read it at the same time. The socket must be in m_waiting.
    auto forget = [this](int socket) {
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, socket, nullptr);
        auto found = m_waiting.find(socket);
        std::unique_ptr<Connection> connection = std::move(found->second);
        m_waiting.erase(found);
        return connection;
    };
    auto dispatch = [this](std::unique_ptr<Connection> connection) {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(connection));
        }
        m_ready.notify_one();
    };

    for (;;) {
        // Deadlines are checked a few times a second: a head time-out of a few
        // seconds need not be met to the millisecond.
        const int count = ::epoll_wait(m_epoll, events, batch, 200);
        std::vector<std::unique_ptr<Connection>> arriving;
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            arriving.swap(m_arriving);
        }
        // When a signal interrupts the wait, `count` is -1 and this loop is skipped.
        for (int i = 0; i < count; ++i) {
            const int socket = events[i].data.fd;
            if (socket == m_wake) {
                uint64_t value;
                [[maybe_unused]] const ssize_t read = ::read(m_wake, &value, sizeof value);
                continue;
            }
            if (!m_waiting.contains(socket))
                continue;
            Connection &connection = *m_waiting.at(socket);
            bool ended = false;
            // Reads until the socket is empty or the limit is passed, so one fast sender cannot
            // keep the gate here. With full pieces, 16 make exactly 65536 bytes and reading goes
            // on; the 17th stops it.
            for (;;) {
                char buffer[4096];
                const ssize_t received = ::recv(socket, buffer, sizeof buffer, 0);
                if (received > 0) {
                    connection.pending.append(buffer, size_t(received));
                    if (connection.unread().size() > maximumHeadSize)
                        break;
                    continue;
                }
                if (received < 0 && errno == EINTR)
                    continue;
                ended = received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                break;
            }
            // The head is looked for before the end of the stream: a client that sends a request
            // and then shuts down its sending side still gets its answer. Body bytes read along
            // with the head go to the worker in `pending`.
            if (connection.hasHead())
                dispatch(forget(socket));
            else if (ended || connection.unread().size() > maximumHeadSize)
                close(forget(socket));
        }
        for (auto &connection : arriving) {
            // A kept-alive connection may come back with its next request already in `pending`.
            // epoll would not report those bytes, as they have left the socket.
            if (connection->hasHead()) {
                dispatch(std::move(connection));
                continue;
            }
            epoll_event event {};
            event.events = EPOLLIN | EPOLLRDHUP;
            event.data.fd = connection->socket;
            if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, connection->socket, &event) != 0) {
                close(std::move(connection));
                continue;
            }
            const int socket = connection->socket;
            m_waiting.emplace(socket, std::move(connection));
        }
        const Clock::time_point now = Clock::now();
        // Collected first and closed afterwards, because forget() erases from m_waiting, which
        // must not happen during the loop over it.
        std::vector<int> late;
        for (const auto &[socket, connection] : m_waiting) {
            if (connection->deadline <= now)
                late.push_back(socket);
        }
        for (const int socket : late)
            close(forget(socket));
    }
    for (auto &[socket, connection] : std::exchange(m_waiting, {}))
        close(std::move(connection));
}

void GatedServer::runWorker()
{
    for (;;) {
        std::unique_ptr<Connection> connection;
        {
            // Leaving m_queue and entering m_busy happen under one lock, so shutdown finds the
            // socket in one of the two. m_stopping is tested first: requests still queued at that
            // point are closed, not served.
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            connection = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy.insert(connection->socket);
        }
        serve(std::move(connection));
    }
}

void GatedServer::serve(std::unique_ptr<Connection> connection)
{
    const auto readTimeout = toDuration(read_timeout_sec_, read_timeout_usec_);
    // With a read time-out of 5 s the body has 20 s from here.
    GateStream stream(*connection, readTimeout, toDuration(write_timeout_sec_, write_timeout_usec_),
        Clock::now() + bodyTimeouts * readTimeout);
    // With a limit of 100, the request that finds `served` at 99 is the last. An invalid listening
    // socket means the server is stopping. process_request() is told, so that the answer can
    // announce the close.
    const bool last = connection->served + 1 >= keep_alive_max_count_ || svr_sock_ == INVALID_SOCKET;
    bool closedByClient = false;
    const bool answered = process_request(stream, last, closedByClient, nullptr);
    ++connection->served;

    const bool keep = answered && !closedByClient && !last;
    {
        // The socket leaves m_busy before it is closed. Otherwise serveAfterBind() could shut down
        // a new connection that was given the same descriptor number.
        const std::lock_guard lock(m_mutex);
        m_busy.erase(connection->socket);
    }
    if (!keep) {
        close(std::move(connection));
        return;
    }
    // The next whole head now has the keep-alive time-out, counted from the end of this answer, in
    // place of the read time-out used for a new connection.
    connection->deadline = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    admit(std::move(connection));
}
