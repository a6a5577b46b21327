#include "console/ad_lines.hpp"

#include <string>

#include "console/printable.hpp"

namespace console {
namespace {

// A value quoted, so that an id may hold a space or a quote and still read as one: its quotes are
// written as `\x22`, as printable() writes a backslash.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : printable(text)) {
    if (ch == '"')
      out += "\\x22";
    else
      out += ch;
  }
  return out + '"';
}

}  // namespace

void print_init(Out out, std::string_view banner_id, std::string_view interstitial_id) {
  out << "ads: init " << quoted(banner_id) << ' ' << quoted(interstitial_id) << '\n';
}

void print_banner(Out out, const scene::BannerRequest& banner) {
  const scene::BannerPlacement& at = banner.placement;
  out << "ads: banner " << at.width << 'x' << at.height << " at " << at.position << " margin "
      << at.vertical_margin << ' ' << quoted(banner.instance_name) << '\n';
}

void print_quiet(Out out, bool quiet) { out << "ads: quiet " << (quiet ? "on" : "off") << '\n'; }

void print_load(Out out) { out << "ads: load\n"; }

void print_ready(Out out, bool ready) { out << "ads: ready? " << (ready ? "yes" : "no") << '\n'; }

void print_show(Out out) { out << "ads: show\n"; }

void print_held(Out out, std::string_view reason) { out << "ads: held " << reason << '\n'; }

}  // namespace console
