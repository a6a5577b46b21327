// Reading a whole file that the program is given by name without ever waiting on it: the file is
// opened without blocking, and what was opened is then checked to be a regular file, so that a
// named pipe or a device, also one put in the file's place after any earlier look, is refused
// rather than waited on. A read error is an error, never taken for the end of the file.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace files {

// What() is a short reason: "not a regular file", or the system's, as
// "Input/output error".
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of the regular file `path`, but at most `max_bytes` + 1 of them, so that the caller
// can tell a file past its limit without reading it all. Throws ReadError.
std::string read_regular_file(const std::string& path, std::size_t max_bytes);

// The system's reason for `error` (an errno value) as a ReadError.
ReadError system_error(int error);

}  // namespace files
