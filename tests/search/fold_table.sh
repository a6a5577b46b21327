#!/usr/bin/env bash
# Makes the fold table again from the installed Unicode data and compares it with the committed
# one, which a new version of the data, or a change to its generator, must be committed with.
set -euo pipefail
source_dir=$1
python3 "$source_dir/scripts/fold-table.py" | diff -u "$source_dir/search/fold_table.cpp" - >&2
