// Test helper of the runtime layer: a child process of the test that works
// until it says it is ready and then waits there, to be killed in the
// middle of its work (as a user kills a long run) or left running while
// the test looks at what it leaves.
//
//   runtime::testing::ChildAtWork writer([&](const auto& ready) {
//       runtime::AtomicTextStream out(path);
//       out.writeSjis(lines);
//       ready();  // never returns
//   });
//   ASSERT_TRUE(writer.ready());
//   ASSERT_TRUE(writer.kill());
//
// The work runs in the forked child only: it must not use the test's
// assertions. Whatever it raises ends the child without its ready(). The
// child is killed when the test's thread ends without killing it (a crash,
// an abort): it holds the test's output, and whoever reads that output
// would wait for it for ever.
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace runtime::testing {

// Waits for the end of the child `pid`, through interruptions; what
// waitpid gives (the pid, or -1), its status in `status`.
inline pid_t waitForEnd(pid_t pid, int& status) {
    pid_t got;
    do {
        got = ::waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    return got;
}

// A user and group id that owns nothing on the machine: a test's child run
// by root takes it to lose root's right to read every file.
inline constexpr uid_t kNoOne = 59059;

// In a forked child: no supplementary groups, and `id` as its user and
// group ids, so that file permissions hold for it; false when they could
// not be taken (not root).
inline bool becomeUser(uid_t id) {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(id, id, id) == 0 && ::setresuid(id, id, id) == 0;
}

class ChildAtWork {
public:
    using Ready = std::function<void()>;

    explicit ChildAtWork(const std::function<void(const Ready&)>& work) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // A parent that died before the signal was asked for has left
            // this child to another one already.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(1);
            ::close(fds[0]);
            const int out = fds[1];
            const Ready ready = [out] {
                const char c = 1;
                while (::write(out, &c, 1) < 0 && errno == EINTR) {
                }
                for (;;) ::pause();
            };
            try {
                work(ready);
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(fds[1]);
        if (pid_ > 0) {
            char c = 0;
            ssize_t n;
            do {
                n = ::read(fds[0], &c, 1);
            } while (n < 0 && errno == EINTR);
            ready_ = n == 1;
        }
        ::close(fds[0]);
    }
    ~ChildAtWork() { kill(); }
    ChildAtWork(const ChildAtWork&) = delete;
    ChildAtWork& operator=(const ChildAtWork&) = delete;

    // True when the child reached ready() and waits there.
    bool ready() const { return ready_; }
    pid_t pid() const { return pid_; }

    // Kills the child (SIGKILL) and waits for its end; true when that
    // signal ended it.
    bool kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        const pid_t got = waitForEnd(pid_, status);
        pid_ = -1;
        ready_ = false;
        return got > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace runtime::testing
