// What a save writes when another guide open at the same time has changed the file since this
// one last read or wrote it: this guide's changes laid over the other's, key by key, so that
// neither guide's save silently undoes what the other kept.
#pragma once

#include "store/details_format.hpp"

namespace store {

// `base` is the file as this guide last saw it, `mine` what it holds now and `theirs` the file
// as it is now. The details (the due date with what goes with it) are taken whole from `mine`
// when this guide changed them, else from `theirs`; so is each of the tools' keys, but for the
// lists (the contractions, the ticks), merged item by item: what this guide added or removed,
// over what the file holds. When the two cannot be laid together into a file that reads back,
// `mine` is written, as a save wrote before.
Kept merged(const Kept& base, const Kept& mine, const Kept& theirs);

}  // namespace store
