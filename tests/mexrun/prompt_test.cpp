// The prompt on a terminal: the program runs on a pseudo-terminal as a user types into it. An
// interrupt stops a runaway loop and returns to the prompt; history recalls a line; exit and
// Ctrl-D end the session, also on a terminal without line editing.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace mexrun::testing {
namespace {

class Terminal {
public:
    explicit Terminal(const char* term) {
        pid_ = forkpty(&fd_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            setenv("TERM", term, 1);
            execl(MEXRUN_TEST_PROGRAM, MEXRUN_TEST_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Terminal() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool started() const { return pid_ > 0; }
    void type(const std::string& keys) {
        ASSERT_EQ(write(fd_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    void interrupt() { kill(pid_, SIGINT); }

    // Reads until text has appeared after what was read before, or 20 s have passed.
    bool waitFor(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            const std::size_t found = screen_.find(text, seen_);
            if (found != std::string::npos) {
                seen_ = found + text.size();
                return true;
            }
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 100) > 0) {
                char buffer[4096];
                const ssize_t n = read(fd_, buffer, sizeof buffer);
                if (n <= 0) {
                    break;
                }
                screen_.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return screen_.find(text, seen_) != std::string::npos;
    }

    // The exit status, or 128 + SIGKILL for a program still running after 20 s.
    int status() {
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            usleep(10000);
        }
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    const std::string& screen() const { return screen_; }

private:
    int fd_ = -1;
    pid_t pid_ = -1;
    bool waited_ = false;
    std::string screen_;
    std::size_t seen_ = 0;
};

TEST(Prompt, InterruptStopsARunningLoopAndReturnsToThePrompt) {
    Terminal terminal("xterm");
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitFor("Type exit or press Ctrl-D to leave.")) << terminal.screen();
    ASSERT_TRUE(terminal.waitFor(">> ")) << terminal.screen();
    terminal.type("while true, end\r");
    ASSERT_TRUE(terminal.waitFor("while true, end")) << terminal.screen();
    usleep(200000);
    terminal.interrupt();
    ASSERT_TRUE(terminal.waitFor("Operation terminated by user.")) << terminal.screen();
    ASSERT_TRUE(terminal.waitFor(">> ")) << terminal.screen();
    terminal.type("disp(6 * 7)\r");
    ASSERT_TRUE(terminal.waitFor("\n    42\r\n")) << terminal.screen();
#if !defined(MEXRUN_TEST_NO_LINE_EDITING)
    terminal.type("\x1b[A\r");  // the up arrow recalls the last line
    ASSERT_TRUE(terminal.waitFor("\n    42\r\n")) << terminal.screen();
#endif
    terminal.type("exit(5)\r");
    EXPECT_EQ(terminal.status(), 5) << terminal.screen();
}

TEST(Prompt, EndOfInputLeavesWithAndWithoutLineEditing) {
    for (const char* term : {"xterm", "dumb"}) {
        Terminal terminal(term);
        ASSERT_TRUE(terminal.started());
        ASSERT_TRUE(terminal.waitFor(">> ")) << terminal.screen();
        terminal.type("disp(3)\r");
        ASSERT_TRUE(terminal.waitFor("     3\r\n")) << term << ": " << terminal.screen();
        ASSERT_TRUE(terminal.waitFor(">> ")) << terminal.screen();
        terminal.type("\x04");  // Ctrl-D on an empty line
        EXPECT_EQ(terminal.status(), 0) << term << ": " << terminal.screen();
    }
}

}  // namespace
}  // namespace mexrun::testing
