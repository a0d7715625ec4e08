// The menus made from the calculator's data: the typed variable lists, the
// order of sorted lists, the program labels with their duplicates, the
// variables of the equation or program being solved, and the bounds of
// names and labels.

#include "support/programTestFixture.h"
#include "support/equationList.h"
#include "support/registerValues.h"

#include "core/glyphNames.h"
#include "core/namedVariables.h"
#include "core/sort.h"
#include "menus/dynamicMenus.h"
#include "menus/softmenus.h"
#include "solver/equation.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace registerValues;

class DynamicMenus : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    forgetEquations();
    initSoftmenuStack();
    currentMvarLabel = INVALID_VARIABLE;
  }

  void TearDown() override {
    initSoftmenuStack();
    currentMvarLabel = INVALID_VARIABLE;
    currentSolverStatus = 0;
  }

  // A new named variable; the caller gives it its value.
  static calcRegister_t variable(const char *name) {
    allocateNamedVariable(name, dtReal34, REAL34_SIZE_IN_BLOCKS);
    const calcRegister_t regist = findNamedVariable(name);
    EXPECT_NE(regist, INVALID_VARIABLE) << name;
    return regist;
  }

  // The labels of menu id, built afresh with the menu on top; the menus
  // given in below (bottom first) are opened under it.
  static std::vector<std::string> labelsOf(int16_t id, std::initializer_list<int16_t> below = {}) {
    initSoftmenuStack();
    for(int16_t under : below) {
      pushSoftmenu(findSoftmenuRow(under));
    }
    const int16_t row = findSoftmenuRow(id);
    EXPECT_GE(row, 0);
    EXPECT_LT(row, NUMBER_OF_DYNAMIC_SOFTMENUS);
    pushSoftmenu(row);
    initVariableSoftmenu(row);
    std::vector<std::string> labels;
    for(int16_t n = 0; n < dynamicSoftmenu[row].numItems; n++) {
      labels.push_back(dynmenuGetLabel(n));
    }
    return labels;
  }

  static std::set<std::string> asSet(const std::vector<std::string> &labels) {
    return std::set<std::string>(labels.begin(), labels.end());
  }

  // Each label sorts after, or equal to, the one before it.
  static void expectSorted(const std::vector<std::string> &labels) {
    for(size_t i = 1; i < labels.size(); i++) {
      EXPECT_LE(compareString(labels[i - 1].c_str(), labels[i].c_str(), CMP_EXTENSIVE), 0) << labels[i - 1] << " before " << labels[i];
    }
  }
};

const std::set<std::string> reservedReals = {"ACC", "\xa1\x91Lim", "\xa1\x93Lim", "FV", "I%/a", "NPPER", "PPER/a", "PMT", "PV",
                                             "\xa1\x91X", "\xa1\x93X", "CPER/a", "\xa1\x91" "EST", "\xa1\x93" "EST", "\xa1\x91Y", "\xa1\x93Y"};

std::set<std::string> unite(std::set<std::string> a, const std::set<std::string> &b) {
  a.insert(b.begin(), b.end());
  return a;
}

}  // namespace

// Each type of value lands in its own lists and in VAR and ALL; the reserved
// variables sit in the list of their type (16 reals, GRAMOD a long integer).
TEST_F(DynamicMenus, EachTypeInItsTypedLists) {
  setLongInteger(variable("LI"), "7");
  setReal(variable("RE"), "1.5");
  setReal(variable("DEG"), "30", amDegree);
  setComplex(variable("CX"), "1", "2");
  setString(variable("ST"), "text");
  setSeconds(variable("TI"), dtTime, "3600");
  setSeconds(variable("DA"), dtDate, "86400");
  setMatrix(variable("RM"), 1, 1, {"1"}, false);
  setMatrix(variable("CM"), 1, 1, {"1", "2"}, true);
  setShortInteger(variable("SI"), 5, 16);
  reallocateRegister(variable("CF"), dtConfig, CONFIG_SIZE_IN_BLOCKS, amNone);
  ASSERT_EQ(lastErrorCode, ERROR_NONE);

  const std::set<std::string> all = unite({"LI", "RE", "DEG", "CX", "ST", "TI", "DA", "RM", "CM", "SI", "CF", "GRAMOD"}, reservedReals);
  const struct {
    int16_t               menu;
    std::set<std::string> expected;
  } cases[] = {
    {-MNU_LINTS, {"LI", "GRAMOD"}},
    {-MNU_REALS, unite({"RE"}, reservedReals)},
    {-MNU_ANGLES, {"DEG"}},
    {-MNU_CPXS, {"CX"}},
    {-MNU_STRINGS, {"ST"}},
    {-MNU_TIMES, {"TI"}},
    {-MNU_DATES, {"DA"}},
    {-MNU_MATRS, {"RM", "CM"}},
    {-MNU_SINTS, {"SI"}},
    {-MNU_CONFIGS, {"CF"}},
    {-MNU_NUMBRS, unite({"LI", "RE", "DEG", "CX", "GRAMOD"}, reservedReals)},
    {-MNU_VAR, all},
    {-MNU_ALLVARS, all},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE("menu " + std::to_string(c.menu));
    const std::vector<std::string> labels = labelsOf(c.menu);
    EXPECT_EQ(labels.size(), c.expected.size()) << "a name listed twice or missing";
    EXPECT_EQ(asSet(labels), c.expected);
    expectSorted(labels);
  }
}

// With no variable of a type its list has no labels at all.
TEST_F(DynamicMenus, AnEmptyTypeGivesNoLabels) {
  for(int16_t id : {-MNU_ANGLES, -MNU_STRINGS, -MNU_CONFIGS, -MNU_MATRS}) {
    EXPECT_TRUE(labelsOf(id).empty()) << id;
    EXPECT_EQ(dynamicSoftmenu[findSoftmenuRow(id)].menuContent, nullptr);
  }
}

// Reached through DELITM, VARS lists neither the system variables nor the
// reserved ones; reached otherwise it lists both.
TEST_F(DynamicMenus, DelitmHidesWhatCannotBeDeleted) {
  for(const char *name : {"STATS", "HISTO", "Mat_A", "Mat_B", "Mat_X", "MINE"}) {
    setReal(variable(name), "1");
  }
  const std::set<std::string> system = {"STATS", "HISTO", "Mat_A", "Mat_B", "Mat_X"};
  EXPECT_EQ(asSet(labelsOf(-MNU_ALLVARS, {-ITM_DELITM, -MNU_VARS})), std::set<std::string>{"MINE"});
  EXPECT_EQ(asSet(labelsOf(-MNU_ALLVARS, {-MNU_CATALOG, -MNU_VARS})), unite(unite(system, {"MINE", "GRAMOD"}), reservedReals));
}

// The menu list holds the catalog menus; through DELITM it holds only user
// menus, of which there are none.
TEST_F(DynamicMenus, MenusListTheCatalogMenus) {
  const std::vector<std::string> labels = labelsOf(-MNU_MENUS);
  int expected = 0;
  for(int16_t item = 0; item < LAST_ITEM; item++) {
    expected += (indexOfItems[item].status & CAT_STATUS) == CAT_MENU && indexOfItems[item].itemCatalogName[0] != 0;
  }
  EXPECT_GT(expected, 20);
  EXPECT_EQ((int)labels.size(), expected);
  EXPECT_EQ(asSet(labels).count("MODE"), 1u);
  expectSorted(labels);
  EXPECT_TRUE(labelsOf(-MNU_MENUS, {-ITM_DELITM}).empty());
}

// Case, digits and two-byte glyphs sort as the collation of names does,
// however the names were stored.
TEST_F(DynamicMenus, OrderFollowsTheCollationOfNames) {
  const char *names[] = {"b", "B", "a", "A", "A10", "A2", "A1", "Z", STD_alpha, STD_ALPHA, STD_beta, STD_A_DIARESIS "x", STD_a_DIARESIS, "a" STD_alpha, "x9", "x10", "x_1"};
  for(const char *name : names) {
    setReal(variable(name), "0");
  }
  const std::vector<std::string> labels = labelsOf(-MNU_VAR);
  expectSorted(labels);
  // the independent sort: compareString itself
  std::vector<std::string> expected(std::begin(names), std::end(names));
  for(const std::string &reserved : reservedReals) {
    expected.push_back(reserved);
  }
  expected.push_back("GRAMOD");
  std::stable_sort(expected.begin(), expected.end(), [](const std::string &a, const std::string &b) { return compareString(a.c_str(), b.c_str(), CMP_EXTENSIVE) < 0; });
  EXPECT_EQ(labels, expected);
  // sortMenu is the same comparison
  EXPECT_LT(sortMenu("A1", "A2"), 0);
  EXPECT_EQ(sortMenu("A1", "A1"), 0);
  EXPECT_GT(sortMenu("b", "A10"), 0);
}

// Many variables: every one is listed, none lost to a fixed number of slots.
TEST_F(DynamicMenus, FourHundredVariablesAllListed) {
  for(int i = 0; i < 400; i++) {
    char name[8];
    snprintf(name, sizeof(name), "V%03d", i);
    allocateNamedVariable(name, dtReal34, REAL34_SIZE_IN_BLOCKS);
    ASSERT_EQ(lastErrorCode, ERROR_NONE) << name;
  }
  const std::vector<std::string> labels = labelsOf(-MNU_REALS);
  ASSERT_EQ(labels.size(), 400u + reservedReals.size());
  std::vector<std::string> mine;
  for(const std::string &label : labels) {
    if(label.size() == 4 && label[0] == 'V') {
      mine.push_back(label);
    }
  }
  ASSERT_EQ(mine.size(), 400u);
  for(int i = 0; i < 400; i++) {
    char name[8];
    snprintf(name, sizeof(name), "V%03d", i);
    EXPECT_EQ(mine[(size_t)i], name);
  }
}

// Two programs with label AB list it twice; the second carries dupNum 1. A
// name of 15 bytes is kept whole and does not run into the next one.
TEST_F(DynamicMenus, ProgramLabelsWithDuplicatesAndLongNames) {
  loadProgramMemory(steps({label("AB"), END_STEP, label("ABCDEFGHIJKLMNO"), label("AB"), END_STEP, label("AA"), END_STEP}));
  const std::vector<std::string> labels = labelsOf(-MNU_PROGS);
  EXPECT_EQ(labels, (std::vector<std::string>{"AA", "AB", "AB", "ABCDEFGHIJKLMNO"}));
  const struct {
    int16_t     n;
    const char *label;
    int16_t     dupNum;
  } cases[] = {{0, "AA", 0}, {1, "AB", 0}, {2, "AB", 1}, {3, "ABCDEFGHIJKLMNO", 0}, {4, "", 0}, {-1, "", 0}};
  for(const auto &c : cases) {
    int16_t dup = 77;
    EXPECT_STREQ(dynmenuGetLabelWithDup(c.n, &dup), c.label) << c.n;
    EXPECT_EQ(dup, c.dupNum) << c.n;
  }
  // the second AB names the label of program 2
  int16_t dup = 0;
  const char *name = dynmenuGetLabelWithDup(2, &dup);
  const calcRegister_t found = findNamedLabelWithDuplicate(name, dup);
  ASSERT_NE(found, INVALID_VARIABLE);
  EXPECT_EQ(labelList[found - FIRST_LABEL].program, 2);
}

// Under a menu that is no dynamic one there is no label to read.
TEST_F(DynamicMenus, NoLabelUnderAStaticMenu) {
  loadProgramMemory(steps({label("AB"), END_STEP}));
  labelsOf(-MNU_PROGS);
  softmenuStackTop = -MNU_MODE;
  int16_t dup = 5;
  EXPECT_STREQ(dynmenuGetLabelWithDup(0, &dup), "");
  EXPECT_EQ(dup, 0);
}

// An equation's variables in the order the equation names them, with the
// two tool keys of the solver mode on F5 and F6: fewer variables leave the
// keys between empty, more go on to the next row.
TEST_F(DynamicMenus, EquationVariablesAroundTheToolKeys) {
  const std::string tool = indexOfItems[MNU_Solver_TOOL].itemSoftmenuName, calc = indexOfItems[ITM_CALC].itemSoftmenuName;
  const struct {
    const char              *equation;
    std::vector<std::string> labels;
  } cases[] = {
    {"a+b", {"a", "b", "", "", tool, calc}},
    {"b+a+c+d+e+f+g", {"b", "a", "c", "d", tool, calc, "e", "f", "g"}},
  };
  for(const auto &c : cases) {
    SCOPED_TRACE(c.equation);
    forgetEquations();
    newEquation();
    setEquation(currentFormula, c.equation);
    currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE | SOLVER_STATUS_EQUATION_SOLVER;
    lastErrorCode = ERROR_NONE;
    EXPECT_EQ(labelsOf(-MNU_MVAR), c.labels);
    EXPECT_EQ(lastErrorCode, ERROR_NONE);
  }
}

// A parse error while the list is built raises nothing.
TEST_F(DynamicMenus, EquationErrorsAreNotRaised) {
  newEquation();
  setEquation(currentFormula, "a+(b");
  currentSolverStatus = SOLVER_STATUS_USES_FORMULA | SOLVER_STATUS_INTERACTIVE;
  lastErrorCode = ERROR_NONE;
  labelsOf(-MNU_MVAR);
  EXPECT_EQ(lastErrorCode, ERROR_NONE);
}

// A program's MVAR steps after its label give its variables, which then
// exist; the first other step ends the list.
TEST_F(DynamicMenus, ProgramMvarStepsMakeTheVariables) {
  const bytes_t mvar = op2(ITM_MVAR);
  loadProgramMemory(steps({label("P"), mvar, named(STRING_LABEL_VARIABLE, "u"), mvar, named(STRING_LABEL_VARIABLE, "v"), mvar,
                           named(STRING_LABEL_VARIABLE, "w"), {ITM_ADD}, mvar, named(STRING_LABEL_VARIABLE, "z"), END_STEP}));
  for(const bool viaSolverProgram : {false, true}) {
    SCOPED_TRACE(viaSolverProgram ? "solver program" : "variable menu of the label");
    const calcRegister_t label = findNamedLabel("P");
    ASSERT_NE(label, INVALID_VARIABLE);
    currentSolverStatus = 0;
    currentMvarLabel = viaSolverProgram ? (calcRegister_t)INVALID_VARIABLE : label;
    currentSolverProgram = (uint16_t)(label - FIRST_LABEL);
    EXPECT_EQ(labelsOf(-MNU_MVAR), (std::vector<std::string>{"u", "v", "w"}));
    for(const char *name : {"u", "v", "w"}) {
      EXPECT_NE(findNamedVariable(name), INVALID_VARIABLE) << name;
    }
    EXPECT_EQ(findNamedVariable("z"), INVALID_VARIABLE);
  }
}

// Copies of names stop at the byte bound without splitting a glyph.
TEST(DynamicMenuNames, CopiesStopOnAGlyphBoundary) {
  const struct {
    const char *source;
    int         sourceLength;
    int         maxBytes;
    const char *copy;
  } cases[] = {
    {"ABCDEFGHIJKLMNOP", 16, 15, "ABCDEFGHIJKLMNO"},
    {"ABCDEFGHIJKLMN" STD_alpha, 16, 15, "ABCDEFGHIJKLMN"},  // the glyph would end at byte 16
    {"ABCDEFGHIJKLM" STD_alpha, 15, 15, "ABCDEFGHIJKLM" STD_alpha},
    {"AB" STD_alpha, 3, 15, "AB"},  // a counted name that ends inside a glyph
    {"ABC", 2, 15, "AB"},
    {"", 0, 15, ""},
  };
  for(const auto &c : cases) {
    char copy[16];
    memset(copy, 'x', sizeof(copy));
    const int length = copyNameOnGlyphBoundary(copy, c.source, c.sourceLength, c.maxBytes);
    EXPECT_STREQ(copy, c.copy) << c.source;
    EXPECT_EQ(length, (int)strlen(c.copy));
  }
}

// A list is made again from the data at every build: a new variable shows,
// and labels put into the row by someone else give way to the data's.
TEST_F(DynamicMenus, EachBuildFollowsTheData) {
  setReal(variable("B1"), "0");
  setReal(variable("A1"), "0");
  const std::vector<std::string> first = labelsOf(-MNU_ANGLES);
  EXPECT_TRUE(first.empty());
  std::vector<std::string> before = labelsOf(-MNU_REALS);
  EXPECT_EQ(labelsOf(-MNU_REALS), before) << "the same data, the same list";
  setReal(variable("C1"), "0");
  std::vector<std::string> after = labelsOf(-MNU_REALS);
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(asSet(after).count("C1"), 1u);

  // the row's labels replaced by others of the same count
  const int16_t row = findSoftmenuRow(-MNU_REALS);
  const int16_t count = dynamicSoftmenu[row].numItems;
  std::string replaced;
  for(int16_t i = 0; i < count; i++) {
    replaced += std::string("Z") + std::to_string(i) + '\0';
  }
  free(dynamicSoftmenu[row].menuContent);
  dynamicSoftmenu[row].menuContent = (uint8_t *)malloc(replaced.size() + 1);
  memcpy(dynamicSoftmenu[row].menuContent, replaced.c_str(), replaced.size() + 1);
  initVariableSoftmenu(row);
  EXPECT_EQ(dynmenuGetLabel(0), after[0]);
  EXPECT_EQ(labelsOf(-MNU_REALS), after);
}

// Names changed in place since the last build (as a store under a new
// name does) move to their sorted places: one, a few, and more than the
// few that the last order serves again for.
TEST_F(DynamicMenus, ChangedNamesMoveToTheirPlaces) {
  for(int i = 0; i < 60; i++) {
    char name[8];
    snprintf(name, sizeof(name), "%c%02d", 'A' + (i * 7) % 26, (i * 37) % 100);
    setReal(variable(name), "0");
  }
  const struct {
    std::vector<int> renamed;  // positions in the variable list
    char             first;    // their new first letter
  } cases[] = {
    {{0}, 'z'},
    {{5}, '0'},
    {{3, 17, 40}, 'm'},
    {{1, 2, 4, 8, 16, 32, 33, 34}, 'Q'},
    {{6, 7, 9, 10, 11, 12, 13, 14, 15}, 'b'},
  };
  std::vector<std::string> labels = labelsOf(-MNU_REALS);
  for(const auto &c : cases) {
    std::vector<std::string> expected = labels;
    for(int position : c.renamed) {
      char *counted = allNamedVariables[position].variableName;
      const std::string old(counted + 1, (uint8_t)counted[0]);
      counted[1] = c.first;
      const std::string now(counted + 1, (uint8_t)counted[0]);
      *std::find(expected.begin(), expected.end(), old) = now;
    }
    std::stable_sort(expected.begin(), expected.end(), [](const std::string &a, const std::string &b) { return compareString(a.c_str(), b.c_str(), CMP_EXTENSIVE) < 0; });
    labels = labelsOf(-MNU_REALS);
    EXPECT_EQ(labels, expected) << c.renamed.size() << " renamed to " << c.first;
  }
}
