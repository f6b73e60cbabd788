// The progress line: drawn with its erasing control sequence on a terminal
// that takes it, and nothing at all on a dumb terminal or where stderr is
// not a terminal. The terminal is a pseudo-terminal, read back from its
// master side.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "cli/status_line.h"

namespace em5::cli {
namespace {

// Gives each case a real terminal to write to: a pseudo-terminal is opened, granted and unlocked,
// and its terminal side is opened, put in raw mode and wrapped in a stdio stream. If any step
// fails, the constructor returns early and terminal_ stays null, which the tests check before use.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const int terminal = open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (terminal < 0) return;
    termios raw{};
    tcgetattr(terminal, &raw);
    // Raw mode turns off output processing, so the bytes written reach the master side unchanged
    // and the expected texts can be compared byte for byte.
    cfmakeraw(&raw);
    tcsetattr(terminal, TCSANOW, &raw);
    terminal_ = fdopen(terminal, "w");
  }
  ~PseudoTerminal() {
    // The stream owns the terminal side's descriptor through fdopen, so fclose closes that
    // descriptor too.
    if (terminal_) std::fclose(terminal_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  std::FILE* terminal() const { return terminal_; }

  // What reached the terminal so far.
  std::string drawn() const {
    std::string text;
    pollfd ready{.fd = master_, .events = POLLIN, .revents = 0};
    char buffer[256];
    // Reads in 256-byte pieces until nothing more arrives within 100 ms, so a terminal that got
    // nothing costs one 100 ms wait and yields an empty text.
    while (poll(&ready, 1, 100) > 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      // An error or end of input stops the reading with whatever came so far.
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  int master_ = -1;
  std::FILE* terminal_ = nullptr;
};

// TERM as a case sets it, restored afterwards.
class TerminalName {
 public:
  explicit TerminalName(std::optional<std::string> name) {
    if (const char* given = std::getenv("TERM")) before_ = given;
    if (name) {
      setenv("TERM", name->c_str(), 1);
    } else {
      unsetenv("TERM");
    }
  }
  ~TerminalName() {
    if (before_) {
      setenv("TERM", before_->c_str(), 1);
    } else {
      unsetenv("TERM");
    }
  }
  TerminalName(const TerminalName&) = delete;
  TerminalName& operator=(const TerminalName&) = delete;

 private:
  std::optional<std::string> before_;
};

// A terminal that takes it gets an erase ("\r\x1b[K") before each text and one more at the end.
// TERM of "dumb", empty or unset gets no bytes at all.
TEST(StatusLineTest, ErasesAndRedrawsOnlyOnATerminalThatTakesIt) {
  const struct {
    std::optional<std::string> term;
    std::string drawn;
  } cases[] = {
      {"xterm-256color", "\r\x1b[KПроверка 1 из 2\r\x1b[KПроверка 2 из 2\r\x1b[K"},
      {"linux", "\r\x1b[KПроверка 1 из 2\r\x1b[KПроверка 2 из 2\r\x1b[K"},
      {"dumb", ""},
      {"", ""},
      {std::nullopt, ""},
  };
  for (const auto& c : cases) {
    // TERM is set before the pseudo-terminal and the status line exist, and restored only after
    // both are destroyed at the end of the iteration.
    const TerminalName term(c.term);
    const PseudoTerminal terminal;
    ASSERT_NE(terminal.terminal(), nullptr);
    {
      // The inner block destroys the status line before the flush and read, so what it writes on
      // destruction, the last erase of the expected texts, is read back too.
      StatusLine progress(true, terminal.terminal());
      progress.show("Проверка 1 из 2");
      progress.show("Проверка 2 из 2");
    }
    // The stream buffers, and the master side only sees flushed bytes.
    std::fflush(terminal.terminal());
    EXPECT_EQ(terminal.drawn(), c.drawn) << c.term.value_or("(unset)");
  }
}

// Two ways to draw nothing: a status line not wanted, even on a capable terminal, and one writing
// to a plain temporary file.
TEST(StatusLineTest, DrawsNothingWhenNotWantedOrNotATerminal) {
  const TerminalName term("xterm-256color");
  const PseudoTerminal terminal;
  ASSERT_NE(terminal.terminal(), nullptr);
  {
    StatusLine unwanted(false, terminal.terminal());
    unwanted.show("Проверка 1 из 1");
  }
  std::fflush(terminal.terminal());
  EXPECT_EQ(terminal.drawn(), "");

  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    StatusLine redirected(true, file);
    redirected.show("Проверка 1 из 2");
  }
  // ftell counts buffered bytes too, so a position of 0 shows nothing was written, with no flush
  // needed.
  EXPECT_EQ(std::ftell(file), 0);
  std::fclose(file);
}

}  // namespace
}  // namespace em5::cli
