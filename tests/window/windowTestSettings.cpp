// The start-up settings that the program entry defines for the shell, for
// the programs that build the window without it.
char modelString[50]           = "";
bool calcLandscape             = false;
bool calcAutoLandscapePortrait = true;
bool enableFunctionKeysDisplay = false;
bool headlessMode              = false;
bool testDeadKeys              = false;
bool swapCtrlCode              = false;
