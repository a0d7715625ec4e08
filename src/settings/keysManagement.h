// Keyboard layout management: choosing the keyboard model, the resets of the
// keys, MyMenu, MyAlpha, HOME and P.FN, the function-key ribbons of MyMenu,
// the NRM key's function moved between the built-in and the user layout,
// and the one-line messages that report each of these.
#pragma once

#include <cstdint>

#define NUMBER_OF_LAYOUT_MESSAGES 22

// The kind of a message row.
#define LAYOUT_MESSAGE_MODEL  0   // a keyboard model chosen
#define LAYOUT_MESSAGE_RESET  1   // keys or a menu reset
#define LAYOUT_MESSAGE_RIBBON 2   // MyMenu filled with a ribbon
#define LAYOUT_MESSAGE_OTHER  3

typedef struct {
  uint8_t     kind;
  int16_t     id;     // the choice of fnKeysManagement that shows it
  const char *text;   // in the calculator's character set
} layoutMessage_t;

extern const layoutMessage_t indexOfMsgs[NUMBER_OF_LAYOUT_MESSAGES];

// The choices of fnKeysManagement besides the model codes (USER_...) and the
// ribbon items (ITM_RIBBON_CPX .. ITM_RIBBON_SAV2).
#define KEYS_TO_USER    29   // the NRM key's function into the user layout
#define KEYS_FROM_USER  30   // and back
#define KEYS_RESET_MYA  48
#define KEYS_RESET_MYM  49
#define KEYS_RESET_KEYS 50
#define KEYS_RESET_HOME 58
#define KEYS_RESET_PFN  59

// Item function of the layout items, the resets and the ribbons (see the
// choices above). A model code selects that model: calcModel, kbd_usr a copy
// of its built-in layout, the NRM key's default, FLAG_USER clear, the triple
// presses of the shift key, the model's message. TO_USER and FROM_USER on a
// model without NRM key raise ERROR_CANNOT_ASSIGN_HERE and change no layout.
// Any other choice does nothing. Called by the item dispatcher, the reset and
// the start-up; not re-entered.
void    fnKeysManagement(uint16_t choice);
// Item function of the N-key items: param is 0x4000 + the item the NRM key
// is to run instead of its built-in one (0: nothing). Without NRM key:
// ERROR_CANNOT_ASSIGN_HERE, Norm_Key_00.used false, func unchanged.
void    fnSigmaAssign(uint16_t param);
// Shows the message of id option in the register area (TI_KEYS); an id
// without message shows nothing.
void    fnShowVersion(uint16_t option);
// The row of id in indexOfMsgs; NUMBER_OF_LAYOUT_MESSAGES when none.
uint8_t searchMsg(int16_t id);
// Puts menuItem (a negated menu id) on the f-shifted position of the
// combined shift key of model calcModel0 in kbd_usr; nothing for a model
// with separate f and g keys. Called by the file readers and the writer.
void    setLongPressFg(uint8_t calcModel0, int16_t menuItem);
