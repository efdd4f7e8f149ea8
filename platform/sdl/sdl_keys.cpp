/*
 * Turns SDL's key and controller button presses into the game's own keys. keyOfEvent() picks the
 * keyboard's or the controller's table by the event's type. Both tables answer Key::Other for an
 * input they do not name, while an event that is not a fresh press gives no key at all, so callers
 * can tell the two apart.
 */
#include "platform/sdl/sdl_keys.hpp"

namespace zarvella {

namespace {

Key keyOfKeyboard(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_1:
    case SDLK_KP_1:
      return Key::Answer1;
    case SDLK_2:
    case SDLK_KP_2:
      return Key::Answer2;
    case SDLK_3:
    case SDLK_KP_3:
      return Key::Answer3;
    case SDLK_4:
    case SDLK_KP_4:
      return Key::Answer4;
    case SDLK_h:
      return Key::Hint;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return Key::Press;
    case SDLK_TAB:
      // The mask covers both Shift keys, so either one turns Tab backwards.
      return (key.mod & KMOD_SHIFT) ? Key::FocusPrevious : Key::FocusNext;
    case SDLK_UP:
      return Key::FocusUp;
    case SDLK_DOWN:
      return Key::FocusDown;
    case SDLK_LEFT:
      return Key::FocusLeft;
    case SDLK_RIGHT:
      return Key::FocusRight;
    default:
      return Key::Other;
  }
}

Key keyOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Press;
    case SDL_CONTROLLER_BUTTON_B:
      return Key::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::FocusUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::FocusDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::FocusLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::FocusRight;
    default:
      return Key::Other;
  }
}

}  // namespace

std::optional<Key> keyOfEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) {
    // A held key sends repeats; dropping them makes one hold count as one press.
    if (event.key.repeat) return std::nullopt;
    return keyOfKeyboard(event.key.keysym);
  }
  if (event.type == SDL_CONTROLLERBUTTONDOWN) return keyOfButton(event.cbutton.button);
  return std::nullopt;
}

}  // namespace zarvella
