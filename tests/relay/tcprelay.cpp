// karvio-tcprelay: a small TCP relay on 127.0.0.1 in front of a local
// server, for the upload's tests and benchmark. It can hold every chunk a
// fixed time in each direction (a wide-area link on loopback) and can lose
// the link at a transaction's COMMIT, and it counts the round trips it saw.
//
//   karvio-tcprelay --to PORT [--delay-ms N] [--lose-commit-reply | --drop-commit]
//
// Prints "port N" on the first line once it listens, then relays until its
// standard input closes or it gets SIGTERM, and prints "round trips N" (the
// times the client spoke again after the server had answered) on exit.
// --lose-commit-reply: the first COMMIT reaches the server, its reply is
// thrown away and both sides are cut. --drop-commit: the first COMMIT never
// reaches the server and both sides are cut.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

volatile sig_atomic_t stopping = 0;

void onSignal(int)
{
    stopping = 1;
}

struct Chunk {
    Clock::time_point due;
    std::string bytes;
};

struct Direction {
    int from = -1;
    int to = -1;
    std::deque<Chunk> queue;
    bool eof = false;
};

struct Link {
    Direction up;   // client to server
    Direction down; // server to client
    bool cutOnReply = false;
    bool closed = false;
    bool serverSpokeLast = true;
};

int listenLoopback(int *port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

int connectLoopback(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void closeLink(Link &link)
{
    if (link.closed)
        return;
    ::close(link.up.from);
    ::close(link.up.to);
    link.closed = true;
}

// A COM_QUERY packet (command byte 3) of the text COMMIT.
bool holdsCommit(std::string_view bytes)
{
    return bytes.find(std::string_view("\x03"
                                       "COMMIT")) != std::string_view::npos;
}

} // namespace

int main(int argc, char **argv)
{
    int target = 0;
    int delayMs = 0;
    bool loseCommitReply = false;
    bool dropCommit = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--to" && i + 1 < argc)
            target = std::atoi(argv[++i]);
        else if (arg == "--delay-ms" && i + 1 < argc)
            delayMs = std::atoi(argv[++i]);
        else if (arg == "--lose-commit-reply")
            loseCommitReply = true;
        else if (arg == "--drop-commit")
            dropCommit = true;
        else {
            std::fprintf(stderr,
                         "usage: %s --to PORT [--delay-ms N] [--lose-commit-reply | "
                         "--drop-commit]\n",
                         argv[0]);
            return 2;
        }
    }
    if (target <= 0 || target > 65535) {
        std::fprintf(stderr, "karvio-tcprelay: --to PORT is needed\n");
        return 2;
    }
    ::signal(SIGTERM, onSignal);
    ::signal(SIGINT, onSignal);
    ::signal(SIGPIPE, SIG_IGN);

    int port = 0;
    const int listener = listenLoopback(&port);
    if (listener < 0) {
        std::perror("karvio-tcprelay: listen");
        return 1;
    }
    std::printf("port %d\n", port);
    std::fflush(stdout);

    const auto delay = std::chrono::milliseconds(delayMs);
    std::vector<std::unique_ptr<Link>> links;
    bool commitSeen = false;
    long roundTrips = 0;
    bool stdinOpen = true;

    while (!stopping) {
        std::vector<pollfd> fds;
        fds.push_back({listener, POLLIN, 0});
        if (stdinOpen)
            fds.push_back({STDIN_FILENO, POLLIN, 0});
        std::vector<Direction *> readers;
        Clock::time_point next = Clock::time_point::max();
        for (auto &link : links) {
            if (link->closed)
                continue;
            for (Direction *d : {&link->up, &link->down}) {
                if (!d->eof) {
                    fds.push_back({d->from, POLLIN, 0});
                    readers.push_back(d);
                }
                if (!d->queue.empty() && d->queue.front().due < next)
                    next = d->queue.front().due;
            }
        }
        int timeout = -1;
        if (next != Clock::time_point::max()) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
            timeout = wait < 0 ? 0 : static_cast<int>(wait) + 1;
        }
        if (::poll(fds.data(), fds.size(), timeout) < 0)
            continue;

        std::size_t at = 0;
        if (fds[at++].revents & POLLIN) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client >= 0) {
                const int server = connectLoopback(target);
                if (server < 0) {
                    ::close(client);
                } else {
                    const int one = 1;
                    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                    auto link = std::make_unique<Link>();
                    link->up.from = client;
                    link->up.to = server;
                    link->down.from = server;
                    link->down.to = client;
                    links.push_back(std::move(link));
                }
            }
        }
        if (stdinOpen) {
            if (fds[at++].revents & (POLLIN | POLLHUP)) {
                char buffer[256];
                if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                    break;
            }
        }
        for (Direction *d : readers) {
            const pollfd &p = fds[at++];
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[65536];
            const ssize_t n = ::read(d->from, buffer, sizeof buffer);
            if (n <= 0) {
                d->eof = true;
                continue;
            }
            d->queue.push_back(
                {Clock::now() + delay, std::string(buffer, static_cast<std::size_t>(n))});
        }

        // Deliver what is due, in order, direction by direction.
        const auto now = Clock::now();
        for (auto &link : links) {
            if (link->closed)
                continue;
            while (!link->up.queue.empty() && link->up.queue.front().due <= now) {
                Chunk chunk = std::move(link->up.queue.front());
                link->up.queue.pop_front();
                if (link->serverSpokeLast) {
                    ++roundTrips;
                    link->serverSpokeLast = false;
                }
                if (!commitSeen && (loseCommitReply || dropCommit) && holdsCommit(chunk.bytes)) {
                    commitSeen = true;
                    if (dropCommit) {
                        closeLink(*link);
                        break;
                    }
                    link->cutOnReply = true;
                }
                if (!writeAll(link->up.to, chunk.bytes)) {
                    closeLink(*link);
                    break;
                }
            }
            if (link->closed)
                continue;
            while (!link->down.queue.empty() && link->down.queue.front().due <= now) {
                Chunk chunk = std::move(link->down.queue.front());
                link->down.queue.pop_front();
                link->serverSpokeLast = true;
                if (link->cutOnReply || !writeAll(link->down.to, chunk.bytes)) {
                    closeLink(*link);
                    break;
                }
            }
            // One side has gone and everything it said has been passed on.
            if (!link->closed && ((link->up.eof && link->up.queue.empty()) ||
                                  (link->down.eof && link->down.queue.empty())))
                closeLink(*link);
        }
    }
    for (auto &link : links)
        closeLink(*link);
    ::close(listener);
    std::printf("round trips %ld\n", roundTrips);
    std::fflush(stdout);
    return 0;
}
