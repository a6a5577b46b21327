/*
 * Presents the app's screen to assistive technology as a tree of ATK objects: an application, its
 * frame, and below that an object for each node of the screen's reading. start() builds the top of
 * the tree and joins the accessibility bus; follow() rebuilds the part under the frame when the
 * reading changes, and moves the focus. Calls from the bus arrive while answer() runs the main
 * context. Questions are answered at once from each object's Entry, but clicks and focus requests
 * are queued in the Tree and run on the app afterwards.
 */
#include "desktop/screen_reader.hpp"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

using window::App;

namespace {

// What an object says and where it lies; its object owns it, and holds its children.
struct Entry {
  std::string name;
  std::string text;
  // The box its click and focus act on; empty when it has no actions.
  std::string box;
  // 0 when the node has no level; attributes_of() then gives nothing.
  int level = 0;
  std::optional<draw::Rect> rect;
  bool focused = false;
  bool modal = false;
  bool active = false;
  // Not owned. It is cleared when the parent lets go of the object, which the bus side may still
  // hold.
  AtkObject* parent = nullptr;
  std::vector<AtkObject*> children;
  ScreenReader::Tree* tree = nullptr;
};

// The AtkObject must stay the first member: GObject casts between the two pointers, and entry_of()
// relies on it.
struct GuideAccessible {
  AtkObject parent_instance;
  Entry* entry;
};

struct GuideAccessibleClass {
  AtkObjectClass parent_class;
};

// Declared ahead because the type macro below names them.
void guide_accessible_component_init(AtkComponentIface* iface);
void guide_accessible_action_init(AtkActionIface* iface);
void guide_accessible_text_init(AtkTextIface* iface);

G_DEFINE_TYPE_WITH_CODE(GuideAccessible, guide_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, guide_accessible_component_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, guide_accessible_action_init)
                                G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, guide_accessible_text_init))

Entry& entry_of(gpointer object) { return *reinterpret_cast<GuideAccessible*>(object)->entry; }

}  // namespace

struct ScreenReader::Tree {
  AtkObject* root = nullptr;
  AtkObject* frame = nullptr;
  // The app whose screen the tree is; set at the first follow(), and outlives the tree's use.
  App* app = nullptr;
  // What the frame's objects say and where, to build them again only when it changes.
  std::string said;
  // The objects of the screen's reading, by node; held by their parents.
  std::vector<AtkObject*> objects;
  std::string focused_box;
  // What the bus's calls asked of the app, run once they are answered.
  std::deque<std::function<std::optional<int>(App&)>> asked;
};

namespace {

// ATK asks for the root through a function without arguments, so it has to be a global. It is set
// from start() until the reader is destroyed.
AtkObject* the_root = nullptr;

// GObject allocates the instance as raw memory and runs no C++ constructors, so the Entry is made
// here and deleted in finalize.
void guide_accessible_init(GuideAccessible* self) { self->entry = new Entry; }

void guide_accessible_finalize(GObject* object) {
  Entry* entry = reinterpret_cast<GuideAccessible*>(object)->entry;
  for (AtkObject* child : entry->children) {
    // A child can outlive this object when someone else holds a reference, so it must not keep a
    // pointer to a dead parent.
    entry_of(child).parent = nullptr;
    g_object_unref(child);
  }
  delete entry;
  G_OBJECT_CLASS(guide_accessible_parent_class)->finalize(object);
}

gint n_children(AtkObject* object) { return static_cast<gint>(entry_of(object).children.size()); }

AtkObject* ref_child(AtkObject* object, gint i) {
  const std::vector<AtkObject*>& children = entry_of(object).children;
  if (i < 0 || static_cast<std::size_t>(i) >= children.size()) return nullptr;
  // The caller receives a reference of its own and releases it.
  return ATK_OBJECT(g_object_ref(children[i]));
}

AtkObject* parent_of(AtkObject* object) { return entry_of(object).parent; }

gint index_in_parent(AtkObject* object) {
  AtkObject* parent = entry_of(object).parent;
  // -1 is ATK's answer for an object without a parent, such as the root or one taken off the
  // screen.
  if (!parent) return -1;
  const std::vector<AtkObject*>& siblings = entry_of(parent).children;
  auto at = std::find(siblings.begin(), siblings.end(), object);
  return at == siblings.end() ? -1 : static_cast<gint>(at - siblings.begin());
}

const gchar* name_of(AtkObject* object) { return entry_of(object).name.c_str(); }

// Builds a new set at each call, and the caller owns it. Only an object with a box is focusable,
// which matches what grab_focus() accepts.
AtkStateSet* states_of(AtkObject* object) {
  const Entry& entry = entry_of(object);
  AtkStateSet* states = atk_state_set_new();
  for (AtkStateType state :
       {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING}) {
    atk_state_set_add_state(states, state);
  }
  if (!entry.box.empty()) atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
  if (entry.focused) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
  if (entry.modal) atk_state_set_add_state(states, ATK_STATE_MODAL);
  if (entry.active) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
  return states;
}

AtkAttributeSet* attributes_of(AtkObject* object) {
  const int level = entry_of(object).level;
  if (level == 0) return nullptr;
  AtkAttribute* attribute = g_new(AtkAttribute, 1);
  // The name and value are allocated with GLib because the caller frees the whole set with GLib.
  attribute->name = g_strdup("level");
  attribute->value = g_strdup_printf("%d", level);
  return g_slist_append(nullptr, attribute);
}

void guide_accessible_class_init(GuideAccessibleClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = guide_accessible_finalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_n_children = n_children;
  atk->ref_child = ref_child;
  atk->get_parent = parent_of;
  atk->get_index_in_parent = index_in_parent;
  atk->get_name = name_of;
  atk->ref_state_set = states_of;
  atk->get_attributes = attributes_of;
}

// An action of the bus's, kept for the app until the calls are answered.
void ask(gpointer object, std::function<std::optional<int>(App&)> call) {
  Entry& entry = entry_of(object);
  // An object with no tree, as made() leaves it, has nowhere to send the call, so it is dropped.
  if (entry.tree) entry.tree->asked.push_back(std::move(call));
}

// Gives all zeros when the object has no box on the screen or no app has been followed yet. The
// width comes from the two rounded edges: x 10.4 and width 5.2 give edges 10 and 16, so 6, where
// rounding the width alone would give 5 and could leave a gap to a neighbour.
void extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
             AtkCoordType coordinates) {
  const Entry& entry = entry_of(component);
  *x = *y = *width = *height = 0;
  if (!entry.rect || !entry.tree || !entry.tree->app) return;
  draw::Rect on = entry.tree->app->on_desktop(*entry.rect);
  if (coordinates == ATK_XY_WINDOW) {
    // An empty rectangle maps to the window's own origin on the desktop; taking it away leaves a
    // position within the window.
    const draw::Rect window = entry.tree->app->on_desktop({});
    on.x -= window.x;
    on.y -= window.y;
  }
  // Each edge at its nearest pixel, as `guide layout` gives them.
  *x = static_cast<gint>(std::lround(on.x));
  *y = static_cast<gint>(std::lround(on.y));
  *width = static_cast<gint>(std::lround(on.x + on.w)) - *x;
  *height = static_cast<gint>(std::lround(on.y + on.h)) - *y;
}

gboolean grab_focus(AtkComponent* component) {
  const std::string box = entry_of(component).box;
  if (box.empty()) return FALSE;
  // The box's id is captured by value, because the object may be gone when the call runs. TRUE
  // therefore says that the request was taken, not that the focus has moved.
  ask(component, [box](App& app) { return app.focus_box(box); });
  return TRUE;
}

void guide_accessible_component_init(AtkComponentIface* iface) {
  iface->get_extents = extents;
  iface->grab_focus = grab_focus;
}

gint n_actions(AtkAction* action) { return entry_of(action).box.empty() ? 0 : 1; }

const gchar* action_name(AtkAction* action, gint i) {
  return i == 0 && !entry_of(action).box.empty() ? "click" : nullptr;
}

// Queued like grab_focus(), with the id copied. Index 0 is the only action, and only an object
// with a box has it.
gboolean do_action(AtkAction* action, gint i) {
  const std::string box = entry_of(action).box;
  if (i != 0 || box.empty()) return FALSE;
  ask(action, [box](App& app) { return app.tap_box(box); });
  return TRUE;
}

void guide_accessible_action_init(AtkActionIface* iface) {
  iface->get_n_actions = n_actions;
  iface->get_name = action_name;
  iface->do_action = do_action;
}

// Offsets count characters, not bytes, so UTF-8 text is never cut inside a character. The end is
// settled before the start: for "Hello" from 9 to -1, the end becomes 5, then the start becomes 5,
// and the result is an empty string. The caller frees it.
gchar* text_of(AtkText* text, gint start, gint end) {
  const std::string& words = entry_of(text).text;
  const glong length = g_utf8_strlen(words.c_str(), -1);
  if (end < 0 || end > length) end = static_cast<gint>(length);
  if (start < 0) start = 0;
  if (start > end) start = end;
  return g_utf8_substring(words.c_str(), start, end);
}

gint character_count(AtkText* text) {
  return static_cast<gint>(g_utf8_strlen(entry_of(text).text.c_str(), -1));
}

gint caret_offset(AtkText*) { return 0; }

void guide_accessible_text_init(AtkTextIface* iface) {
  iface->get_text = text_of;
  iface->get_character_count = character_count;
  iface->get_caret_offset = caret_offset;
}

// The new object's one reference goes to its parent's list of children. With no parent, the caller
// holds it and must release it, as the destructor does for the root. No signal is sent from here;
// follow() does that once the objects are filled in.
AtkObject* made(AtkRole role, std::string name, AtkObject* parent) {
  AtkObject* object = ATK_OBJECT(g_object_new(guide_accessible_get_type(), nullptr));
  atk_object_set_role(object, role);
  Entry& entry = entry_of(object);
  entry.name = std::move(name);
  entry.parent = parent;
  if (parent) entry_of(parent).children.push_back(object);
  return object;
}

AtkRole role_of(draw::ReadRole role) {
  switch (role) {
    case draw::ReadRole::text:
      return ATK_ROLE_STATIC;
    case draw::ReadRole::heading:
      return ATK_ROLE_HEADING;
    case draw::ReadRole::button:
      return ATK_ROLE_PUSH_BUTTON;
    case draw::ReadRole::link:
      return ATK_ROLE_LINK;
    case draw::ReadRole::image:
      return ATK_ROLE_IMAGE;
    case draw::ReadRole::list:
      return ATK_ROLE_LIST;
    case draw::ReadRole::item:
      return ATK_ROLE_LIST_ITEM;
    case draw::ReadRole::scroller:
      return ATK_ROLE_SCROLL_PANE;
    case draw::ReadRole::dialog:
      return ATK_ROLE_DIALOG;
  }
  // Reached only by a value outside the enumeration; without a default above, a compiler can warn
  // of a role left out.
  return ATK_ROLE_UNKNOWN;
}

// What a reader hears of the node: a button's or a dialog's name, a text's words.
std::string name_in(const draw::Reading& reading, std::size_t i) {
  const draw::ReadNode& node = reading.nodes[i];
  switch (node.role) {
    case draw::ReadRole::button:
    case draw::ReadRole::link:
      return draw::spoken_name(reading, i);
    case draw::ReadRole::image:
      return node.label.value_or("");
    case draw::ReadRole::dialog:
      // A dialog has no words of its own here, so it takes the first heading listed after it, or
      // an empty name when none follows.
      for (std::size_t k = i + 1; k < reading.nodes.size(); ++k) {
        if (reading.nodes[k].role == draw::ReadRole::heading) return reading.nodes[k].text;
      }
      return "";
    default:
      return node.text;
  }
}

AtkObject* util_root() { return the_root; }
const gchar* util_toolkit_name() { return "guide"; }
const gchar* util_toolkit_version() { return "1"; }

// Whether the desktop's accessibility bus says that assistive technology is on.
bool accessibility_on() {
  if (const char* off = std::getenv("NO_AT_BRIDGE"); off && std::string_view(off) == "1") {
    return false;
  }
  // Asking for the session bus without its address would start one.
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return false;
  }
  // Asks for the IsEnabled property without starting the service if it is not there, and waits 2
  // seconds at most. A failure of any kind counts as off.
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", "org.a11y.Status", "IsEnabled"), G_VARIANT_TYPE("(v)"),
      G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000, nullptr, &error);
  bool on = false;
  if (reply) {
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    // The reply wraps the property in a variant, so its type is checked before it is read as a
    // boolean.
    on = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
    g_variant_unref(value);
    g_variant_unref(reply);
  } else {
    g_clear_error(&error);
  }
  g_object_unref(bus);
  return on;
}

}  // namespace

ScreenReader::ScreenReader() : tree_(std::make_unique<Tree>()) {}

// Gives nothing when accessibility is off or the bridge cannot start, and the window then runs
// without a reader. The tree, the_root and the ATK functions must all be in place before the
// bridge starts, since the bridge asks for the root through them.
std::unique_ptr<ScreenReader> ScreenReader::start() {
  if (!accessibility_on()) return nullptr;
  std::unique_ptr<ScreenReader> reader(new ScreenReader());
  Tree& tree = *reader->tree_;
  tree.root = made(ATK_ROLE_APPLICATION, "Guide", nullptr);
  tree.frame = made(ATK_ROLE_FRAME, "Guide", tree.root);
  entry_of(tree.frame).active = true;
  entry_of(tree.root).tree = entry_of(tree.frame).tree = &tree;
  the_root = tree.root;
  AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = util_root;
  util->get_toolkit_name = util_toolkit_name;
  util->get_toolkit_version = util_toolkit_version;
  if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) return nullptr;
  return reader;
}

ScreenReader::~ScreenReader() {
  if (!tree_->root) return;
  // The bridge goes first, while the objects it serves still exist. Dropping the root then
  // releases the frame and, through finalize, all that hangs below it.
  atk_bridge_adaptor_cleanup();
  the_root = nullptr;
  g_object_unref(tree_->root);
}

// Called after a paint. It first compares the reading with the last one and rebuilds the objects
// only on a difference, then brings the focus up to date, which can change while the reading stays
// the same.
void ScreenReader::follow(App& app) {
  Tree& tree = *tree_;
  tree.app = &app;
  const draw::Screen& screen = app.screen();
  const draw::Reading reading = app.read();
  std::string said;
  for (std::size_t i = 0; i < reading.nodes.size(); ++i) {
    const draw::ReadNode& node = reading.nodes[i];
    // One line for each node, with its role, id, name and box. A repaint that changes none of
    // these keeps the same objects, so a screen reader does not lose its place.
    said += std::to_string(static_cast<int>(node.role)) + ' ' + node.id + ' ' + name_in(reading, i);
    if (node.box) {
      const draw::Rect& r = screen.boxes[*node.box].rect;
      said += ' ' + std::to_string(r.x) + ',' + std::to_string(r.y) + ',' + std::to_string(r.w) +
              ',' + std::to_string(r.h);
    }
    said += '\n';
  }
  if (said != tree.said) {
    tree.said = std::move(said);
    Entry& frame = entry_of(tree.frame);
    // The children are taken out of the frame before the signals, so a listener that asks at once
    // already finds them gone.
    std::vector<AtkObject*> gone = std::move(frame.children);
    frame.children.clear();
    // From the last to the first, so that each index is still right when it is sent: three
    // children go as 2, 1, 0.
    for (std::size_t k = gone.size(); k-- > 0;) {
      g_signal_emit_by_name(tree.frame, "children-changed::remove", static_cast<guint>(k), gone[k]);
      entry_of(gone[k]).parent = nullptr;
      // Released after its signal, which still needs the object alive.
      g_object_unref(gone[k]);
    }
    tree.objects.clear();
    // The new objects all start unfocused, so the focus has to be set and announced again even if
    // it is on the same box.
    tree.focused_box.clear();
    for (std::size_t i = 0; i < reading.nodes.size(); ++i) {
      const draw::ReadNode& node = reading.nodes[i];
      // Objects are stored at their node's index, so a parent has to come before its children in
      // the reading.
      AtkObject* parent = node.parent ? tree.objects[*node.parent] : tree.frame;
      AtkObject* object = made(role_of(node.role), name_in(reading, i), parent);
      Entry& entry = entry_of(object);
      entry.tree = &tree;
      entry.text = node.role == draw::ReadRole::text || node.role == draw::ReadRole::heading
                       ? node.text
                       : "";
      entry.level = node.level;
      entry.modal = node.role == draw::ReadRole::dialog;
      if (node.role == draw::ReadRole::button || node.role == draw::ReadRole::link) {
        entry.box = node.id;
      }
      if (node.box) entry.rect = screen.boxes[*node.box].rect;
      tree.objects.push_back(object);
    }
    // Sent only once every object is complete, so a listener never sees a half-built tree. Only
    // the frame's own children are announced; the rest are found through them.
    for (std::size_t k = 0; k < frame.children.size(); ++k) {
      g_signal_emit_by_name(tree.frame, "children-changed::add", static_cast<guint>(k),
                            frame.children[k]);
    }
  }
  const std::optional<std::size_t> ring = app.focus();
  // An empty string stands for no focus. It matches no object below, as those without a box are
  // skipped.
  const std::string focused = ring ? screen.boxes[*ring].id : "";
  if (focused == tree.focused_box) return;
  for (AtkObject* object : tree.objects) {
    Entry& entry = entry_of(object);
    if (entry.box.empty()) continue;
    const bool now = entry.box == focused;
    // Only the objects whose state differs are announced: usually the one that loses the focus and
    // the one that gains it.
    if (now == entry.focused) continue;
    entry.focused = now;
    atk_object_notify_state_change(object, ATK_STATE_FOCUSED, now);
  }
  tree.focused_box = focused;
}

// Runs what the bus has sent, without blocking when there is nothing, then the requests which that
// queued. Running them after the loop keeps the app from changing the tree in the middle of a bus
// call.
std::optional<int> ScreenReader::answer(App& app) {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  while (!tree_->asked.empty()) {
    std::function<std::optional<int>(App&)> call = std::move(tree_->asked.front());
    // Taken off the queue before it runs, so it cannot run twice. A call that returns a status
    // ends the loop, and the requests behind it stay queued.
    tree_->asked.pop_front();
    if (std::optional<int> status = call(app)) return status;
  }
  return std::nullopt;
}

}  // namespace desktop
