/*
 * Turns the boxes of a laid-out screen into a flat list of reading nodes, each naming its parent
 * by index. read() rules out the boxes that an opaque page covers, finds the dialog if one is up,
 * and from there walks the boxes in drawing order, appending buttons, texts, images and the lists
 * around them. A parent is appended before its children, and spoken_name() relies on that when it
 * gathers a button's words from the nodes after it.
 */
#include "draw/reading.hpp"

#include <unordered_map>
#include <utility>

#include "draw/ad_preview.hpp"
#include "draw/layout.hpp"

namespace draw {
namespace {

bool inside(const Rect& inner, const Rect& outer) { return inner.intersect(outer) == inner; }

// Where a box shows, or would once scrolled to: its own clip, else that of the nearest scrolling
// box around it that shows.
std::optional<Rect> view_of(const Screen& screen, std::size_t i) {
  // Climbs from scrolling box to scrolling box. A box may name itself as its scroller; that has to
  // end the climb, or it would go round for ever.
  for (std::size_t at = i;;) {
    const Box& box = screen.boxes[at];
    if (!box.clip.empty()) return box.clip;
    if (!box.scroller || *box.scroller == at) return std::nullopt;
    at = *box.scroller;
  }
}

// By box: whether an opaque page drawn later covers all of where it shows.
std::vector<bool> covered_boxes(const Screen& screen) {
  // Boxes start as covered, so that one with an empty rectangle or no view stays out of the
  // reading. The walk runs from the last box back, because only boxes drawn later can cover. One
  // cover must hold the whole view: two halves side by side do not add up.
  std::vector<bool> covered(screen.boxes.size(), true);
  std::vector<Rect> covers;
  for (std::size_t i = screen.boxes.size(); i-- > 0;) {
    const Box& b = screen.boxes[i];
    std::optional<Rect> view = view_of(screen, i);
    if (b.rect.empty() || !view) continue;
    bool under = false;
    for (const Rect& cover : covers) under = under || inside(*view, cover);
    covered[i] = under;
    if (under) continue;
    // A look hides what is behind it only with a solid fill and square corners. The clip is
    // stored, not the view, since a page scrolled out of sight covers nothing. A covered box need
    // not join, as whatever it hides lies within its own cover too.
    if (b.ad == AdPart::interstitial ||
        (b.look && b.look->fill && b.look->fill->a == 255 && b.look->radius == 0)) {
      covers.push_back(b.clip);
    }
  }
  return covered;
}

ReadNode make(ReadRole role, std::optional<std::size_t> box, std::string id,
              std::optional<std::size_t> parent) {
  ReadNode node;
  node.role = role;
  node.box = box;
  node.id = std::move(id);
  node.parent = parent;
  return node;
}

// A text or heading node.
ReadNode said(ReadRole role, std::size_t box, std::string id, std::string text, int level,
              std::optional<std::size_t> parent) {
  ReadNode node = make(role, box, std::move(id), parent);
  node.text = std::move(text);
  node.level = level;
  return node;
}

ReadNode labelled(ReadRole role, std::size_t box, std::string id, std::optional<std::string> label,
                  std::optional<std::size_t> parent) {
  ReadNode node = make(role, box, std::move(id), parent);
  node.label = std::move(label);
  return node;
}

// Good for one reading: read() moves the result out and leaves the maps filled. The screen, scene
// and looks are held by reference and must outlive it.
class Reader {
 public:
  Reader(const Screen& screen, const scene::Scene& scene, const Looks& looks)
      : screen_(screen), scene_(scene), looks_(looks) {}

  Reading read(const Rect& page) {
    const std::vector<bool> covered = covered_boxes(screen_);
    // The interstitial, else a dialog's scrim, and what is drawn over it.
    std::optional<std::size_t> top;
    for (std::size_t i = 0; i < screen_.boxes.size(); ++i) {
      if (screen_.boxes[i].ad == AdPart::interstitial) top = i;
    }
    if (!top) top = page_scrim_box(screen_, page);
    // Boxes before the dialog's own are left out, being behind it. The dialog's node goes in ahead
    // of the walk so that container() can fall back on it as a parent.
    const std::size_t first = top.value_or(0);
    std::optional<std::size_t> dialog;
    if (top) dialog = add(make(ReadRole::dialog, top, screen_.boxes[*top].id, std::nullopt));
    outer_ = dialog;
    for (std::size_t i = first; i < screen_.boxes.size(); ++i) {
      const Box& box = screen_.boxes[i];
      // The banner's strip is dimmed and out of reach under a dialog.
      if (covered[i] || (dialog && box.ad == AdPart::banner) || box.ad == AdPart::scrim) continue;
      read_box(i);
    }
    reading_.title = title(dialog);
    return std::move(reading_);
  }

 private:
  std::size_t add(ReadNode node) {
    reading_.nodes.push_back(std::move(node));
    return reading_.nodes.size() - 1;
  }

  // One box may give two nodes, such as a button and the text within it. container() runs first
  // because it may append a list and an item, which have to precede the box's own node.
  void read_box(std::size_t i) {
    const Box& box = screen_.boxes[i];
    const std::optional<std::size_t> parent = container(i);
    switch (box.ad) {
      case AdPart::banner:
        add(said(ReadRole::text, i, box.id, banner_label(box), 0, parent));
        return;
      case AdPart::interstitial: {
        std::size_t dialog = *outer_;
        add(said(ReadRole::heading, i, box.id, interstitial_title, 1, dialog));
        add(said(ReadRole::text, i, box.id, interstitial_text, 0, dialog));
        return;
      }
      case AdPart::close:
        node_of_box_[i] = add(labelled(ReadRole::button, i, box.id, interstitial_close, parent));
        return;
      case AdPart::scrim:
      case AdPart::none:
        break;
    }
    if (!box.look || !box.node) {
      if (box.button == i) {
        node_of_box_[i] = add(make(ReadRole::button, i, box.id, parent));
      }
      return;
    }
    const look::Look& look = *box.look;
    std::optional<std::size_t> within = parent;
    if (box.button == i) {
      ReadNode button =
          labelled(look.link ? ReadRole::link : ReadRole::button, i, box.id, look.label, parent);
      if (look.link) button.link = *look.link;
      within = node_of_box_[i] = add(std::move(button));
    } else if (box.scroller == i && box.scroll_max > 0) {
      // When the dialog's own box scrolls, its scroller node goes directly in the dialog, even if
      // container() found a list around it.
      if (outer_ && reading_.nodes[*outer_].box == i) within = outer_;
      within = node_of_box_[i] = add(make(ReadRole::scroller, i, box.id, within));
    }
    // Inside a button a heading is read as plain text at level 0, so title() does not take a
    // button's words for the screen's title.
    const bool in_button = box.button.has_value();
    if (const std::string* text = drawn_text(scene_, *box.node, look); text && !text->empty()) {
      const bool heading = look.style.heading > 0 && !in_button;
      add(said(heading ? ReadRole::heading : ReadRole::text, i, box.id, *text,
               heading ? look.style.heading : 0, within));
    } else if ((look.image && !look.decorative) || look.chart) {
      add(labelled(ReadRole::image, i, box.id, look.label, within));
    }
  }

  // The node that box `i` is read inside: the button it is part of, the item of a list around
  // it, the scrolling box it scrolls with, or the dialog.
  std::optional<std::size_t> container(std::size_t i) {
    const Box& box = screen_.boxes[i];
    if (box.button && *box.button != i) {
      if (auto found = node_of_box_.find(*box.button); found != node_of_box_.end()) {
        return found->second;
      }
    }
    std::optional<std::size_t> scroller;
    if (box.scroller && *box.scroller != i) {
      if (auto found = node_of_box_.find(*box.scroller); found != node_of_box_.end()) {
        scroller = found->second;
      }
    }
    const std::optional<std::size_t> around = scroller ? scroller : outer_;
    if (!box.node) return around;
    // The nearest list between the box and its scrolling box.
    const draw::Box* scrolling = scroller ? &screen_.boxes[*box.scroller] : nullptr;
    scene::NodeHandle child = *box.node;
    // `child` trails one step below `up`, so at a list it is the list's direct child, the item:
    // for a text in a row in a list, the row. The climb stops at the scrolling box's node, so a
    // list outside it cannot claim what scrolls within.
    for (std::optional<scene::NodeHandle> up = scene_.parent(child); up;
         child = *up, up = scene_.parent(*up)) {
      if (scrolling && scrolling->node && *scrolling->node == *up) break;
      const look::Look* look = looks_.find(*up);
      if (!look || !look->list) continue;
      auto list = node_of_list_.find(*up);
      // Looked up before emplace, whose arguments would run add() and append a second node even
      // for a list already known.
      if (list == node_of_list_.end()) {
        list = node_of_list_
                   .emplace(*up, add(make(ReadRole::list, std::nullopt, scene_.id(*up), around)))
                   .first;
      }
      auto item = node_of_list_.find(child);
      if (item == node_of_list_.end()) {
        item = node_of_list_
                   .emplace(child,
                            add(make(ReadRole::item, std::nullopt, scene_.id(child), list->second)))
                   .first;
      }
      return item->second;
    }
    return around;
  }

  // In a dialog the first heading wins, whatever its level. On a page the lowest level does, and
  // the first among equals: of levels 2, 1 and 1, the second heading.
  std::optional<std::size_t> title(std::optional<std::size_t> dialog) const {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < reading_.nodes.size(); ++i) {
      const ReadNode& node = reading_.nodes[i];
      if (node.role != ReadRole::heading) continue;
      if (dialog) return i;
      if (!best || node.level < reading_.nodes[*best].level) best = i;
    }
    return best;
  }

  const Screen& screen_;
  const scene::Scene& scene_;
  const Looks& looks_;
  Reading reading_;
  std::optional<std::size_t> outer_;
  std::unordered_map<std::size_t, std::size_t> node_of_box_;
  // The lists and items met so far, by the node that is the list or the item.
  std::unordered_map<scene::NodeHandle, std::size_t> node_of_list_;
};

bool within(const Reading& reading, std::size_t node, std::size_t ancestor) {
  for (std::optional<std::size_t> up = reading.nodes[node].parent; up;
       up = reading.nodes[*up].parent) {
    if (*up == ancestor) return true;
  }
  return false;
}

// The code point at `text[i]`, and the bytes it takes; a stray byte counts as itself.
std::pair<char32_t, std::size_t> code_point(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
  if (i + length > text.size()) return {lead, 1};
  // The mask strips the length bits from the lead byte. For the bytes c3 a9, 0x7f >> 2 is 0x1f,
  // which leaves 3; shifted by 6 and joined with 0x29 that gives 0xe9.
  char32_t c = length == 1 ? lead : lead & (0x7f >> length);
  for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3f);
  return {c, length};
}

}  // namespace

Reading read_screen(const Screen& screen, const scene::Scene& scene, const Looks& looks,
                    const Rect& page) {
  return Reader(screen, scene, looks).read(page);
}

// A label, even an empty one, replaces what is inside. Otherwise labels and texts are joined in
// reading order: an image labelled Map and the text Week 3 give Map Week 3.
std::string spoken_name(const Reading& reading, std::size_t button) {
  const ReadNode& node = reading.nodes[button];
  if (node.label) return *node.label;
  std::string name;
  for (std::size_t i = button + 1; i < reading.nodes.size(); ++i) {
    if (!within(reading, i, button)) continue;
    const ReadNode& inside = reading.nodes[i];
    const std::string& said = inside.label ? *inside.label : inside.text;
    if (said.empty()) continue;
    if (!name.empty()) name += ' ';
    name += said;
  }
  return name;
}

// Stops at the first letter or digit: 3 and é are enough, while a multiplication sign (0xd7) or an
// arrow (0x2192) is not. Empty text says no words.
bool says_words(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto [c, length] = code_point(text, i);
    i += length;
    const bool ascii_word =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // Past Latin-1's signs, outside the blocks of punctuation, arrows and other symbols.
    const bool letter = c >= 0xc0 && c != 0xd7 && c != 0xf7 && !(c >= 0x2000 && c < 0x2c00);
    if (ascii_word || letter) return true;
  }
  return false;
}

}  // namespace draw
