// The UID of one of the reader's dates in every calendar file the guide writes.
#pragma once

#include <string>

// "anomaly-scan@pregnancy-guide.invalid", from its name: the same in every export, so that a
// calendar takes a second export as an update of the first.
std::string calendar_uid(const std::string& name);
