#include "draw/layout.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <unordered_set>

#include "draw/wrap.hpp"

namespace draw {
namespace {

const look::Look no_look;

struct Frame;

// A child of a frame, at its place relative to the parent's top-left corner before scrolling.
struct Child {
  scene::NodeHandle node;
  std::shared_ptr<const Frame> frame;
  float x = 0, y = 0;
  float w() const;
  float h() const;
};

// A laid-out node before it is placed on the window: sizes, and places relative to the node's
// own top-left corner before scrolling. Shared: a node laid out again at the same constraints
// in the same pass is the same frame.
struct Frame {
  scene::NodeHandle node;
  const look::Look* look = nullptr;
  bool has_look = false;
  float w = 0, h = 0;
  // The height it was laid out at, with `w` its width.
  std::optional<float> asked_h;
  // The content block (text, image or chart).
  float content_x = 0, content_y = 0, content_w = 0, content_h = 0;
  std::shared_ptr<const WrappedText> text;
  float text_size = 0, line_height = 0;
  // Height of everything inside, padding included; above `h` the box scrolls when it may.
  float natural_h = 0;
  bool scrolls = false;
  std::vector<Child> children;
  // The shown `full_screen` children, laid out at the page's size and drawn after the others.
  std::vector<std::shared_ptr<const Frame>> covers;
  // The text a controller set on the node, when it drew that one: a later pass reuses the frame
  // only while the node still shows the same.
  std::optional<std::string> set_text;
};

float Child::w() const { return frame->w; }
float Child::h() const { return frame->h; }

// What decides a frame within a pass: the node and the constraints it was laid out under.
struct FrameKey {
  scene::NodeHandle node;
  float width;
  std::optional<float> height;
  bool operator==(const FrameKey&) const = default;
};

struct FrameKeyHash {
  std::size_t operator()(const FrameKey& key) const {
    std::size_t h = std::hash<scene::NodeHandle>()(key.node);
    h = h * 31 + std::hash<float>()(key.width);
    return h * 31 + (key.height ? std::hash<float>()(*key.height) : 7);
  }
};

using FrameTable = std::unordered_map<FrameKey, std::shared_ptr<const Frame>, FrameKeyHash>;

}  // namespace

struct KeptFrames::Table {
  FrameTable frames;
};

KeptFrames::KeptFrames() : table_(std::make_unique<Table>()) {}
KeptFrames::~KeptFrames() = default;

struct LiveFrames::Tables {
  FrameTable last, next;
  float scale = 0, text_scale = 0;
};

LiveFrames::LiveFrames() : tables_(std::make_unique<Tables>()) {}
LiveFrames::~LiveFrames() = default;

namespace {

float offset_for(look::Align align, float free) {
  if (free <= 0) return 0;
  if (align == look::Align::center) return free / 2;
  if (align == look::Align::end) return free;
  return 0;
}

class Layout {
 public:
  Layout(const scene::Scene& scene, const Looks& looks, const Viewport& viewport, Measure& measure,
         const Rect& page, LayoutCounts* counts)
      : scene_(scene),
        looks_(looks),
        viewport_(viewport),
        measure_(measure),
        page_(page),
        counts_(counts) {}

  // Frames of nodes not in `changed` go to `kept` and come from it, across passes.
  void keep_in(FrameTable& kept, const std::unordered_set<scene::NodeHandle>& changed) {
    kept_ = &kept;
    changed_ = &changed;
  }

  // The frames of the last pass, `last`, are taken again where nothing below them changed since;
  // this pass's go to `next`. `give_up` is asked before each node is laid out anew.
  void reuse(const FrameTable& last, FrameTable& next, const std::function<bool()>& give_up) {
    last_ = &last;
    pass_ = &next;
    give_up_ = &give_up;
  }

  // The node laid out at these constraints, once a pass: a row, a grid or an overlay lays a
  // child out again at its extent, which without this would lay out its whole subtree again at
  // each level of nesting.
  std::shared_ptr<const Frame> frame(scene::NodeHandle node, float width,
                                     std::optional<float> height) {
    const FrameKey key{node, width, height};
    FrameTable& frames = kept_ && !changed_->contains(node) ? *kept_ : *pass_;
    if (auto known = frames.find(key); known != frames.end()) return known->second;
    if (last_) {
      auto old = last_->find(key);
      if (old != last_->end() && unchanged(old->second)) return old->second;
      if (*give_up_ && (*give_up_)()) throw LayoutGivenUp();
    }
    if (counts_) ++(*counts_)[node];
    // Laid out before it is kept: laying it out keeps the frames below it, which may rehash.
    auto laid = std::make_shared<const Frame>(lay(node, width, height));
    frames.emplace(key, laid);
    return laid;
  }

 private:
  Frame lay(scene::NodeHandle node, float width, std::optional<float> height) {
    Frame f;
    f.node = node;
    f.asked_h = height;
    const look::Look* found = looks_.find(node);
    f.has_look = found != nullptr;
    f.look = found ? found : &no_look;
    const look::Look& lk = *f.look;
    f.w = width;
    look::Edges pad = lk.padding;
    float inner_w = std::max(0.0f, width - pad.left - pad.right);
    if (lk.content_width && inner_w > *lk.content_width) {
      const float margin = (inner_w - *lk.content_width) / 2;
      pad.left += margin;
      pad.right += margin;
      inner_w = *lk.content_width;
    }
    content(f, inner_w);

    for (scene::NodeHandle child : scene_.children(node)) {
      if (!scene_.shown(child)) continue;
      if (look_of(child).full_screen) {
        f.covers.push_back(frame(child, page_.w, page_.h));
      } else {
        f.children.emplace_back().node = child;
      }
    }
    float head = f.content_h + (f.content_h > 0 && !f.children.empty() ? lk.gap : 0);
    std::optional<float> inner_h;
    if (height) inner_h = std::max(0.0f, *height - pad.top - pad.bottom - head);

    float used = 0;  // extent of the children on the main axis
    switch (lk.arrange) {
      case look::Arrange::column:
        used = column(f, inner_w, inner_h);
        break;
      case look::Arrange::row:
        used = row(f, inner_w, inner_h);
        break;
      case look::Arrange::grid:
        used = grid(f, inner_w);
        break;
      case look::Arrange::overlay:
        used = overlay(f, inner_w, inner_h);
        break;
    }
    f.natural_h = pad.top + head + used + pad.bottom;
    // A definite height is a least height: a box that does not scroll grows to hold its content,
    // so that larger text pushes what follows down instead of being cut or overlapping it.
    f.h = height && (lk.scroll || *height >= f.natural_h) ? *height : f.natural_h;
    f.scrolls = lk.scroll && height && f.natural_h > f.h;

    // Justify moves the content and the children together when the box is taller.
    float shift = offset_for(lk.justify, f.h - f.natural_h);
    f.content_x += pad.left;
    f.content_y = pad.top + shift;
    for (Child& child : f.children) {
      child.x += pad.left;
      child.y += pad.top + head + (lk.arrange == look::Arrange::overlay ? 0 : shift);
    }
    return f;
  }

  // Whether `f` of the last pass is what laying its node out now would give: the same look, the
  // same children shown, each unchanged in turn. Each one found so is this pass's too.
  bool unchanged(const std::shared_ptr<const Frame>& f) {
    if (unchanged_.contains(f.get())) return true;
    if (!scene_.alive(f->node) || looks_.find(f->node) != (f->has_look ? f->look : nullptr)) {
      return false;
    }
    const std::string* set = scene_.set_text_of(f->node);
    if (set ? f->set_text != *set : f->set_text.has_value()) return false;
    std::size_t i = 0, c = 0;
    for (scene::NodeHandle child : scene_.children(f->node)) {
      if (!scene_.shown(child)) continue;
      if (look_of(child).full_screen) {
        if (c == f->covers.size() || f->covers[c]->node != child) return false;
        ++c;
        continue;
      }
      if (i == f->children.size() || f->children[i].node != child) return false;
      ++i;
    }
    if (i != f->children.size() || c != f->covers.size()) return false;
    for (const Child& child : f->children) {
      if (!unchanged(child.frame)) return false;
    }
    for (const std::shared_ptr<const Frame>& cover : f->covers) {
      if (!unchanged(cover)) return false;
    }
    unchanged_.insert(f.get());
    pass_->emplace(FrameKey{f->node, f->w, f->asked_h}, f);
    return true;
  }

  const look::Look& look_of(scene::NodeHandle node) const {
    const look::Look* found = looks_.find(node);
    return found ? *found : no_look;
  }

  void content(Frame& f, float inner_w) {
    const look::Look& lk = *f.look;
    if (const std::string* text = drawn_text(scene_, f.node, lk)) {
      if (text != &*lk.text) f.set_text = *text;
      f.text_size = lk.style.size * std::min(viewport_.text_scale, lk.style.max_scale);
      f.text = wrap_cached(*text, inner_w, f.text_size, lk.style.weight, measure_);
      // A word too wide for its box would be broken mid-word: the text then shrinks as far as
      // that word needs, but never below its style's own size, so that a larger text size never
      // splits a word the usual size keeps whole.
      while (f.text->widest_word > inner_w && f.text_size > lk.style.size) {
        const float fitted = std::floor(f.text_size * inner_w / f.text->widest_word);
        f.text_size = std::max(lk.style.size, std::min(fitted, f.text_size - 1));
        f.text = wrap_cached(*text, inner_w, f.text_size, lk.style.weight, measure_);
      }
      // The room between lines is what the style gives at its own size: larger text needs no
      // more of it, so that a large text scale does not double the gaps between its lines.
      const float leading =
          measure_.line_height(lk.style.size, lk.style.weight) * (lk.style.line_spacing - 1);
      f.line_height = measure_.line_height(f.text_size, lk.style.weight) + leading;
      f.content_w = inner_w;
      f.content_h = f.text->height * f.line_height;
    } else if (lk.image) {
      Measure::Size natural = measure_.image_size(*lk.image);
      if (natural.w > 0 && natural.h > 0) {
        f.content_w = std::min(inner_w, natural.w);
        f.content_h = natural.h * f.content_w / natural.w;
        f.content_x = (inner_w - f.content_w) / 2;
      }
    } else if (lk.chart) {
      f.content_w = inner_w;
      // Its axis text grows with the text scale; the chart grows with it to keep the plot's room.
      f.content_h = lk.chart->height * viewport_.text_scale;
    }
  }

  // Children stacked; `grow` children share what the others leave of a definite height.
  float column(Frame& f, float inner_w, std::optional<float> inner_h) {
    const look::Look& lk = *f.look;
    float gaps = f.children.empty() ? 0 : lk.gap * (f.children.size() - 1);
    float fixed = 0;
    int growing = 0;
    for (Child& child : f.children) {
      const look::Look& cl = look_of(child.node);
      if (cl.grow && inner_h && !cl.height) {
        ++growing;
        continue;
      }
      child.frame = frame(child.node, cl.width.value_or(inner_w), cl.height);
      child.x = offset_for(lk.align, inner_w - child.w());
      fixed += child.h();
    }
    if (growing > 0) {
      float share = std::max(0.0f, (*inner_h - gaps - fixed) / growing);
      for (Child& child : f.children) {
        const look::Look& cl = look_of(child.node);
        if (!(cl.grow && !cl.height)) continue;
        child.frame = frame(child.node, cl.width.value_or(inner_w), share);
        child.x = offset_for(lk.align, inner_w - child.w());
      }
    }
    float y = 0;
    for (Child& child : f.children) {
      child.y = y;
      y += child.h() + lk.gap;
    }
    return f.children.empty() ? 0 : y - lk.gap;
  }

  // Side by side: fixed widths kept, the others share the rest; cells stretch to the row's
  // height unless the row aligns them.
  float row(Frame& f, float inner_w, std::optional<float> inner_h) {
    const look::Look& lk = *f.look;
    float gaps = f.children.empty() ? 0 : lk.gap * (f.children.size() - 1);
    float fixed = 0;
    int flexible = 0;
    for (const Child& child : f.children) {
      const look::Look& cl = look_of(child.node);
      if (cl.width) {
        fixed += *cl.width;
      } else {
        ++flexible;
      }
    }
    float share = flexible ? std::max(0.0f, (inner_w - gaps - fixed) / flexible) : 0;
    bool stretch = lk.align == look::Align::stretch;
    float tallest = 0;
    for (Child& child : f.children) {
      const look::Look& cl = look_of(child.node);
      std::optional<float> h = cl.height;
      if (!h && stretch && inner_h) h = inner_h;
      child.frame = frame(child.node, cl.width.value_or(share), h);
      tallest = std::max(tallest, child.h());
    }
    float extent = std::max(inner_h.value_or(tallest), tallest);
    float x = flexible ? 0 : offset_for(lk.justify, inner_w - gaps - fixed);
    for (Child& child : f.children) {
      const look::Look& cl = look_of(child.node);
      if (stretch && !cl.height && child.h() != extent) {
        child.frame = frame(child.node, child.w(), extent);
      }
      child.x = x;
      child.y = offset_for(lk.align, extent - child.h());
      x += child.w() + lk.gap;
    }
    return f.children.empty() ? 0 : tallest;
  }

  // Equal columns; each row as tall as its tallest cell, and every cell given that height.
  float grid(Frame& f, float inner_w) {
    const look::Look& lk = *f.look;
    std::size_t columns = static_cast<std::size_t>(std::max(1, lk.columns));
    float cell_w = std::max(0.0f, (inner_w - lk.gap * (columns - 1)) / columns);
    float y = 0;
    for (std::size_t first = 0; first < f.children.size(); first += columns) {
      std::size_t last = std::min(first + columns, f.children.size());
      float tallest = 0;
      for (std::size_t i = first; i < last; ++i) {
        Child& cell = f.children[i];
        cell.frame = frame(cell.node, cell_w, look_of(cell.node).height);
        tallest = std::max(tallest, cell.h());
      }
      for (std::size_t i = first; i < last; ++i) {
        Child& cell = f.children[i];
        if (cell.h() != tallest && !look_of(cell.node).height)
          cell.frame = frame(cell.node, cell_w, tallest);
        cell.x = (i - first) * (cell_w + lk.gap);
        cell.y = y;
      }
      y += tallest + lk.gap;
    }
    return f.children.empty() ? 0 : y - lk.gap;
  }

  // Each child fills the box; one with its own size, or one that fits its content, sits in it by
  // align and justify.
  float overlay(Frame& f, float inner_w, std::optional<float> inner_h) {
    const look::Look& lk = *f.look;
    float tallest = 0;
    for (Child& child : f.children) {
      const look::Look& cl = look_of(child.node);
      const float w = cl.width.value_or(inner_w);
      if (fits(cl) && inner_h) {
        // As tall as its content, but never taller than the box: then its growing children
        // give way.
        child.frame = frame(child.node, w, std::nullopt);
        if (child.h() > *inner_h) child.frame = frame(child.node, w, inner_h);
      } else {
        child.frame = frame(child.node, w, cl.height ? cl.height : inner_h);
      }
      tallest = std::max(tallest, child.h());
    }
    float extent = std::max(inner_h.value_or(tallest), tallest);
    for (Child& child : f.children) {
      const look::Look& cl = look_of(child.node);
      const bool placed = cl.height || fits(cl);
      if (!placed && child.h() != extent) child.frame = frame(child.node, child.w(), extent);
      child.x = cl.width ? offset_for(lk.align, inner_w - child.w()) : 0;
      child.y = placed ? offset_for(lk.justify, extent - child.h()) : 0;
    }
    return f.children.empty() ? 0 : tallest;
  }

  static bool fits(const look::Look& cl) { return cl.fit && !cl.height; }

  const scene::Scene& scene_;
  const Looks& looks_;
  const Viewport& viewport_;
  Measure& measure_;
  const Rect page_;
  LayoutCounts* counts_;
  FrameTable frames_;
  FrameTable* pass_ = &frames_;
  FrameTable* kept_ = nullptr;
  const std::unordered_set<scene::NodeHandle>* changed_ = nullptr;
  const FrameTable* last_ = nullptr;
  const std::function<bool()>* give_up_ = nullptr;
  std::unordered_set<const Frame*> unchanged_;
};

bool draws(const look::Look& lk) {
  return lk.fill || lk.border > 0 || lk.text || lk.image || lk.chart;
}

// Places frames on the window and lists the boxes in drawing order.
class Emitter {
 public:
  Emitter(const scene::Scene& scene, const ButtonTest& is_button, const ScrollOffsets& scroll,
          const Rect& window, const Rect& page, Screen& screen)
      : scene_(scene),
        is_button_(is_button),
        scroll_(scroll),
        window_(window),
        page_(page),
        screen_(screen) {}

  // Below each of `ancestors` only the one on the way to `part` is emitted.
  void only_along(const std::unordered_set<scene::NodeHandle>& ancestors, scene::NodeHandle part) {
    path_ = &ancestors;
    part_ = part;
  }

  void emit(const Frame& f, float x, float y, const Rect& clip_in,
            std::optional<std::size_t> button, std::optional<std::size_t> scroller) {
    Rect rect{x, y, f.w, f.h};
    Rect clip = rect.intersect(clip_in);
    // A link is tapped as a button is, with or without a handler.
    bool is_button = is_button_(f.node) || (f.has_look && f.look->link);
    float offset = 0;
    if (f.scrolls) {
      auto it = scroll_.find(f.node);
      if (it != scroll_.end()) offset = std::clamp(it->second, 0.0f, f.natural_h - f.h);
    }
    if ((f.has_look && draws(*f.look)) || is_button || f.scrolls) {
      std::size_t index = screen_.boxes.size();
      Box& box = screen_.boxes.emplace_back();
      box.id = scene_.id(f.node);
      box.node = f.node;
      box.rect = rect;
      box.clip = clip;
      box.look = f.has_look ? f.look : nullptr;
      box.content = {x + f.content_x, y + f.content_y - offset, f.content_w, f.content_h};
      if (f.text) {
        box.text_size = f.text_size;
        box.line_height = f.line_height;
        for (const WrappedLine& line : f.text->lines) {
          float free = f.content_w - line.indent - line.width;
          float lx = line.indent + (f.look->style.align == look::TextAlign::center  ? free / 2
                                    : f.look->style.align == look::TextAlign::right ? free
                                                                                    : 0);
          box.lines.push_back({line.text, lx, line.top * f.line_height, line.width});
        }
      }
      if (is_button) button = index;
      if (f.scrolls) scroller = index;
      box.button = button;
      box.scroller = scroller;
      box.opaque = f.look->fill.has_value() && !button;
      if (f.scrolls) {
        box.scroll_offset = offset;
        box.scroll_max = f.natural_h - f.h;
      }
    }
    const Rect& child_clip = f.scrolls ? clip : clip_in;
    const bool along = path_ && path_->contains(f.node);
    for (const Child& child : f.children) {
      if (along && !path_->contains(child.node) && child.node != part_) continue;
      emit(*child.frame, x + child.x, y + child.y - offset, child_clip, button, scroller);
    }
    for (const std::shared_ptr<const Frame>& cover : f.covers) {
      if (along && !path_->contains(cover->node) && cover->node != part_) continue;
      emit(*cover, page_.x, page_.y, window_, std::nullopt, std::nullopt);
    }
  }

 private:
  const scene::Scene& scene_;
  const ButtonTest& is_button_;
  const ScrollOffsets& scroll_;
  const Rect window_;
  const Rect page_;
  Screen& screen_;
  const std::unordered_set<scene::NodeHandle>* path_ = nullptr;
  scene::NodeHandle part_;
};

}  // namespace

namespace {

// The whole screen, or with `path` the part along it; with `kept`, the frames of the nodes not on
// the way to the part kept across passes.
Screen lay_out_along(const scene::Scene& scene, const ButtonTest& is_button, const Looks& looks,
                     const Viewport& viewport, Measure& measure, const ScrollOffsets& scroll,
                     const AdPreview& ads, std::span<const scene::NodeHandle> path,
                     FrameTable* kept, LiveFrames::Tables* live,
                     const std::function<bool()>& give_up, LayoutCounts* counts) {
  Screen screen;
  screen.width = static_cast<float>(viewport.width);
  screen.height = static_cast<float>(viewport.height);
  screen.window = looks.window();
  screen.theme = looks.theme();
  const Rect window{0, 0, screen.width, screen.height};
  const Rect page = page_area(ads, window);
  Layout layout(scene, looks, viewport, measure, page, counts);
  Emitter emitter(scene, is_button, scroll, window, page, screen);
  const std::unordered_set<scene::NodeHandle> ancestors(path.begin(),
                                                        path.empty() ? path.end() : path.end() - 1);
  if (kept) layout.keep_in(*kept, ancestors);
  if (live) layout.reuse(live->last, live->next, give_up);
  if (!path.empty()) emitter.only_along(ancestors, path.back());
  for (scene::NodeHandle root : scene.roots()) {
    if (!scene.shown(root) || (!path.empty() && root != path.front())) continue;
    // As the children of an overlay: the page's size, or the root's own size at its top left.
    const look::Look* own = looks.find(root);
    float w = own && own->width ? *own->width : page.w;
    float h = own && own->height ? *own->height : page.h;
    std::shared_ptr<const Frame> f = layout.frame(root, w, h);
    emitter.emit(*f, page.x, page.y, window, std::nullopt, std::nullopt);
  }
  add_ad_boxes(ads, window, screen, page_scrim(screen, page));
  return screen;
}

}  // namespace

const std::string* drawn_text(const scene::Scene& scene, scene::NodeHandle node,
                              const look::Look& look) {
  if (!look.text) return nullptr;
  const std::string* set = scene.set_text_of(node);
  return set ? set : &*look.text;
}

Screen lay_out(const scene::Scene& scene, const ButtonTest& is_button, const Looks& looks,
               const Viewport& viewport, Measure& measure, const ScrollOffsets& scroll,
               const AdPreview& ads, LayoutCounts* counts) {
  return lay_out_along(scene, is_button, looks, viewport, measure, scroll, ads, {}, nullptr,
                       nullptr, {}, counts);
}

Screen lay_out_part(const scene::Scene& scene, const ButtonTest& is_button, const Looks& looks,
                    const Viewport& viewport, Measure& measure, const AdPreview& ads,
                    std::span<const scene::NodeHandle> path, KeptFrames& kept,
                    LayoutCounts* counts) {
  return lay_out_along(scene, is_button, looks, viewport, measure, {}, ads, path,
                       &kept.table_->frames, nullptr, {}, counts);
}

Screen lay_out_live(const scene::Scene& scene, const ButtonTest& is_button, const Looks& looks,
                    const Viewport& viewport, Measure& measure, const ScrollOffsets& scroll,
                    const AdPreview& ads, LiveFrames& frames, const std::function<bool()>& give_up,
                    LayoutCounts* counts) {
  LiveFrames::Tables& tables = *frames.tables_;
  if (tables.scale != viewport.scale || tables.text_scale != viewport.text_scale) {
    tables.last.clear();
    tables.scale = viewport.scale;
    tables.text_scale = viewport.text_scale;
  }
  tables.next.clear();
  Screen screen = lay_out_along(scene, is_button, looks, viewport, measure, scroll, ads, {},
                                nullptr, &tables, give_up, counts);
  // Only what this pass used is kept: the frames of the screens before it go.
  std::swap(tables.last, tables.next);
  tables.next.clear();
  return screen;
}

}  // namespace draw
