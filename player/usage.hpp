// The usage text that both `guide` and `guide-draw` print for a command line they do not take.
#pragma once

namespace player {

inline constexpr const char* usage =
    "usage: guide play SCENE [SCRIPT]   run SCENE headless, reading the script from SCRIPT or "
    "standard input\n"
    "       guide check SCENE           validate SCENE and print its warnings\n"
    "       guide compile SCENE --out FILE  check SCENE and write its compiled form to FILE\n"
    "       guide search SCENE WORDS... [--limit N]\n"
    "                                   print the pages that WORDS find, best first\n"
    "       guide shot SCENE [SCRIPT] --out FILE.png [--size WxH] [--scale S] [--text-scale T]\n"
    "                  [--font FILE] [--theme light|dark|system]\n"
    "                                   play the script, then draw the screen into FILE.png\n"
    "       guide layout SCENE [SCRIPT] [--size WxH] [--text-scale T] [--font FILE]\n"
    "                  [--theme light|dark|system]\n"
    "                                   play the script, then print the screen's boxes\n"
    "       guide open [SCENE] [--size WxH] [--scale S] [--text-scale T] [--font FILE]\n"
    "                  [--theme light|dark|system] [--ad-delay MS] [--ad-interval S]\n"
    "                  [--ad-grace S] [--timings]\n"
    "                                   show SCENE (the bundled guide when none) in a window\n"
    "       all but search also take --today YYYY-MM-DD and --data-dir DIR; layout takes --text\n";

}  // namespace player
