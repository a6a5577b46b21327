// A failure that ends the running hook or handler. The engine catches it at the operation's
// boundary, writes it to its log and goes on with the next event: failures never crash the app.
#pragma once

#include <exception>
#include <string>

namespace scene {

class Failure : public std::exception {
 public:
  enum class Kind { null_reference, ad_bridge };

  Failure(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

  // An unset reference or slot, or one whose target is gone, named by `what`.
  static Failure null_reference(std::string_view what, bool gone);
  // A failure raised inside the ad bridge during `operation`.
  static Failure ad_bridge(std::string_view operation);

  Kind kind() const { return kind_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  Kind kind_;
  std::string message_;
};

}  // namespace scene
