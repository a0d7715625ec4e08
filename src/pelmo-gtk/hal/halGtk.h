// What the GTK platform layer (halGtk.cpp) holds besides the functions of
// hal.h: the window's LCD picture and the drawing area showing it, and
// whether the window has been built. The window's construction (gtkGui.cpp)
// sets them up; the platform layer fills the picture, the window paints it.
//
// The shell's own header: used by the shell's files and its tests, never by
// the portable core. Everything runs on the GTK main thread.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

// The LCD picture: 240 rows of screenStride (400 or more) RGB24 pixels, row
// 0 at the top: LCD_DARK_PIXEL a dark pixel, LCD_LIGHT_PIXEL a light one.
// Null, with a stride of 0, until setupUI allocates it; it lives until the
// process ends. Written by halTransferLcdRow, painted by drawScreen.
extern int16_t   screenStride;
extern uint32_t *screenData;
#define LCD_DARK_PIXEL   0x303030u
#define LCD_LIGHT_PIXEL  0xE0E0E0u

// The LCD drawing area of the window, 400 x 240; null without a display.
// Created by setupUI, lives until the process ends.
extern GtkWidget *screen;

// Set by setupUI once the widgets are built (a display exists); never
// cleared.
extern bool      guiWindowIsBuilt;
// Whether setupUI has built the widgets.
bool guiWindowBuilt(void);

// Called by the program once it enters the interactive calculator's main
// loop; never in a script run (ulmet, fyrel --script or --headless) nor a
// batch mode, where nobody answers a dialog. Only after it does
// halChooseFile open a dialog; before, it answers cancelled.
void halGtkAnswerFileDialogs(void);
