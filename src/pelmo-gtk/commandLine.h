// The start-up settings of the program, as its command line sets them. The
// program entry (main.cpp) parses the switches into them before anything
// else runs; the window's construction, the PC keyboard translation and the
// script engine read them afterwards. Programs that build the window without
// the program entry (the window's tests and benchmark) get the defaults and
// may set them before setupUI.
//
// Everything runs on the program's one thread. Plain data only, so that any
// executable can link it.
#pragma once

#include <cstdint>

// ---- The calculator ----
extern uint8_t     calcModelNew;               // layout code given by a switch; 0xFF none
extern uint8_t     config;                     // settings profile: 0 none, 1 Zorb, 2 Bixo, 3 HP-35
// Set by the program entry when the layout of the command line or of the
// restored state does not match the keys of the user layout: the user keys
// are then reset to the standard keys of the model.
extern bool        resetKeys;

// ---- The window ----
extern char        modelString[50];            // background picture name, then its path
extern bool        calcLandscape;              // landscape face (else portrait)
extern bool        calcAutoLandscapePortrait;  // the window chooses by the screen's height
extern bool        enableFunctionKeysDisplay;  // F1..F6 on the softkeys
// The run has no visible window: the window is built hidden (when there is
// a display) and the script engine does not offer the command press.
extern bool        headlessMode;

// ---- The PC keyboard ----
// --deadkeys: the apostrophe, slash, circumflex, grave accent and tilde act
// as dead keys (characterMap.h).
extern bool        testDeadKeys;
// --swapctrlcode: inverts the Control-bit test on Control_L (pcKeyboard.h).
extern bool        swapCtrlCode;

// ---- Batch modes and scripts ----
extern bool        writeExportAll;             // every program to its own files
extern bool        mockup;                     // the status-bar mock-up
extern uint16_t    dumpMenus;                  // menu dump: 0 none, 1 old file names, 2 new
extern bool        dumpMenusAll;               // the menu dump of every static menu
extern const char *menuDumpPath;               // folder of the menu dump; null for the default
extern const char *scriptFile;                 // script file, "-" for standard input; null none
extern const char *scriptCommand;              // inline script commands; null none
