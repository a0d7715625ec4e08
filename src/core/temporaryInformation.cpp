/*
 * Holds the shared temporary-information state; five show states, TI_SHOWNOTHING included, count
 * as register information shown.
 */
#include "core/temporaryInformation.h"

uint8_t temporaryInformation = TI_NO_INFO;

bool showInformationShown(void) {
  const uint8_t ti = temporaryInformation;
  return ti == TI_SHOW_REGISTER || ti == TI_SHOW_REGISTER_BIG || ti == TI_SHOW_REGISTER_SMALL || ti == TI_SHOW_REGISTER_TINY || ti == TI_SHOWNOTHING;
}
