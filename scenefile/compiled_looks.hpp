// A node's look in the compiled scene: a mask of the values that differ from a base look (a
// default one, or the same node's look in the other theme), then those values alone, so that the
// many looks which set a few keys, and a dark look that changes a colour or two, take a few bytes.
#pragma once

#include "look/look.hpp"
#include "scenefile/bytes.hpp"

namespace scenefile {

void write_look(const look::Look& look, ByteWriter& out, const look::Look& base = {});
// Throws ByteReader::Overrun for bytes that are no look.
look::Look read_look(ByteReader& in, const look::Look& base = {});

// The shape of the encoding: how many values a look has, and how many each of its enumerations
// takes, so that a program whose looks differ does not read another's.
std::string look_shape();

}  // namespace scenefile
