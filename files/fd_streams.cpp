/*
 * Moves bytes between a descriptor and a 64 KiB buffer, keeping the errno of a failure. FdInput
 * throws it from underflow(); FdOutput stores it in drain(), which both overflow() and sync() use,
 * and finish_output() turns it into an exit status.
 */
#include "files/fd_streams.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/read_file.hpp"

namespace files {

FdInput::~FdInput() {
  if (owned_) close(fd_);
}

FdInput::int_type FdInput::underflow() {
  for (;;) {
    const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw system_error(errno);
    if (got == 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    // Through to_int_type(), so that a byte 0xff is not taken for eof.
    return traits_type::to_int_type(buffer_[0]);
  }
}

bool FdOutput::drain() {
  const char* at = pbase();
  while (error_ == 0 && at < pptr()) {
    const ssize_t put = write(fd_, at, static_cast<std::size_t>(pptr() - at));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) error_ = errno;
    // A write may take only part of the bytes; the loop goes on from there.
    if (put > 0) at += put;
  }
  // The buffer is emptied after a failure too: what was left in it is discarded.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

FdOutput::int_type FdOutput::overflow(int_type ch) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

int FdOutput::sync() { return drain() ? 0 : -1; }

int finish_output(int status, std::ostream& out, const FdOutput& sink, std::ostream& err) {
  out.flush();
  // The stream's own state counts as well, since it can fail with no errno stored in the sink.
  if (sink.error() == 0 && out) return status;
  err << "guide: cannot write the output: "
      << (sink.error() != 0 ? std::strerror(sink.error()) : "write error") << '\n';
  return 2;
}

}  // namespace files
