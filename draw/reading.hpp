// What a reader who cannot see a laid-out screen finds on it: its texts, headings, buttons,
// links, images and charts as a tree, in the order they are drawn, with what each says. Only
// what shows is read: what an opaque page covers is left out, and while a dialog's scrim (or the
// interstitial) is up, only the dialog. The browser mirrors it in the page's own elements for a
// screen reader; `guide check` asks of it that every button says something.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "draw/looks.hpp"
#include "draw/screen.hpp"
#include "scene/scene.hpp"

namespace draw {

enum class ReadRole {
  text,      // a paragraph, or several (a line starting with "• " is a list item)
  heading,   // a text that heads what follows it, at `level`
  button,    // takes taps; says `name`, made of the texts inside it unless it has a label
  link,      // a button that dials a number or opens a page: `link`
  image,     // an image or a chart that says `name`
  list,      // the items of a list: its children
  item,      // one item of a list
  scroller,  // a box whose content scrolls: what lies inside it
  dialog,    // a dialog over the page, named by its first heading
};

struct ReadNode {
  ReadRole role = ReadRole::text;
  // The box it reads, in the screen; none for a list or an item that draws nothing itself.
  std::optional<std::size_t> box;
  std::string id;
  // A text's words as the file (or a controller) writes them, paragraphs and all; a button's,
  // link's or image's label, which a reader hears in place of what is inside.
  std::string text;
  std::optional<std::string> label;
  int level = 0;
  std::string link;
  // Index of the node it lies in; none for the screen itself.
  std::optional<std::size_t> parent;
};

struct Reading {
  // Parents before their children, each in reading order.
  std::vector<ReadNode> nodes;
  // The node a reader meets first on this screen: the dialog's first heading while one is up,
  // else the first heading of the highest level; none when the screen has no heading.
  std::optional<std::size_t> title;
};

// `page` is the part of the window the page may use (page_area()).
Reading read_screen(const Screen& screen, const scene::Scene& scene, const Looks& looks,
                    const Rect& page);

// What a reader hears of button node `button`: its label, or the words of the texts and the
// labels of the images inside it, joined by spaces.
std::string spoken_name(const Reading& reading, std::size_t button);

// Whether a reader hears a word or a number in `text`, not only signs such as "›" or "•".
bool says_words(std::string_view text);

}  // namespace draw
