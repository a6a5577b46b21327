/*
 * Writes a Reading as one JSON object, appending piece by piece to a single string. Nodes keep the
 * order of reading.nodes, so a node's "parent" is an index into the "nodes" array. The text,
 * number and role helpers do the escaping and formatting, and the Screen supplies the rectangles
 * and scroll offsets.
 */
#include "window/mirror_json.hpp"

#include <cmath>
#include <cstdio>

namespace window {
namespace {

const char* role_name(draw::ReadRole role) {
  switch (role) {
    case draw::ReadRole::text:
      return "text";
    case draw::ReadRole::heading:
      return "heading";
    case draw::ReadRole::button:
      return "button";
    case draw::ReadRole::link:
      return "link";
    case draw::ReadRole::image:
      return "image";
    case draw::ReadRole::list:
      return "list";
    case draw::ReadRole::item:
      return "item";
    case draw::ReadRole::scroller:
      return "scroller";
    case draw::ReadRole::dialog:
      return "dialog";
  }
  return "text";
}

// A JSON string; bytes that are not UTF-8 pass as they are, for the page to replace.
void quoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void number(std::string& out, float value) {
  char text[32];
  // JSON has no way to write NaN or infinity, so those become 0.0.
  std::snprintf(text, sizeof text, "%.1f", std::isfinite(value) ? value : 0.0f);
  out += text;
}

// Whether elements inside the node are placed relative to it.
bool positions(const draw::ReadNode& node) {
  return node.box && (node.role == draw::ReadRole::scroller ||
                      node.role == draw::ReadRole::button || node.role == draw::ReadRole::link);
}

}  // namespace

std::string mirror_json(const draw::Screen& screen, const draw::Reading& reading,
                        std::optional<std::size_t> focus) {
  std::string out = "{\"title\":";
  out += reading.title ? std::to_string(*reading.title) : "null";
  out += ",\"focus\":";
  if (focus) {
    // The focus must be an index into this same screen's boxes; it is not range-checked here.
    quoted(out, screen.boxes[*focus].id);
  } else {
    out += "null";
  }
  out += ",\"nodes\":[";
  for (std::size_t i = 0; i < reading.nodes.size(); ++i) {
    const draw::ReadNode& node = reading.nodes[i];
    if (i > 0) out += ',';
    out += "{\"role\":\"";
    out += role_name(node.role);
    out += "\",\"id\":";
    quoted(out, node.id);
    if (!node.text.empty()) {
      out += ",\"text\":";
      quoted(out, node.text);
    }
    if (node.label) {
      out += ",\"label\":";
      quoted(out, *node.label);
    }
    if (node.level > 0) out += ",\"level\":" + std::to_string(node.level);
    if (!node.link.empty()) {
      out += ",\"link\":";
      quoted(out, node.link);
    }
    if (node.parent) out += ",\"parent\":" + std::to_string(*node.parent);
    if (node.box) {
      // Relative to the content of the nearest node around it that places what it holds.
      float x = 0, y = 0;
      // Walks up the parents to the first one that positions its contents; if none does, the
      // origin stays 0,0 and the place is relative to the page. For a scroller at y 100 scrolled
      // by 30, the content's origin is 70, so a box drawn at y 150 is placed at 80.
      for (std::optional<std::size_t> up = node.parent; up; up = reading.nodes[*up].parent) {
        const draw::ReadNode& around = reading.nodes[*up];
        if (!positions(around)) continue;
        const draw::Box& origin = screen.boxes[*around.box];
        x = origin.rect.x;
        y = origin.rect.y - origin.scroll_offset;
        // A button or link does not scroll what it holds, so its origin is its plain top edge.
        if (around.role != draw::ReadRole::scroller) y = origin.rect.y;
        break;
      }
      const draw::Box& box = screen.boxes[*node.box];
      out += ",\"at\":[";
      number(out, box.rect.x - x);
      out += ',';
      number(out, box.rect.y - y);
      out += ',';
      number(out, box.rect.w);
      out += ',';
      number(out, box.rect.h);
      out += ']';
      if (node.role == draw::ReadRole::scroller) {
        out += ",\"scroll\":";
        number(out, box.scroll_offset);
        out += ",\"extent\":";
        // The full height of the content, which is what shows plus what can be scrolled: a box 400
        // high with a scroll_max of 250 gives 650.
        number(out, box.rect.h + box.scroll_max);
      }
    }
    out += '}';
  }
  out += "]}";
  return out;
}

}  // namespace window
