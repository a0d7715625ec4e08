// The check of the key captions: well-formed UTF-8 or a report on the console.
#include "pelmo-gtk/labelConsistency.h"

#include "pelmo-gtk/gtkGui.h"

#include "keyboard/calculatorEntry.h"

#include <cstdio>
#include <cstring>

// Prints exactly length bytes and does not stop at a terminating zero, so label must have that
// many readable bytes. The unsigned view keeps bytes above 0x7F from printing as negative numbers.
// The two bytes 0x41 0xe2 give "0x41 0xe2 (A.  dec: 065 226 )".
void print_label_bytes(const char *label, size_t length) {
  const unsigned char *bytes = (const unsigned char *)label;
  for(size_t i = 0; i < length; i++) {
    printf("0x%02x ", bytes[i]);
  }
  printf("(");
  for(size_t i = 0; i < length; i++) {
    putchar(bytes[i] >= 0x20 && bytes[i] <= 0x7E ? bytes[i] : '.');
  }
  printf("  dec: ");
  for(size_t i = 0; i < length; i++) {
    printf("%03d ", bytes[i]);
  }
  printf(")\n");
}

int check_label_consistency(const char *label, const char *context) {
  if(label == nullptr) {
    printf("GTK3 Setup utf issue: NULL label in %s\n", context);
    return 1;
  }
  // The whole caption: a long valid one is never cut inside a glyph.
  const size_t length = strnlen(label, ENTRY_CAPTION_SIZE);
  if(length == 0) {
    return 0;
  }
  size_t offset = 0;
  // A length equal to ENTRY_CAPTION_SIZE means that no terminating zero was found. The validator
  // is then not called, and that length is reported as the position.
  if(length < ENTRY_CAPTION_SIZE && is_valid_utf8(label, &offset)) {
    return 0;
  }
  printf("GTK3 Setup utf issue: Invalid UTF-8 at position %zu in %s: ", length < ENTRY_CAPTION_SIZE ? offset : length, context);
  print_label_bytes(label, length);
  return 1;
}

bool debugLabelConsistency(const char *label, int k, GtkWidget *button, bool showBtn, const char *context) {
  if(check_label_consistency(label, context) == 0) {
    return false;
  }
  // A null label has been reported by now and has no bytes to print; without a key there are no
  // alpha items to list.
  if(k < 0 || label == nullptr) {
    return true;
  }
  print_label_bytes(label, 16);
  if(showBtn && button != nullptr) {
    printf("     : key details - btn:=%s\n", get_button_name(button));
  }
  entryPrintKeyAlphaItems(k);
  return true;
}
