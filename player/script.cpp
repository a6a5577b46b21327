/*
 * Turns a script's bytes into commands, one at a time. ScriptReader::next pulls a line into a
 * reused buffer, counts it, checks its length and splits it into words; if there are some, a
 * LineParser made for that one line turns them into a Command. The parser checks the verb, the
 * number of words and the form of numbers, and the first mismatch throws a ScriptError with the
 * script's name and line. Whether a node, controller or scene exists is left to whoever runs the
 * command.
 */
#include "player/script.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "files/fd_streams.hpp"
#include "files/read_file.hpp"

namespace player {
namespace {

using console::excerpt;

// The words `ads fail` accepts. The message in LineParser::ads spells out the same list, so the
// two change together.
constexpr const char* ad_operations[] = {"init", "banner", "load", "ready", "show"};

// Like std::getline, but stops one byte past the longest line allowed, so that a script without
// newlines cannot fill memory.
bool read_line(std::istream& in, std::string& line) {
  line.clear();
  // Reading from the buffer lets an exception it throws reach next(), where the stream's own
  // extraction would catch it and set badbit.
  std::streambuf& source = *in.rdbuf();
  for (int ch; (ch = source.sbumpc()) != std::char_traits<char>::eof();) {
    if (ch == '\n') return true;
    line += static_cast<char>(ch);
    // A line of exactly 4096 bytes passes, since its newline is met before the next append. The
    // 4097th byte ends the read with the rest of the line unread; the caller knows this case by
    // the size.
    if (line.size() > max_script_line_bytes) return true;
  }
  // A last line without a newline still counts; false means the end came with nothing read.
  return !line.empty();
}

// The words before a comment, split at white space as `>>` splits them. Without a stream: an
// endless script of blank lines spends its time here.
std::vector<std::string> words(std::string_view line) {
  // A '#' cuts even inside a word: `click a#b` gives `click` and `a`. Without one, find gives npos
  // and the whole line stays.
  line = line.substr(0, line.find('#'));
  constexpr std::string_view space = " \t\n\v\f\r";
  std::vector<std::string> out;
  for (std::size_t start = line.find_first_not_of(space); start != std::string_view::npos;) {
    std::size_t end = std::min(line.find_first_of(space, start), line.size());
    out.emplace_back(line.substr(start, end - start));
    start = line.find_first_not_of(space, end);
  }
  return out;
}

// Parses the words of one line, the verb first. There must be at least one word, as parse() reads
// words_[0] unchecked, and the script's name is held by reference, so it must outlive the parser.
class LineParser {
 public:
  LineParser(const std::string& script, std::uint64_t line, std::vector<std::string> words)
      : script_(script), line_(line), words_(std::move(words)) {}

  Command parse() {
    const std::string& verb = words_[0];
    if (verb == "frame") return frame();
    if (verb == "back") return plain(Command::Kind::back);
    if (verb == "click") return one_node(Command::Kind::click);
    if (verb == "call") return call();
    if (verb == "show") return one_node(Command::Kind::show);
    if (verb == "hide") return one_node(Command::Kind::hide);
    if (verb == "destroy") return one_node(Command::Kind::destroy);
    if (verb == "load") return load();
    if (verb == "ads") return ads();
    if (verb == "expect") return expect();
    if (verb == "dump") return command(Command::Kind::dump, {words_.begin() + 1, words_.end()});
    if (verb == "clock") return clock();
    fail("unknown command '" + excerpt(verb) + "'");
  }

 private:
  // Being noreturn, it lets parse() and ads() end in a call to it without returning a value.
  [[noreturn]] void fail(const std::string& message) const {
    throw ScriptError(script_, line_, message);
  }
  // `count` leaves out the verb, hence the one added.
  void arguments(std::size_t count, const char* usage) const {
    if (words_.size() != count + 1) fail("usage: " + std::string(usage));
  }
  Command command(Command::Kind kind, std::vector<std::string> args = {}) const {
    return Command{kind, line_, 1, false, std::move(args)};
  }

  Command plain(Command::Kind kind) const {
    arguments(0, words_[0].c_str());
    return command(kind);
  }
  Command one_node(Command::Kind kind) const {
    arguments(1, (words_[0] + " NODE").c_str());
    return command(kind, {words_[1]});
  }

  Command frame() const {
    if (words_.size() > 2) fail("usage: frame [N]");
    Command c = command(Command::Kind::frame);
    if (words_.size() == 2) {
      const std::string& n = words_[1];
      // from_chars stops at the first character that is no digit, so `3x` yields 3 with `end`
      // short of the word's end, and `99999999999` is out of range. It does read a minus, which
      // leaves negative numbers and zero to the last test.
      auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), c.count);
      if (error != std::errc() || end != n.data() + n.size() || c.count < 1) {
        fail("frame takes a positive whole number, not '" + excerpt(n) + "'");
      }
    }
    return c;
  }

  // clock +N, +Ns, +Nm, +Nh or +Nd: seconds, minutes, hours or days on, at most a year.
  Command clock() const {
    arguments(1, "clock +DURATION");
    const std::string& on = words_[1];
    constexpr std::string_view units = "smhd";
    constexpr int unit_seconds[] = {1, 60, 3600, 86400};
    // A word is never empty, so back() is valid. `+5m` gives unit 1 and digits_end 2; `+90` has no
    // unit, so digits_end is its full length, 3, and the number counts as seconds.
    const std::size_t unit = units.find(on.back());
    const std::size_t digits_end = unit == units.npos ? on.size() : on.size() - 1;
    auto bad = [&] {
      fail("clock takes +N seconds, or +Nm, +Nh, +Nd, up to a year, not '" + excerpt(on) + "'");
    };
    // `+m` fails with digits_end 1. The test of on[1] keeps out `+-5`, which from_chars would read
    // as -5.
    if (!on.starts_with('+') || digits_end < 2 || on[1] < '0' || on[1] > '9') bad();
    int n = 0;
    auto [end, error] = std::from_chars(on.data() + 1, on.data() + digits_end, n);
    if (error != std::errc() || end != on.data() + digits_end) bad();
    // Multiplied in 64 bits, since `+2000000000d` fits an int as a number but not as seconds. The
    // limit is 366 days, 31622400 seconds, so the later cast to int loses nothing.
    const long long seconds =
        static_cast<long long>(n) * unit_seconds[unit == units.npos ? 0 : unit];
    if (seconds > 366LL * 86400) bad();
    Command c = command(Command::Kind::clock);
    c.count = static_cast<int>(seconds);
    return c;
  }

  Command call() const {
    arguments(1, "call CONTROLLER.HANDLER");
    const std::string& target = words_[1];
    // Split at the first dot: `call a.b.c` gives controller `a` and handler `b.c`. A dot at either
    // end would leave one half empty and is refused.
    std::size_t dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
      fail("call takes CONTROLLER.HANDLER, not '" + excerpt(target) + "'");
    }
    return command(Command::Kind::call, {target.substr(0, dot), target.substr(dot + 1)});
  }

  Command load() const {
    arguments(1, "load SCENE");
    return command(Command::Kind::load, {words_[1]});
  }

  Command ads() const {
    if (words_.size() == 3 && words_[1] == "ready") {
      if (words_[2] != "yes" && words_[2] != "no") fail("usage: ads ready yes|no");
      Command c = command(Command::Kind::ads_ready);
      c.yes = words_[2] == "yes";
      return c;
    }
    if (words_.size() == 3 && words_[1] == "fail") {
      if (std::find(std::begin(ad_operations), std::end(ad_operations), words_[2]) ==
          std::end(ad_operations)) {
        fail("ads fail takes init, banner, load, ready or show, not '" + excerpt(words_[2]) + "'");
      }
      return command(Command::Kind::ads_fail, {words_[2]});
    }
    if (words_.size() == 2 && words_[1] == "close") return command(Command::Kind::ads_close);
    fail("usage: ads ready yes|no, ads fail OP, or ads close");
  }

  Command expect() const {
    // At least one id is required, since an `expect` with none would pass without checking
    // anything.
    if (words_.size() < 3 || (words_[1] != "shown" && words_[1] != "hidden")) {
      fail("usage: expect shown|hidden NODE...");
    }
    Command c = command(Command::Kind::expect, {words_.begin() + 2, words_.end()});
    c.yes = words_[1] == "shown";
    return c;
  }

  const std::string& script_;
  std::uint64_t line_;
  std::vector<std::string> words_;
};

}  // namespace

// Members are initialised in the order they are declared, so file_ exists before the stream takes
// its pointer, and it is destroyed after the stream. Both objects live on the heap, so in_ stays
// valid when the reader is moved.
ScriptReader::ScriptReader(std::string name, std::unique_ptr<std::streambuf> file)
    : name_(std::move(name)),
      file_(std::move(file)),
      file_stream_(std::make_unique<std::istream>(file_.get())),
      in_(file_stream_.get()) {}

ScriptReader ScriptReader::open(const std::optional<std::string>& path,
                                std::istream& stdin_script) {
  // The stream is only pointed to, so it must outlive the reader.
  if (!path) return ScriptReader("stdin", stdin_script);
  auto fail = [&](const std::string& reason) {
    return std::runtime_error(console::printable(*path + ": cannot open the script: " + reason));
  };
  // A named pipe may be a script: opened as it is, it waits for its writer.
  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw fail(std::strerror(errno));
  auto file = std::make_unique<files::FdInput>(fd, true);
  struct stat status {};
  if (fstat(fd, &status) != 0) throw fail(std::strerror(errno));
  // Opening a directory for reading succeeds, so it has to be refused here.
  if (S_ISDIR(status.st_mode)) throw fail("a directory");
  return ScriptReader(*path, std::move(file));
}

std::optional<Command> ScriptReader::next() {
  for (;;) {
    try {
      if (!read_line(*in_, text_)) return std::nullopt;
    } catch (const files::ReadError& problem) {
      // line_ counts the lines already read, so the one that failed is the next.
      throw ScriptError(name_, line_ + 1, std::string("cannot read the script: ") + problem.what());
    }
    // Blank lines and comments are counted too, which keeps the numbers in messages those of the
    // script itself.
    ++line_;
    // Checked before parsing: text_ holds just the first 4097 bytes here, and the rest would
    // otherwise be taken for the next line.
    if (text_.size() > max_script_line_bytes) {
      throw ScriptError(name_, line_,
                        "line longer than " + std::to_string(max_script_line_bytes) + " bytes");
    }
    std::vector<std::string> w = words(text_);
    if (!w.empty()) return LineParser(name_, line_, std::move(w)).parse();
  }
}

}  // namespace player
