// wl_keys: presses keys in a Wayland session as a keyboard does, through the compositor's
// virtual-keyboard protocol, with libxkbcommon's default keymap (what a player's keyboard
// gives Qt), so that shortcuts match as they do for a player.
//
//   wl_keys STEP...    each STEP one of (without STEPs: one a line from the standard input, each
//                      answered "sent" on the standard output once the compositor has it)
//     KEY              press and release, e.g. Right, r, F1, BackSpace
//     MOD+...+KEY      with modifiers held, e.g. ctrl+z, ctrl+shift+z (ctrl, shift, alt)
//     down:KEY, up:KEY press or release only
//     hold:KEY:MS      press, keep it down MS milliseconds (the compositor's client repeats it
//                      meanwhile, as for a held key), release
//
// Keys are xkb key names. Status 0 when every step was sent, 1 otherwise.
//
// The compositor makes the keyboard that sent the last key the seat's keyboard, and tells the
// focused client so, with the keys then down; a press can be lost to that change. A program that
// presses keys throughout a test keeps one wl_keys running and feeds it lines.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The protocol's two interfaces, as its XML describes them (not shipped with Debian 12):
// manager.create_virtual_keyboard(seat, new id); keyboard.keymap(format, fd, size),
// key(time, key, state), modifiers(depressed, latched, locked, group), destroy().
extern const wl_interface kKeyboardInterface;
const wl_interface* kTypes[] = {nullptr, nullptr, nullptr, nullptr, &wl_seat_interface, &kKeyboardInterface};
const wl_message kManagerRequests[] = {{"create_virtual_keyboard", "on", kTypes + 4}};
const wl_interface kManagerInterface = {"zwp_virtual_keyboard_manager_v1", 1, 1, kManagerRequests, 0, nullptr};
const wl_message kKeyboardRequests[] = {
    {"keymap", "uhu", kTypes}, {"key", "uuu", kTypes}, {"modifiers", "uuuu", kTypes}, {"destroy", "", kTypes}};
const wl_interface kKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4, kKeyboardRequests, 0, nullptr};
enum : std::uint32_t { kKeymapRequest = 0, kKeyRequest = 1, kModifiersRequest = 2, kDestroyRequest = 3 };

struct Globals {
  wl_seat* seat = nullptr;
  wl_proxy* manager = nullptr;
};

void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* g = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
    g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  else if (std::strcmp(interface, kManagerInterface.name) == 0)
    g->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManagerInterface, 1));
}
void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

class Keyboard {
 public:
  Keyboard(wl_display* display, wl_proxy* keyboard, xkb_keymap* keymap)
      : display_(display), keyboard_(keyboard), keymap_(keymap), state_(xkb_state_new(keymap)) {}
  ~Keyboard() { xkb_state_unref(state_); }

  // The first key that gives this key name's symbol at its first level; 0 when none does.
  xkb_keycode_t Code(const std::string& name) const {
    xkb_keysym_t sym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (sym == XKB_KEY_NoSymbol) sym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_); code <= xkb_keymap_max_keycode(keymap_); ++code) {
      const xkb_keysym_t* syms = nullptr;
      const int n = xkb_keymap_key_get_syms_by_level(keymap_, code, 0, 0, &syms);
      for (int i = 0; i < n; ++i)
        if (syms[i] == sym) return code;
    }
    return 0;
  }

  // A key's press or release, then the modifiers it leaves, as a keyboard reports them.
  bool Send(xkb_keycode_t code, bool down) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    wl_proxy_marshal_flags(keyboard_, kKeyRequest, nullptr, 1, 0, static_cast<std::uint32_t>(ms.count()),
                           code - 8,  // evdev's number: xkb counts from 8
                           down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    xkb_state_update_key(state_, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    wl_proxy_marshal_flags(keyboard_, kModifiersRequest, nullptr, 1, 0,
                           xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                           xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                           xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
                           xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
    return wl_display_roundtrip(display_) >= 0;
  }

 private:
  wl_display* display_;
  wl_proxy* keyboard_;
  xkb_keymap* keymap_;
  xkb_state* state_;
};

std::string ModifierKey(const std::string& name) {
  if (name == "ctrl") return "Control_L";
  if (name == "shift") return "Shift_L";
  if (name == "alt") return "Alt_L";
  return name;
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1)
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

bool Step(Keyboard& kb, const std::string& step) {
  auto code = [&](const std::string& name) {
    const xkb_keycode_t c = kb.Code(name);
    if (c == 0) std::fprintf(stderr, "wl_keys: no key gives %s in the default keymap\n", name.c_str());
    return c;
  };
  const std::vector<std::string> parts = Split(step, ':');
  if (parts.size() == 2 && (parts[0] == "down" || parts[0] == "up")) {
    const xkb_keycode_t c = code(parts[1]);
    return c != 0 && kb.Send(c, parts[0] == "down");
  }
  if (parts.size() == 3 && parts[0] == "hold") {
    const xkb_keycode_t c = code(parts[1]);
    if (c == 0 || !kb.Send(c, true)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(parts[2])));
    return kb.Send(c, false);
  }
  // "ctrl+plus" names the plus key; "ctrl++" is read the same way.
  std::vector<std::string> keys = Split(step, '+');
  if (step.size() > 1 && step.back() == '+') {
    keys.resize(keys.size() - 2);
    keys.emplace_back("plus");
  }
  std::vector<xkb_keycode_t> codes;
  for (const std::string& k : keys) {
    const xkb_keycode_t c = code(ModifierKey(k));
    if (c == 0) return false;
    codes.push_back(c);
  }
  for (xkb_keycode_t c : codes)
    if (!kb.Send(c, true)) return false;
  for (auto c = codes.rbegin(); c != codes.rend(); ++c)
    if (!kb.Send(*c, false)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "wl_keys: cannot connect to the Wayland display\n");
    return 1;
  }
  Globals g;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &g);
  wl_display_roundtrip(display);
  if (!g.seat || !g.manager) {
    std::fprintf(stderr, "wl_keys: the compositor offers no %s\n", g.seat ? kManagerInterface.name : "seat");
    return 1;
  }
  // The default keymap: the rules, model and layout of the environment, else evdev, pc105, us.
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap = context ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
  if (!keymap) {
    std::fprintf(stderr, "wl_keys: libxkbcommon made no keymap\n");
    return 1;
  }
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  const std::size_t size = std::strlen(text) + 1;
  const int fd = memfd_create("wl_keys-keymap", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) {
    std::fprintf(stderr, "wl_keys: cannot hand the keymap over\n");
    return 1;
  }
  std::free(text);
  auto* keyboard = wl_proxy_marshal_flags(g.manager, 0, &kKeyboardInterface, 1, 0, g.seat, nullptr);
  wl_proxy_marshal_flags(keyboard, kKeymapRequest, nullptr, 1, 0, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                         static_cast<std::uint32_t>(size));
  close(fd);
  int status = wl_display_roundtrip(display) >= 0 ? 0 : 1;
  {
    Keyboard kb(display, keyboard, keymap);
    auto step = [&](const std::string& s) {
      if (Step(kb, s)) return true;
      std::fprintf(stderr, "wl_keys: step %s failed\n", s.c_str());
      status = 1;
      return false;
    };
    for (int i = 1; i < argc && status == 0; ++i) step(argv[i]);
    if (argc == 1) {
      char line[256];
      while (status == 0 && std::fgets(line, sizeof line, stdin)) {
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        if (!s.empty() && step(s)) {
          std::fputs("sent\n", stdout);
          std::fflush(stdout);
        }
      }
    }
  }
  wl_proxy_marshal_flags(keyboard, kDestroyRequest, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  wl_display_roundtrip(display);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  wl_display_disconnect(display);
  return status;
}
