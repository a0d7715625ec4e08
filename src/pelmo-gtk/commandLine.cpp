// The start-up settings of the program with their defaults (see
// commandLine.h; the program entry parses the switches into them).
#include "pelmo-gtk/commandLine.h"

uint8_t     calcModelNew              = 0xFF;
uint8_t     config                    = 0;
bool        resetKeys                 = false;
char        modelString[50]           = "";
bool        calcLandscape             = false;
bool        calcAutoLandscapePortrait = true;
bool        enableFunctionKeysDisplay = false;
bool        headlessMode              = false;
bool        testDeadKeys              = false;
bool        swapCtrlCode              = false;
bool        writeExportAll            = false;
bool        mockup                    = false;
uint16_t    dumpMenus                 = 0;
bool        dumpMenusAll              = false;
const char *menuDumpPath              = nullptr;
const char *scriptFile                = nullptr;
const char *scriptCommand             = nullptr;
