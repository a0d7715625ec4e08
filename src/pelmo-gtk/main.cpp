// The program: fyrel (the calculator window) and ulmet (the script runner)
// are one executable. Started under the name ulmet it runs headless.
//
// The command line sets the start-up settings (commandLine.h); then the item
// table is checked, the calculator is reset and exactly one run mode
// follows: a batch mode, inline script commands, a script, or the
// interactive calculator. Both names use the GTK platform layer.
#include "keyboard/calculatorEntry.h"
#include "pelmo-gtk/commandLine.h"
#include "ulmet/dslEngine.h"
#include "ulmet/dslRunCommands.h"

// The window exists when the program is built with the toolkit; without it
// the program runs its batch and script modes only.
#if __has_include(<gtk/gtk.h>) && __has_include("pelmo-gtk/gtkGui.h")
  #define FYREL_WINDOW 1
  #include "pelmo-gtk/gtkGui.h"
  #include "pelmo-gtk/hal/halGtk.h"
  #include "pelmo-gtk/keyCaptions.h"
  #include "pelmo-gtk/resourcePath.h"
  #include <gtk/gtk.h>
#endif

#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef VERSION1
  #define VERSION1 "0.1"
#endif
#ifndef VERSION_STRING
  #define VERSION_STRING "development"
#endif

// The longest background picture name: "res/" and the name fit modelString.
#define MODEL_STRING_NAME_LENGTH 45
#define MENU_DUMP_PATH_LENGTH    499

static void printHelpLine(const char *switchColumn, const char *description, bool groupEnd) {
  printf("fyrel %-22s: %s\n", switchColumn, description);
  if(groupEnd) {
    printf("\n");
  }
}

static void printHelp(const char *helpSwitch) {
  char version[200];
  entryTextToAscii(VERSION_STRING, version, sizeof(version));
  printf("\n-------------------------------------------------------------\n");
  printf("Documentation: README.md of the simulator (installed in share/doc/fyrel): keys, PC keyboard, OFF, reset, backup, scripts.\n");
  printf("Licence: MIT, see the file LICENSE beside the README.\n");
  printf("\nFyrel Sim " VERSION1 ", SHA %s.\n", version);
  printf("Activated: %s\n\n", helpSwitch);
  printHelpLine("--background", "specify background picture", false);
  printHelpLine("--functionkeys", "display function key labels", true);
  printHelpLine("--landscape", "landscape orientation", false);
  printHelpLine("--portrait", "portrait orientation", false);
  printHelpLine("--auto", "automatic orientation", true);
  printHelpLine("--pelmo", "Pelmo", false);
  printHelpLine("--fyrel", "Fyrelv0 layout (f g)", false);
  printHelpLine("--fyrelv0", "Fyrelv0 layout (f g)", false);
  printHelpLine("--fyrelv1", "Fyrelv1 layout (fg bk)", false);
  printHelpLine("--fyrelv2", "Fyrelv2 layout (fg g)", false);
  printHelpLine("--fyrelv3", "Fyrelv3 layout (bk fg) ", false);
  printHelpLine("--oxmor", "Oxmor layout", false);
  printHelpLine("--ilvo", "Ilvo layout (SIM only) (sunsetting)", false);
  printHelpLine("--zarn", "Zarn layout (SIM only) (sunsetting)", false);
  printHelpLine("--yelt", "Yelt layout (SIM only) (sunsetting)", false);
  printHelpLine("--mofra", "Mofra layout (SIM only) (sunsetting)", true);
  printHelpLine("--zorb", "Setting profile: Palun preferences", false);
  printHelpLine("--bixo", "Setting profile: Fenwo preferences", false);
  printHelpLine("--hp35", "Setting profile: HP-35 tribute", true);
  printHelpLine("--deadkeys", "typewriter style dead keys", false);
  printHelpLine("--swapctrlcode", "ctrl fix for Swiss keyboards", false);
  printHelpLine("--testPgms", "load the test programs testPgms.bin if present; reset calculator with testPgms and create new backup.cfg when exit", false);
  printHelpLine("--testData", "load the test data in Reg 10 to Reg 38", false);
  printHelpLine("--help", "list all SIM switches", false);
  printHelpLine("--h, fyrel -h", "see --help", true);
  printf("Dev and Automation\n");
  printHelpLine("--mockup", "output demo status bar layout", false);
  printHelpLine("--dumpMenus1 [path]", "output all static menus to drive; old file name format 'Menu_140_p1_RIBBONS.bmp'; default folder 'menuDump' (auto headless mode)", false);
  printHelpLine("--dumpMenus2 [path]", "output all static menus to drive; new file name format 'RIBBONS.1.bmp';           default folder 'menuDump' (auto headless mode)", false);
  printHelpLine("--dumpMenusAll [path]", "Umbrel superset: every static menu incl. 1stDeriv/2ndDeriv/Sf/Solver/Grapher/SHOW; new file name format; default folder 'menuDump' (auto headless mode)", false);
  printHelpLine("--writeexportall", "output all PROGs (internal use)", false);
  printHelpLine("--script <file>", "execute DSL script from file or - for stdin", false);
  printHelpLine("--exec <commands>", "execute DSL commands inline, \xe2\x94\xac e.g. ./ulmet --exec 'nim 123; x!'", false);
  printf("fyrel --e, fyrel -e <commands>: see --exec,                  \xe2\x94\xb4 e.g. ./ulmet --exec 'nim 3; nim -4; xeq y\xcb\xa3'\n");
  printHelpLine("--headless", "suppress GTK interface startup", false);
  printf("fyrel %-22s: produce Ulmet ops table in %s\n", "--dslcommands", dslOpsFileName);
  printf("\nExample: ./fyrel --headless --script ./res/SCRIPTS/example.ulmet\n\n");
}

// The switches that set one layout code.
static bool layoutSwitch(const char *argument, uint8_t *code) {
  static const struct {
    const char *name;
    uint8_t     code;
  } layouts[] = {
    {"--pelmo", 46}, {"--fyrel", 61}, {"--fyrelv0", 61}, {"--fyrelv1", 63}, {"--fyrelv2", 64}, {"--fyrelv3", 62},
    {"--ilvo", 43}, {"--zarn", 51}, {"--yelt", 40}, {"--mofra", 0x2F}, {"--oxmor", 45},
  };
  for(const auto &layout : layouts) {
    if(strcmp(argument, layout.name) == 0) {
      *code = layout.code;
      return true;
    }
  }
  return false;
}

// --testPgms and --testData: what the reset loads, handed to the calculator
// once the command line is parsed.
static bool testProgramsSwitch = false;
static bool testDataSwitch     = false;

// The switches that only set one or two settings.
static bool settingSwitch(const char *argument) {
  static const struct {
    const char *name;
    bool       *setting;
    bool        value;
    bool       *alsoSetting;   // or null
    bool        alsoValue;
  } switches[] = {
    {"--functionkeys",   &enableFunctionKeysDisplay, true,  nullptr,                    false},
    {"--landscape",      &calcLandscape,             true,  &calcAutoLandscapePortrait, false},
    {"--portrait",       &calcLandscape,             false, &calcAutoLandscapePortrait, false},
    {"--auto",           &calcLandscape,             false, &calcAutoLandscapePortrait, true},
    {"--deadkeys",       &testDeadKeys,              true,  nullptr,                    false},
    {"--swapctrlcode",   &swapCtrlCode,              true,  nullptr,                    false},
    {"--writeexportall", &writeExportAll,            true,  &testProgramsSwitch,        true},
    {"--dslcommands",    &dumpDslCmds,               true,  &headlessMode,              true},
    {"--headless",       &headlessMode,              true,  nullptr,                    false},
    {"--mockup",         &mockup,                    true,  nullptr,                    false},
    {"--testPgms",       &testProgramsSwitch,        true,  nullptr,                    false},
    {"--testData",       &testDataSwitch,            true,  nullptr,                    false},
  };
  for(const auto &sw : switches) {
    if(strcmp(argument, sw.name) == 0) {
      printf("Activated: %s\n", argument);
      *sw.setting = sw.value;
      if(sw.alsoSetting != nullptr) {
        *sw.alsoSetting = sw.alsoValue;
      }
      return true;
    }
  }
  return false;
}

// Parses the switches. Answers -1 to go on, or the exit status of a run
// that ends here (help 0, implausible arguments 1, an unknown switch 2).
// commandName: the program's name in the messages.
static int parseCommandLine(int argc, char **argv, const char *commandName) {
  for(int i = 1; i < argc; i++) {
    const char *argument = argv[i];
    const char *next = (i + 1 < argc) ? argv[i + 1] : nullptr;
    uint8_t layout;
    if(settingSwitch(argument)) {
      continue;
    }
    if(strcmp(argument, "--background") == 0) {
      printf("Activated: %s\n", argument);
      if(next != nullptr && next[0] != 0) {
        if(strlen(next) > MODEL_STRING_NAME_LENGTH) {
          printf("Error: background picture name longer than %d bytes. No work done.\n", MODEL_STRING_NAME_LENGTH);
          return 1;
        }
        snprintf(modelString, sizeof(modelString), "%s", next);
        i++;
      }
    }
    else if(layoutSwitch(argument, &layout)) {
      printf("Activated: %s\n", argument);
      calcModelNew = layout;
    }
    else if(strcmp(argument, "--zorb") == 0 || strcmp(argument, "--bixo") == 0 || strcmp(argument, "--hp35") == 0) {
      printf("Activated: %s\n", argument);
      config = argument[2] == 'z' ? 1 : (argument[2] == 'b' ? 2 : 3);
    }
    else if(strcmp(argument, "--script") == 0) {
      printf("Activated: %s\n", argument);
      if(next != nullptr && (strcmp(next, "-") == 0 || next[0] != '-')) {
        scriptFile = next;
        printf("File name: %s\n", next);
        i++;
      }
      else {
        scriptFile = "-";
      }
    }
    else if(strcmp(argument, "--exec") == 0 || strcmp(argument, "--e") == 0 || strcmp(argument, "-e") == 0) {
      printf("Activated: %s\n", argument);
      // The value is taken whatever it is, even when it looks like a switch.
      if(next != nullptr) {
        scriptCommand = next;
        i++;
      }
    }
    else if(strcmp(argument, "--dumpMenus1") == 0 || strcmp(argument, "--dumpMenus2") == 0 || strcmp(argument, "--dumpMenusAll") == 0) {
      printf("Activated: %s\n", argument);
      dumpMenus = (strcmp(argument, "--dumpMenus1") == 0) ? 1 : 2;
      dumpMenusAll = (strcmp(argument, "--dumpMenusAll") == 0);
      headlessMode = true;
      if(next != nullptr && next[0] != '-') {
        if(next[0] == 0 || strlen(next) > MENU_DUMP_PATH_LENGTH) {
          printf("Error: implausible %s path. No work done.\n", argument);
          return 1;
        }
        menuDumpPath = next;
        printf("  menuDump path: %s\n", next);
        i++;
      }
    }
    else if(strcmp(argument, "--help") == 0 || strcmp(argument, "--h") == 0 || strcmp(argument, "-h") == 0) {
      printHelp(argument);
      return 0;
    }
    else {
      // A mistyped switch would otherwise start a run the user did not ask for.
      fprintf(stderr, "%s: unknown switch '%s' (%s --help lists the switches)\n", commandName, argument, commandName);
      return 2;
    }
  }
  return -1;
}

// The script engine: set up, one run, freed; its result is the exit status.
static int runScriptEngine(const char *commands, const char *fileName) {
  // The engine makes the output unbuffered: what the start-up printed goes
  // out first.
  fflush(stdout);
  initDSL();
  entryClearInformationAsKeyPress();
  const int status = commands != nullptr ? executeCommand(commands) : executeScript(fileName);
  cleanupDSL();
  return status;
}

// OFF during a script run: the backup is written (by fnOff), then the run
// ends at once; a backup that could not be written fails the run.
static void endScriptRunOnOff(void) {
  printf("OFF: the script run ends.\n");
  cleanupDSL();
  fflush(stdout);
  exit(entryBackupWriteFailed() ? 1 : 0);
}

#ifdef FYREL_WINDOW
// Shutdown: the stopwatch stops, the backup is written unless a script ran,
// the main loop ends.
static void destroyCalc(GtkWidget *widget, gpointer data) {
  (void)widget;
  (void)data;
  entryStopStopwatch();
  if(!scriptingActive) {
    entrySaveBackup();
  }
  gtk_main_quit();
}

static void windowClosed(void) {
  destroyCalc(nullptr, nullptr);
}

static gboolean onConfigureEvent(GtkWidget *widget, GdkEvent *event, gpointer data) {
  (void)event;
  (void)data;
  gtk_widget_queue_draw(widget);
  return FALSE;
}

static void saveBackupOnOff(void) {
  entrySaveBackup();
}

static void leaveMainLoopOnOff(void) {
  gtk_main_quit();
}

static gboolean keyTimerTick(gpointer data) {
  (void)data;
  return entryKeyTimerTick() ? TRUE : FALSE;
}

static void drainPendingEvents(void) {
  if(!guiWindowBuilt()) {
    return;
  }
  while(gtk_events_pending()) {
    gtk_main_iteration();
  }
}

// The window, built before the calculator exists, and its key captions.
// Only the interactive calculator needs a display: a batch or script run
// without one goes on without a window.
static void buildWindow(int *argc, char ***argv, bool displayNeeded) {
  // The toolkit takes the locale from the environment; numbers are read
  // and written with a point whatever it says.
  if(displayNeeded) {
    gtk_init(argc, argv);
  }
  else {
    gtk_init_check(argc, argv);
  }
  setlocale(LC_NUMERIC, "C");
  entrySetResourceResolver(resourceFilePath);
  guiWindowClosed = windowClosed;
  setupUI();
  if(frmCalc != nullptr) {
    g_signal_connect(frmCalc, "configure-event", G_CALLBACK(onConfigureEvent), nullptr);
  }
  // The key captions: the alpha view first, then the normal view.
  calcModeAimGui();
  drainPendingEvents();
  calcModeNormalGui();
  drainPendingEvents();
}

// The signals that end the interactive calculator as closing its window
// does, with the backup: Ctrl+C in its terminal (SIGINT), the end of the
// desktop session (SIGTERM) and the terminal closed (SIGHUP). A signal that
// the program was started with ignored (nohup) stays ignored. The handler
// only notes the signal; the main loop writes the backup and ends. Script
// runs keep the default actions and end at once, without a backup.
static const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};
// The signal that asked the calculator to end; 0 while none did.
static volatile sig_atomic_t endingSignal = 0;

// The handler. The signal it notes gets its default action back
// (SA_RESETHAND): the same signal again ends at once a calculator that does
// not come back to its main loop (Ctrl+C twice). Another of the three only
// notes itself too, for the desktop sends SIGHUP right after SIGTERM.
static void noteEndingSignal(int signalNumber) {
  endingSignal = signalNumber;
}

static void catchEndingSignals(void) {
  for(const int signalNumber : endingSignals) {
    struct sigaction previous;
    if(sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction action = {};
    action.sa_handler = noteEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(signalNumber, &action, nullptr);
  }
}

// The main loop's look at the noted signal, every 50 ms. Inside a long
// computation, which lets the window breathe from within a key (a nested
// dispatch), or a file dialog, the calculator is in the middle of
// something: the backup waits until the main loop has it back.
static gboolean endOnNotedSignal(gpointer data) {
  (void)data;
  const int signalNumber = endingSignal;
  if(signalNumber == 0 || gtk_main_level() != 1 || g_main_depth() != 1) {
    return TRUE;
  }
  printf("%s: the backup is written and the calculator ends.\n", strsignal(signalNumber));
  fflush(stdout);
  destroyCalc(nullptr, nullptr);
  return FALSE;
}

static int runInteractiveCalculator(void) {
  catchEndingSignals();
  entryDrawStartScreen();
  guiAddLcdTimeout();
  entryStartKeyTimers();
  guiAddKeyTimerTimeout(keyTimerTick);
  entrySetOffHandlers(saveBackupOnOff, leaveMainLoopOnOff);
  halGtkAnswerFileDialogs();
  entryRunAutoStartProgram();
  // Looked at only once the main loop runs: a program started by itself
  // above runs before it.
  g_timeout_add(50, endOnNotedSignal, nullptr);
  gtk_main();
  return entryBackupWriteFailed() ? 1 : 0;
}
#endif

int main(int argc, char **argv) {
  setlocale(LC_NUMERIC, "C");
  const char *programPath = (argc > 0 && argv[0] != nullptr) ? argv[0] : "";
  const char *slash = strrchr(programPath, '/');
  const char *baseName = slash == nullptr ? programPath : slash + 1;

  // A file-size limit (ulimit -f) must not end the program in the middle of
  // a write: ignored, it makes the write fail, which the file layer reports
  // and cleans up after.
  signal(SIGXFSZ, SIG_IGN);

  // Counting allocation for long integers, before any long integer exists.
  entryInstallMemoryAccounting();
  entryStartInteractionLayer();

  const int parsed = parseCommandLine(argc, argv, strcmp(baseName, "ulmet") == 0 ? "ulmet" : "fyrel");
  if(parsed >= 0) {
    return parsed;
  }
  entrySetTestLoads(testProgramsSwitch, testDataSwitch);
  if(strcmp(baseName, "ulmet") == 0) {
    headlessMode = true;
  }

  if(!entryItemTableIsWhole()) {
    return 1;
  }

  entrySetStartLayout(calcModelNew);

  const bool scriptRun = scriptCommand != nullptr || headlessMode || scriptFile != nullptr;
  entrySetHeadlessRun(scriptRun && !writeExportAll && !mockup && dumpMenus == 0);
#ifdef FYREL_WINDOW
  buildWindow(&argc, &argv, !scriptRun && !writeExportAll && !mockup && dumpMenus == 0);
#endif

  // The calculator as at the start: the backup file's reader resets and
  // then restores every saved value; then the layout and the settings
  // profile of the command line.
  entryRemoveStaleTemporaryFiles();
  entryRestoreBackup();
  resetKeys = entryApplyCommandLineLayout(calcModelNew, resetKeys);
  entryApplySettingsProfile(config);

  if(writeExportAll) {
    // Batch mode: every program (the test programs, with --writeexportall)
    // to its own files. Any write that fails makes the run fail.
    return entryExportAllPrograms();
  }
  if(mockup) {
    return entryMockup();
  }
  if(dumpMenus != 0) {
    return entryMenuDump(dumpMenus, dumpMenusAll, menuDumpPath);
  }
  if(scriptRun) {
    entrySetOffHandlers(entrySaveBackup, endScriptRunOnOff);
  }
  if(scriptCommand != nullptr) {
    return runScriptEngine(scriptCommand, nullptr);
  }
  if(headlessMode || scriptFile != nullptr) {
    return runScriptEngine(nullptr, scriptFile == nullptr ? "-" : scriptFile);
  }
#ifdef FYREL_WINDOW
  return runInteractiveCalculator();
#else
  printf("The calculator core is ready; its window is not built yet.\n");
  return 0;
#endif
}
