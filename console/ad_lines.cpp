#include "console/ad_lines.hpp"

#include <string>

namespace console {
namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + '"';
}

}  // namespace

void print_init(std::ostream& out, std::string_view banner_id, std::string_view interstitial_id) {
  out << "ads: init " << quoted(banner_id) << ' ' << quoted(interstitial_id) << '\n';
}

void print_banner(std::ostream& out, int width, int height, int position, int vertical_margin,
                  std::string_view instance_name) {
  out << "ads: banner " << width << 'x' << height << " at " << position << " margin "
      << vertical_margin << ' ' << quoted(instance_name) << '\n';
}

void print_load(std::ostream& out) { out << "ads: load\n"; }

void print_ready(std::ostream& out, bool ready) {
  out << "ads: ready? " << (ready ? "yes" : "no") << '\n';
}

void print_show(std::ostream& out) { out << "ads: show\n"; }

}  // namespace console
