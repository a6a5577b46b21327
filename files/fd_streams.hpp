// Stream buffers over a file descriptor that keep the system's errors: an input whose read error
// is thrown instead of being taken for the end of the input, and an output that remembers why a
// write failed, so that lost output can be told and named.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>

namespace files {

class FdInput : public std::streambuf {
 public:
  // Reads `fd`, which it closes when `owned`.
  FdInput(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FdInput() override;
  FdInput(const FdInput&) = delete;
  FdInput& operator=(const FdInput&) = delete;

 protected:
  // Throws ReadError on a read error.
  int_type underflow() override;

 private:
  int fd_;
  bool owned_;
  std::array<char, 1 << 16> buffer_;
};

class FdOutput : public std::streambuf {
 public:
  explicit FdOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  ~FdOutput() override { sync(); }
  FdOutput(const FdOutput&) = delete;
  FdOutput& operator=(const FdOutput&) = delete;

  // The errno of the first write that failed, or 0; after a failure nothing more is written.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  bool drain();

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_;
};

// Flushes `out`, which writes through `sink`: `status` when every byte of the output was written,
// else 2, with one line on `err` naming the reason.
int finish_output(int status, std::ostream& out, const FdOutput& sink, std::ostream& err);

}  // namespace files
