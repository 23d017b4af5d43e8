// karvio-tcprelay: a small TCP relay on 127.0.0.1 in front of a local
// server, for the upload's tests and benchmark. It can hold every chunk a
// fixed time in each direction (a wide-area link on loopback), can lose the
// link at a transaction's COMMIT or fall silent there, and it counts the
// round trips it saw.
//
//   karvio-tcprelay --to PORT [--delay-ms N]
//                   [--lose-commit-reply | --drop-commit | --stall-commit]
//
// Prints "port N" on the first line once it listens, then relays until its
// standard input closes or it gets SIGTERM, and prints "round trips N" (the
// times the client spoke again after the server had answered) on exit.
// --lose-commit-reply: the first COMMIT reaches the server, its reply is
// thrown away and both sides are cut. --drop-commit: the first COMMIT never
// reaches the server and both sides are cut. --stall-commit: the first
// COMMIT never reaches the server and from then on nothing is passed on,
// while every link stays open, as when the server stops answering; new
// connections are taken and left silent. It prints "stalled at commit" and,
// for each connection taken afterwards, "silent connection".
//
// Commands, one a line on standard input, act on the link while it runs:
//   cut        every connection is closed and new ones are refused at once,
//              as when the network is gone
//   stall      nothing is passed on and new connections are left silent, but
//              every link stays open, as when the network holds everything
//   restore    back to normal: what a stall held is passed on
//   delay MS   from now on each chunk is held MS milliseconds each way
//   count      prints "round trips N" now
// Each command is answered with a line "ok COMMAND" once it has taken effect.
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The few calls that differ between Winsock and POSIX sockets.
#ifdef _WIN32
using Socket = SOCKET;
const Socket NoSocket = INVALID_SOCKET;
using PollFd = WSAPOLLFD;
void closeSocket(Socket s)
{
    ::closesocket(s);
}
int pollSockets(PollFd *fds, std::size_t count, int timeout)
{
    return ::WSAPoll(fds, static_cast<ULONG>(count), timeout);
}
constexpr int SendFlags = 0;
#else
using Socket = int;
const Socket NoSocket = -1;
using PollFd = pollfd;
void closeSocket(Socket s)
{
    ::close(s);
}
int pollSockets(PollFd *fds, std::size_t count, int timeout)
{
    return ::poll(fds, count, timeout);
}
constexpr int SendFlags = MSG_NOSIGNAL;
#endif

void setOption(Socket s, int level, int name)
{
    const int one = 1;
    ::setsockopt(s, level, name, reinterpret_cast<const char *>(&one), sizeof one);
}

volatile sig_atomic_t stopping = 0;

enum class Mode { Normal, Cut, Stalled };

// The commands read from standard input, applied by the main loop.
struct Commands {
    std::string pending; // a line not yet ended
    std::vector<std::string> lines;
    void take(const char *bytes, std::size_t n)
    {
        pending.append(bytes, n);
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.pop_back();
            if (!line.empty())
                lines.push_back(line);
        }
    }
};

void onSignal(int)
{
    stopping = 1;
}

#ifdef _WIN32
// Winsock cannot poll a pipe: a thread reads standard input until it closes,
// and the main loop looks at this between polls.
std::atomic<bool> inputClosed{false};
constexpr int InputCheckMs = 50;
std::mutex inputMutex;
Commands inputCommands;
#endif

struct Chunk {
    Clock::time_point due;
    std::string bytes;
};

struct Direction {
    Socket from = NoSocket;
    Socket to = NoSocket;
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

Socket listenLoopback(int *port)
{
    const Socket fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd == NoSocket)
        return NoSocket;
    setOption(fd, SOL_SOCKET, SO_REUSEADDR);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        closeSocket(fd);
        return NoSocket;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

Socket connectLoopback(int port)
{
    const Socket fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd == NoSocket)
        return NoSocket;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        closeSocket(fd);
        return NoSocket;
    }
    return fd;
}

bool writeAll(Socket fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n =
            ::send(fd, bytes.data() + done, static_cast<int>(bytes.size() - done), SendFlags);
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
    closeSocket(link.up.from);
    closeSocket(link.up.to);
    link.closed = true;
}

// A COM_QUERY packet (command byte 3) of the text COMMIT, or of statements
// sent together that end with it.
bool holdsCommit(std::string_view bytes)
{
    return bytes.find(std::string_view("\x03"
                                       "COMMIT")) != std::string_view::npos ||
           bytes.find(std::string_view(";\nCOMMIT")) != std::string_view::npos;
}

} // namespace

int main(int argc, char **argv)
{
    int target = 0;
    int delayMs = 0;
    bool loseCommitReply = false;
    bool dropCommit = false;
    bool stallCommit = false;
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
        else if (arg == "--stall-commit")
            stallCommit = true;
        else {
            std::fprintf(stderr,
                         "usage: %s --to PORT [--delay-ms N] [--lose-commit-reply | "
                         "--drop-commit | --stall-commit]\n",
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
#ifdef _WIN32
    WSADATA winsock;
    if (::WSAStartup(MAKEWORD(2, 2), &winsock) != 0) {
        std::fprintf(stderr, "karvio-tcprelay: no Winsock\n");
        return 1;
    }
    std::thread([] {
        char buffer[256];
        for (;;) {
            const std::size_t n = std::fread(buffer, 1, 1, stdin);
            if (n == 0)
                break;
            std::lock_guard lock(inputMutex);
            inputCommands.take(buffer, n);
        }
        inputClosed = true;
    }).detach();
#else
    ::signal(SIGPIPE, SIG_IGN);
#endif

    int port = 0;
    const Socket listener = listenLoopback(&port);
    if (listener == NoSocket) {
        std::perror("karvio-tcprelay: listen");
        return 1;
    }
    std::printf("port %d\n", port);
    std::fflush(stdout);

    auto delay = std::chrono::milliseconds(delayMs);
    Mode mode = Mode::Normal;
    Commands commands;
    std::vector<std::unique_ptr<Link>> links;
    bool commitSeen = false;
    bool stalled = false;
    // Connections taken after the stall: held open, never answered.
    std::vector<Socket> silent;
    long roundTrips = 0;
#ifndef _WIN32
    bool stdinOpen = true;
#endif

    while (!stopping) {
#ifdef _WIN32
        if (inputClosed)
            break;
        {
            std::lock_guard lock(inputMutex);
            commands.lines.swap(inputCommands.lines);
        }
#endif
        for (const std::string &command : commands.lines) {
            if (command == "cut") {
                mode = Mode::Cut;
                for (auto &link : links)
                    closeLink(*link);
            } else if (command == "stall") {
                mode = Mode::Stalled;
            } else if (command == "restore") {
                mode = Mode::Normal;
                // Connections taken during the stall reach the server now.
                for (const Socket client : silent) {
                    const Socket server = stalled ? NoSocket : connectLoopback(target);
                    if (server == NoSocket) {
                        closeSocket(client);
                        continue;
                    }
                    setOption(client, IPPROTO_TCP, TCP_NODELAY);
                    setOption(server, IPPROTO_TCP, TCP_NODELAY);
                    auto link = std::make_unique<Link>();
                    link->up.from = client;
                    link->up.to = server;
                    link->down.from = server;
                    link->down.to = client;
                    links.push_back(std::move(link));
                }
                silent.clear();
                // What the stall held goes on as if it had just arrived.
                const auto now = Clock::now();
                for (auto &link : links) {
                    for (Direction *d : {&link->up, &link->down}) {
                        for (Chunk &chunk : d->queue)
                            chunk.due = now + delay;
                    }
                }
            } else if (command.rfind("delay ", 0) == 0) {
                delay = std::chrono::milliseconds(std::atoi(command.c_str() + 6));
            } else if (command == "count") {
                std::printf("round trips %ld\n", roundTrips);
            } else {
                std::printf("unknown command %s\n", command.c_str());
                continue;
            }
            std::printf("ok %s\n", command.c_str());
            std::fflush(stdout);
        }
        commands.lines.clear();
        std::vector<PollFd> fds;
        fds.push_back({listener, POLLIN, 0});
#ifndef _WIN32
        if (stdinOpen)
            fds.push_back({STDIN_FILENO, POLLIN, 0});
#endif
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
                if (mode != Mode::Stalled && !d->queue.empty() && d->queue.front().due < next)
                    next = d->queue.front().due;
            }
        }
        int timeout = -1;
        if (next != Clock::time_point::max()) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
            timeout = wait < 0 ? 0 : static_cast<int>(wait) + 1;
        }
#ifdef _WIN32
        if (timeout < 0 || timeout > InputCheckMs)
            timeout = InputCheckMs;
#endif
        if (pollSockets(fds.data(), fds.size(), timeout) < 0)
            continue;

        std::size_t at = 0;
        if (fds[at++].revents & POLLIN) {
            const Socket client = ::accept(listener, nullptr, nullptr);
            if (client != NoSocket && mode == Mode::Cut) {
                closeSocket(client);
            } else if (client != NoSocket && (stalled || mode == Mode::Stalled)) {
                silent.push_back(client);
                std::printf("silent connection\n");
                std::fflush(stdout);
            } else if (client != NoSocket) {
                const Socket server = connectLoopback(target);
                if (server == NoSocket) {
                    closeSocket(client);
                } else {
                    setOption(client, IPPROTO_TCP, TCP_NODELAY);
                    setOption(server, IPPROTO_TCP, TCP_NODELAY);
                    auto link = std::make_unique<Link>();
                    link->up.from = client;
                    link->up.to = server;
                    link->down.from = server;
                    link->down.to = client;
                    links.push_back(std::move(link));
                }
            }
        }
#ifndef _WIN32
        if (stdinOpen) {
            if (fds[at++].revents & (POLLIN | POLLHUP)) {
                char buffer[256];
                const auto n = ::read(STDIN_FILENO, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                commands.take(buffer, static_cast<std::size_t>(n));
            }
        }
#endif
        for (Direction *d : readers) {
            const PollFd &p = fds[at++];
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[65536];
            const auto n = ::recv(d->from, buffer, sizeof buffer, 0);
            if (n <= 0) {
                d->eof = true;
                continue;
            }
            if (stalled)
                continue; // the server has stopped answering: what comes is lost
            d->queue.push_back(
                {Clock::now() + delay, std::string(buffer, static_cast<std::size_t>(n))});
        }

        // Deliver what is due, in order, direction by direction; a stall
        // holds everything.
        const auto now = Clock::now();
        for (auto &link : links) {
            if (link->closed || mode == Mode::Stalled)
                continue;
            while (!link->up.queue.empty() && link->up.queue.front().due <= now) {
                Chunk chunk = std::move(link->up.queue.front());
                link->up.queue.pop_front();
                if (link->serverSpokeLast) {
                    ++roundTrips;
                    link->serverSpokeLast = false;
                }
                if (!commitSeen && stallCommit && holdsCommit(chunk.bytes)) {
                    commitSeen = true;
                    stalled = true;
                    for (auto &each : links) {
                        each->up.queue.clear();
                        each->down.queue.clear();
                    }
                    std::printf("stalled at commit\n");
                    std::fflush(stdout);
                    break;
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
    for (const Socket s : silent)
        closeSocket(s);
    closeSocket(listener);
    std::printf("round trips %ld\n", roundTrips);
    std::fflush(stdout);
    return 0;
}
