// A phone number as the reader keeps it: digits with single spaces between groups, and a leading
// + for an international one. The keypad enters nothing else and the details file holds nothing
// else. Standard library only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scene {

inline constexpr std::size_t least_phone_digits = 3;
// E.164's most.
inline constexpr std::size_t most_phone_digits = 15;

enum class PhoneFault { none, not_a_number, too_short, too_long };

// What is wrong with `number` as a kept phone number, if anything.
PhoneFault phone_fault(std::string_view number);

// The `tel:` link that dials a kept number: its digits, and its + if it has one.
std::string tel_link(std::string_view number);

}  // namespace scene
