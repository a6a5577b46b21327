// A class-wide registration slot (`Instance`, `SideMenuScript`). It refers to a controller
// without owning it, is unset until written, and becomes unset when its controller is destroyed.
// Reading it while unset raises the null-reference failure.
#pragma once

#include <memory>
#include <string_view>

#include "scene/failure.hpp"

namespace scene {

template <class T>
class Slot {
 public:
  explicit constexpr Slot(std::string_view name) : name_(name) {}
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

  // `controller` must be owned by an engine.
  void set(T& controller) { target_ = std::static_pointer_cast<T>(controller.shared_from_this()); }
  bool is_set() const { return !target_.expired(); }
  // The registered controller, held alive for the caller's statement.
  std::shared_ptr<T> get() const {
    std::shared_ptr<T> target = target_.lock();
    if (!target) throw Failure::null_reference(name_, written_once());
    return target;
  }
  std::string_view name() const { return name_; }

 private:
  // An expired weak_ptr that once held a controller is not "owner-equal" to an empty one.
  bool written_once() const {
    std::weak_ptr<T> empty;
    return target_.owner_before(empty) || empty.owner_before(target_);
  }

  std::string_view name_;
  std::weak_ptr<T> target_;
};

}  // namespace scene
