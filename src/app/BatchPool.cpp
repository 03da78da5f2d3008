/*
 * Runs child processes in one loop: run() fills the free slots through launch(), polls the pipes
 * of the running children, appends what arrives to their outcomes and reaps a child once both its
 * pipes have ended. The end of the pipes is the sign that a child is finished, so a write end left
 * open would hold its slot. A signal only sets a flag; the loop sees it at its next turn and
 * leaves, and the children still running are killed and reaped.
 */
#include "app/BatchPool.hpp"
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <list>
#include <stdexcept>

namespace {
// Shared by the whole process and cleared by each new InterruptFlag, so two runs must not overlap.
volatile std::sig_atomic_t g_interrupted = 0;

void onInterrupt(int) { g_interrupted = 1; }

/// SIGINT and SIGTERM set the flag for as long as it lives; what was there before comes back.
class InterruptFlag {
public:
    InterruptFlag() {
        g_interrupted = 0;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: poll() returns at once to look at the flag.
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~InterruptFlag() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;
    bool raised() const { return g_interrupted != 0; }

private:
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
};

/// Reads what is there; false once the other end is closed (or the pipe broke).
bool drain(int fd, std::string& into) {
    char buf[8192];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    into.append(buf, static_cast<std::size_t>(n));
    return true;
}

// The -1 it leaves marks the stream as ended, which run() tests before polling and before reaping.
void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}
} // namespace

struct BatchPool::Child {
    std::size_t index = 0;
    pid_t pid = -1;
    int outFd = -1;
    int errFd = -1;
    Outcome outcome;
};

std::string BatchPool::Outcome::failure() const {
    if (!startError.empty()) return startError;
    std::string text = signal ? "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")"
                              : "exit status " + std::to_string(status);
    std::string tail = errTail;
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' ')) tail.pop_back();
    // Only the last line is kept: "loading\nbad track\n" with status 1 gives "exit status 1: bad
    // track".
    if (const std::size_t nl = tail.find_last_of('\n'); nl != std::string::npos) tail.erase(0, nl + 1);
    return tail.empty() ? text : text + ": " + tail;
}

// Zero or negative jobs become 1, since without a slot run() would never start a child.
BatchPool::BatchPool(std::string program, int jobs)
    : program_(std::move(program)), jobs_(static_cast<std::size_t>(std::max(jobs, 1))) {}

bool BatchPool::launch(std::size_t index, std::vector<std::string> args, Child& child) const {
    child.index = index;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        child.outcome.startError = std::string("cannot start: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        child.outcome.startError = std::string("cannot start: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return false;
    }
    // Everything the child needs is made before the fork: it only calls what is safe there.
    std::vector<char*> argv;
    // The pointers refer into args, this call's own copy, which must stay unchanged until the
    // fork; execv needs the null at the end.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127); // the batch ended before the line above
        // The copies dup2 makes do not inherit close-on-exec, so stdout and stderr survive execv
        // while the original pipe ends vanish.
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execv(program_.c_str(), argv.data());
        const char* why = std::strerror(errno);
        (void)!write(STDERR_FILENO, "cannot run the race: ", 21);
        (void)!write(STDERR_FILENO, why, std::strlen(why));
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be written a second time.
        _exit(127);
    }
    // With these write ends left open here, the reads would never see end of file and the child
    // would never be reaped.
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        child.outcome.startError = std::string("cannot start: ") + std::strerror(errno);
        close(out[0]);
        close(err[0]);
        return false;
    }
    child.pid = pid;
    child.outFd = out[0];
    child.errFd = err[0];
    return true;
}

bool BatchPool::run(std::size_t count, const std::function<std::vector<std::string>(std::size_t)>& argsOf,
                    const std::function<void(std::size_t, Outcome)>& done, const std::function<void()>& idle) {
    InterruptFlag interrupt;
    std::list<Child> running;
    std::size_t next = 0;
    while ((next < count || !running.empty()) && !interrupt.raised()) {
        // A child that fails to start takes no slot: its outcome goes to done() at once and the
        // next index is tried.
        while (running.size() < jobs_ && next < count) {
            Child child;
            bool started = false;
            try {
                started = launch(next, argsOf(next), child);
            } catch (const std::runtime_error& e) {
                child.outcome.startError = e.what();
            }
            if (started)
                running.push_back(std::move(child));
            else
                done(next, std::move(child.outcome));
            ++next;
        }
        std::vector<pollfd> fds;
        for (const Child& c : running)
            for (int fd : {c.outFd, c.errFd})
                if (fd >= 0) fds.push_back({fd, POLLIN, 0});
        // The 100 ms limit keeps idle() going while the children are silent. A signal makes poll
        // return -1, which skips the reading.
        if (poll(fds.data(), fds.size(), 100) > 0) {
            for (Child& c : running) {
                auto ready = [&](int fd) {
                    // Any event counts, as a closed pipe may report POLLHUP without POLLIN.
                    return fd >= 0 && std::any_of(fds.begin(), fds.end(), [fd](const pollfd& p) { return p.fd == fd && p.revents; });
                };
                if (ready(c.outFd) && !drain(c.outFd, c.outcome.out)) closeFd(c.outFd);
                if (ready(c.errFd)) {
                    if (!drain(c.errFd, c.outcome.errTail)) closeFd(c.errFd);
                    // Trimming waits until more than 8192 bytes are held and then keeps 4096, so
                    // small reads do not shift the string each time.
                    if (c.outcome.errTail.size() > 2 * kErrTail) c.outcome.errTail.erase(0, c.outcome.errTail.size() - kErrTail);
                }
            }
        }
        for (auto it = running.begin(); it != running.end();) {
            if (it->outFd >= 0 || it->errFd >= 0) {
                ++it;
                continue;
            }
            int status = 0;
            while (waitpid(it->pid, &status, 0) < 0 && errno == EINTR) {}
            Outcome& o = it->outcome;
            if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
            if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
            if (o.errTail.size() > kErrTail) o.errTail.erase(0, o.errTail.size() - kErrTail);
            done(it->index, std::move(o));
            it = running.erase(it);
        }
        idle();
    }
    if (running.empty() && next == count) return true;
    // All are killed before the first wait, so they end side by side; done() is not called for
    // them.
    for (Child& c : running) kill(c.pid, SIGKILL);
    for (Child& c : running) {
        closeFd(c.outFd);
        closeFd(c.errFd);
        while (waitpid(c.pid, nullptr, 0) < 0 && errno == EINTR) {}
    }
    return false;
}
