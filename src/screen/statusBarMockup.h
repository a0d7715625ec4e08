// The status-bar mock-up: one reference sheet in the frame buffer with every
// variant of every status-bar indicator, each in its own slot column and in
// 20-pixel rows below one another, for documentation (the --mockup batch
// mode writes it as a screen dump). Only draws into the frame buffer.
#pragma once

#include <cstdint>

// Draws the sheet over the whole screen and leaves calcMode at CM_GRAPH, so
// that no refresh draws the regular screen over it.
void mockupSB(void);
// The battery gauge for a voltage in mV in the battery slot (columns 389 to
// 399, rows 0 to 19): 2000 or less the bottom charge row alone, above 5099
// the full gauge; below 2751 the charge rows are drawn narrower.
void drawBattery(uint16_t voltage);
