// The key captions of the face: the normal, alpha and argument-entry views
// of the 37 keys and the six softkeys of the window.
//
// Called by the program entry at start-up (alpha view, then normal view),
// by the window's tests, and by the core through the platform layer
// (halShowNormalKeyCaptions and the like in hal.h) when the calculator mode
// changes the view. Everything runs on the GTK main thread; they only read
// the layout and flags and rewrite, show and hide widgets: they run no event.
#pragma once

// Each writes every caption of the 37 keys from the active layout, shows the
// widgets of its view and places the captions: the normal view (every mode
// using the keys' normal functions), the alpha view (text entry), the
// argument-entry view. They do nothing before the window exists.
void calcModeNormalGui(void);
void calcModeAimGui(void);
void calcModeTamGui(void);
