// Conformance of the real34 operations with the decimal128 test cases of the
// General Decimal Arithmetic test suite (the dq*.decTest files).
//
// Each file is read at test time from DECTEST_DIR. Directives are carried
// forward from line to line; a case runs when they describe decimal128
// (precision 34, exponents -6143..6144, clamping, extended values). Every
// real34 operation takes the rounding mode from its context, so cases under
// any rounding directive run. Operands are read with stringToReal34, the
// result is written with real34ToString (real34ToEngString for toEng) and
// compared as text, together with the raised conditions. The conversions
// toSci, toEng and apply run through stringToReal34 and back.
//
// Cases that use the '#' hexadecimal form are skipped and counted: those
// encodings are densely packed decimal, while a real34 holds each group of
// three digits as a binary number (the pack/unpack tests use encodings of
// our own). Operations the layer does not provide are skipped and counted.
#include "core/decimalLayer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#if !defined(DECTEST_DIR)
  #error "DECTEST_DIR must name the folder of the decTest files"
#endif

namespace {
  // Deliberate deviations, by case id, with the reason and the conditions
  // that may differ; the result text must still match. A listed case that
  // passes fails the test, so the list cannot go stale.
  struct deviation_t {
    // Compared with the id exactly as the file writes it: findDeviation folds no case, so an entry
    // has to be spelled as in the file, here in lower case.
    const char *id;
    // A mask of DEC_ flags. In the check at the end of runFile a flag in this mask may be missing
    // or extra; a difference in any other flag still fails the case.
    uint32_t    conditionsThatDiffer;
    // Printed next to the id when the deviation is used; it takes no part in the comparison.
    const char *reason;
  };

  // The files write these operands as exact numbers (1E+6144, 0E+6144); a
  // real34 stores them clamped (1000...000E+6111, 0E+6111), raising Clamped
  // when the operand is read, so the operation that follows has nothing to
  // clamp. The value of the result is the same.
  #define CLAMPED_OPERAND "operand beyond exponent 6111 is clamped when stored, not by the operation"
  // Each entry excuses DEC_Clamped and nothing else, so a listed case that also differs in
  // Rounded, or in its text, is still reported.
  const deviation_t DEVIATIONS[] = {
    {"dqdiv274",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqdiv275",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqdiv276",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqdiv277",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqfma0302", DEC_Clamped, CLAMPED_OPERAND},
    {"dqfma0303", DEC_Clamped, CLAMPED_OPERAND},
    {"dqfma2505", DEC_Clamped, CLAMPED_OPERAND},
    {"dqfma2770", DEC_Clamped, CLAMPED_OPERAND},
    {"dqfma2771", DEC_Clamped, CLAMPED_OPERAND},
    {"dqfma2772", DEC_Clamped, CLAMPED_OPERAND},
    {"dqfma2773", DEC_Clamped, CLAMPED_OPERAND},
    {"dqrem422",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrem423",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrem424",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrem425",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrem426",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrem427",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrem428",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrem429",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrem430",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrmn422",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrmn423",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrmn424",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrmn425",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrmn426",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrmn427",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrmn428",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrmn429",  DEC_Clamped, CLAMPED_OPERAND},
    {"dqrmn430",  DEC_Clamped, CLAMPED_OPERAND},
  };
  #undef CLAMPED_OPERAND

  // Returns a pointer into the static table, or nullptr when the id is not listed. runFile asks
  // for passing cases too, which is how a stale entry is found.
  const deviation_t *findDeviation(const std::string &id) {
    for(const deviation_t &d : DEVIATIONS) {
      if(id == d.id) {
        return &d;
      }
    }
    return nullptr;
  }

  // ---- operations -------------------------------------------------------

  typedef void (*operation_t)(real34_t *res, const real34_t *op, realContext_t *ctx);

  // One row per operation. runFile checks the operand count against the line before it calls run,
  // so the lambdas can index the array without a check of their own.
  struct operationEntry_t {
    const char  *name;      // as in the files, lower case
    // At most 3, because runFile reads the operands into an array of three.
    int          operands;
    // A lambda without captures converts to this plain function pointer. Where the real34 call
    // takes no context the parameter stays unnamed, and the status compared afterwards is the 0
    // that runFile set.
    operation_t  run;
  };

  // tosci, toeng and apply are absent because runFile handles them itself before it looks here. A
  // name found in neither place is counted as not provided and is not a failure.
  const operationEntry_t OPERATIONS[] = {
    {"abs",           1, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Abs(r, &o[0], c); }},
    {"add",           2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Add(r, &o[0], &o[1], c); }},
    {"compare",       2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Compare(r, &o[0], &o[1], c); }},
    {"comparetotal",  2, [](real34_t *r, const real34_t *o, realContext_t *)  { real34CompareTotal(r, &o[0], &o[1]); }},
    {"copy",          1, [](real34_t *r, const real34_t *o, realContext_t *)  { real34Copy(r, &o[0]); }},
    {"copyabs",       1, [](real34_t *r, const real34_t *o, realContext_t *)  { real34CopyAbs(r, &o[0]); }},
    {"copynegate",    1, [](real34_t *r, const real34_t *o, realContext_t *)  { real34CopyNegate(r, &o[0]); }},
    {"copysign",      2, [](real34_t *r, const real34_t *o, realContext_t *)  { real34CopySign(r, &o[0], &o[1]); }},
    {"divide",        2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Divide(r, &o[0], &o[1], c); }},
    {"divideint",     2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34DivideInteger(r, &o[0], &o[1], c); }},
    {"fma",           3, [](real34_t *r, const real34_t *o, realContext_t *c) { real34FMA(r, &o[0], &o[1], &o[2], c); }},
    {"logb",          1, [](real34_t *r, const real34_t *o, realContext_t *c) { real34LogB(r, &o[0], c); }},
    {"max",           2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Max(r, &o[0], &o[1], c); }},
    {"maxmag",        2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34MaxMag(r, &o[0], &o[1], c); }},
    {"min",           2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Min(r, &o[0], &o[1], c); }},
    {"minmag",        2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34MinMag(r, &o[0], &o[1], c); }},
    {"minus",         1, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Minus(r, &o[0], c); }},
    {"multiply",      2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Multiply(r, &o[0], &o[1], c); }},
    {"nextminus",     1, [](real34_t *r, const real34_t *o, realContext_t *c) { real34NextMinus(r, &o[0], c); }},
    {"nextplus",      1, [](real34_t *r, const real34_t *o, realContext_t *c) { real34NextPlus(r, &o[0], c); }},
    {"nexttoward",    2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34NextToward(r, &o[0], &o[1], c); }},
    {"plus",          1, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Plus(r, &o[0], c); }},
    {"quantize",      2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Quantize(r, &o[0], &o[1], c); }},
    {"reduce",        1, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Reduce(r, &o[0], c); }},
    {"remainder",     2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Remainder(r, &o[0], &o[1], c); }},
    {"remaindernear", 2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34RemainderNear(r, &o[0], &o[1], c); }},
    {"scaleb",        2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34ScaleB(r, &o[0], &o[1], c); }},
    {"subtract",      2, [](real34_t *r, const real34_t *o, realContext_t *c) { real34Subtract(r, &o[0], &o[1], c); }},
    {"tointegralx",   1, [](real34_t *r, const real34_t *o, realContext_t *c) { real34ToIntegralExact(r, &o[0], c); }},
  };

  // Expects a lower-case name, as runFile passes it; nullptr means that the operation is not in
  // the table.
  const operationEntry_t *findOperation(const std::string &name) {
    for(const operationEntry_t &op : OPERATIONS) {
      if(name == op.name) {
        return &op;
      }
    }
    return nullptr;
  }

  // ---- conditions -------------------------------------------------------

  struct condition_t {
    // Used in both directions: runFile turns names into flags when it reads a case, and
    // conditionsToText turns flags into names for a message.
    const char *name;  // lower case
    uint32_t    flag;
  };
  const condition_t CONDITIONS[] = {
    {"clamped",              DEC_Clamped},
    {"conversion_syntax",    DEC_Conversion_syntax},
    {"division_by_zero",     DEC_Division_by_zero},
    {"division_impossible",  DEC_Division_impossible},
    {"division_undefined",   DEC_Division_undefined},
    {"inexact",              DEC_Inexact},
    {"insufficient_storage", DEC_Insufficient_storage},
    {"invalid_context",      DEC_Invalid_context},
    {"invalid_operation",    DEC_Invalid_operation},
    {"overflow",             DEC_Overflow},
    {"rounded",              DEC_Rounded},
    {"subnormal",            DEC_Subnormal},
    {"underflow",            DEC_Underflow},
  };

  // Lists the names in table order, so DEC_Rounded | DEC_Inexact gives "inexact rounded" and 0
  // gives "(none)". A bit without a table entry is not shown, although the comparison in runFile
  // covers the whole status word.
  std::string conditionsToText(uint32_t status) {
    std::string text;
    for(const condition_t &c : CONDITIONS) {
      if(status & c.flag) {
        text += text.empty() ? "" : " ";
        text += c.name;
      }
    }
    return text.empty() ? "(none)" : text;
  }

  struct roundingName_t {
    const char     *name;
    enum rounding   mode;
  };
  // The names that may follow "rounding:", in lower case because applyDirective folds the value
  // before it searches here.
  const roundingName_t ROUNDINGS[] = {
    {"ceiling",   DEC_ROUND_CEILING},
    {"up",        DEC_ROUND_UP},
    {"half_up",   DEC_ROUND_HALF_UP},
    {"half_even", DEC_ROUND_HALF_EVEN},
    {"half_down", DEC_ROUND_HALF_DOWN},
    {"down",      DEC_ROUND_DOWN},
    {"floor",     DEC_ROUND_FLOOR},
    {"05up",      DEC_ROUND_05UP},
  };

  // ---- lines ------------------------------------------------------------

  std::string lower(std::string s) {
    for(char &c : s) {
      // tolower is defined for values of unsigned char and EOF; a plain char above 127 may be
      // negative, hence the cast.
      c = (char)tolower((unsigned char)c);
    }
    return s;
  }

  // The quoted flag matters later: a quoted '->' is an operand and not the separator, a quoted
  // text starting with '#' is not an encoding, and a quoted first token is never a directive.
  struct token_t {
    std::string text;
    bool        quoted;
  };

  // Splits a line into tokens: quotes ' or " enclose a token, a doubled quote
  // inside stands for one; "--" outside quotes starts a comment.
  bool tokenise(const std::string &line, std::vector<token_t> &tokens) {
    // The caller reuses one vector for the whole file, so the tokens of the line before must go
    // first.
    tokens.clear();
    size_t i = 0;
    while(i < line.size()) {
      // isspace also matches a carriage return, so one left at the end of a line does not become
      // part of the last token.
      if(isspace((unsigned char)line[i])) {
        i++;
        continue;
      }
      // Tested at the start of a token only: in a bare 1--2 the dashes stay part of the text. With
      // a single character left, compare sees a shorter string and reports a difference.
      if(line.compare(i, 2, "--") == 0) {
        break;
      }
      token_t t{"", false};
      // A quote opens a quoted token only as its first character; inside a bare token it is
      // ordinary text.
      if(line[i] == '\'' || line[i] == '"') {
        const char quote = line[i++];
        t.quoted = true;
        for(;;) {
          if(i >= line.size()) {
            return false;  // unterminated
          }
          if(line[i] == quote) {
            // A doubled quote adds one quote and the token goes on, so 'it''s' reads as it's.
            if(i + 1 < line.size() && line[i + 1] == quote) {
              t.text += quote;
              i += 2;
              continue;
            }
            // The token ends right at the closing quote, with no space needed: 'a'b gives the
            // quoted a and then the bare b. Two quotes followed by a space give an empty quoted
            // token.
            i++;
            break;
          }
          t.text += line[i++];
        }
      }
      else {
        while(i < line.size() && !isspace((unsigned char)line[i])) {
          t.text += line[i++];
        }
      }
      tokens.push_back(t);
    }
    return true;
  }

  struct directives_t {
    // These starting values cannot match decimal128, so cases are skipped until the file has set
    // precision, both exponent limits and clamp. Extended and rounding start at usable values and
    // need no directive.
    long          precision   = -1;
    long          maxExponent = -1;
    long          minExponent = 1;
    long          clamp       = 0;
    long          extended    = 1;
    enum rounding rounding    = DEC_ROUND_HALF_EVEN;

    // Rounding is left out on purpose of the comparison, since runFile passes it on to the
    // operation's context and any mode can run.
    bool isDecimal128() const {
      return precision == REAL34_DIGITS && maxExponent == REAL34_EMAX && minExponent == REAL34_EMIN
          && clamp == 1 && extended == 1;
    }
  };

  // cases is the sum of ran, the three skip counts and the cases rejected before they ran (unknown
  // condition or wrong operand count), which appear in failures only.
  struct tally_t {
    int cases           = 0;  // test lines seen
    int ran             = 0;
    int passed          = 0;
    int deviations      = 0;  // mismatches listed in DEVIATIONS
    int skippedHex      = 0;  // '#' operands or results
    int skippedOther    = 0;  // directives not those of decimal128
    int skippedNotOurs  = 0;  // operations the layer does not provide
  };

  // The key must already be in lower case; the value is folded here. On an unknown key or rounding
  // name it returns false with the reason in problem and leaves d as it was.
  bool applyDirective(const std::string &key, const std::string &value, directives_t &d, std::string &problem) {
    const std::string v = lower(value);
    if(key == "precision")        d.precision   = strtol(v.c_str(), nullptr, 10);
    else if(key == "maxexponent") d.maxExponent = strtol(v.c_str(), nullptr, 10);
    else if(key == "minexponent") d.minExponent = strtol(v.c_str(), nullptr, 10);
    else if(key == "clamp")       d.clamp       = strtol(v.c_str(), nullptr, 10);
    else if(key == "extended")    d.extended    = strtol(v.c_str(), nullptr, 10);
    else if(key == "version")     {}
    else if(key == "rounding") {
      for(const roundingName_t &r : ROUNDINGS) {
        if(v == r.name) {
          d.rounding = r.mode;
          return true;
        }
      }
      problem = "unknown rounding " + value;
      return false;
    }
    else {
      problem = "unknown directive " + key;
      return false;
    }
    return true;
  }

  // Runs one file; mismatches go to failures, one line each.
  bool runFile(const std::string &path, tally_t &tally, std::vector<std::string> &failures, std::vector<std::string> &usedDeviations) {
    // The result is false only when the file cannot be opened. Whatever goes wrong within a line
    // becomes an entry in failures, and reading goes on with the next line.
    std::ifstream in(path);
    if(!in) {
      return false;
    }
    // Declared outside the loop so that a directive holds for the following cases until another
    // one replaces it.
    directives_t directives;
    std::string line;
    std::vector<token_t> tokens;
    int lineNumber = 0;
    while(std::getline(in, line)) {
      lineNumber++;
      if(!tokenise(line, tokens)) {
        failures.push_back(path + ":" + std::to_string(lineNumber) + ": unterminated quote");
        continue;
      }
      if(tokens.empty()) {
        continue;
      }
      const std::string &first = tokens[0].text;
      // A directive is a bare first token ending in a colon, such as "precision:" followed by 34.
      // A colon on its own does not qualify.
      if(!tokens[0].quoted && first.size() > 1 && first.back() == ':') {
        std::string problem;
        // Without a value applyDirective is not called and problem stays empty, which selects the
        // "directive without value" message below.
        if(tokens.size() < 2 || !applyDirective(lower(first.substr(0, first.size() - 1)), tokens[1].text, directives, problem)) {
          failures.push_back(path + ":" + std::to_string(lineNumber) + ": " + (problem.empty() ? "directive without value" : problem));
        }
        continue;
      }

      // id operation operands... -> result conditions...
      size_t arrow = 0;
      while(arrow < tokens.size() && !(tokens[arrow].text == "->" && !tokens[arrow].quoted)) {
        arrow++;
      }
      // Needs an id, an operation, the arrow and a result after it. For "id add 1 2 -> 3" the
      // arrow is token 4, the operands are tokens 2 and 3 and the result is token 5. With no arrow
      // the index equals tokens.size() and is refused here too.
      if(tokens.size() < 3 || arrow >= tokens.size() - 1 || arrow < 2) {
        failures.push_back(path + ":" + std::to_string(lineNumber) + ": cannot read the case");
        continue;
      }
      tally.cases++;
      const std::string id = tokens[0].text;
      const std::string op = lower(tokens[1].text);
      const std::string expected = tokens[arrow + 1].text;

      // Tested before the '#' form, so an encoding under other directives counts as skippedOther
      // and not as skippedHex.
      if(!directives.isDecimal128()) {
        tally.skippedOther++;
        continue;
      }
      bool hex = !tokens[arrow + 1].quoted && expected[0] == '#';
      for(size_t k = 2; k < arrow; k++) {
        hex = hex || (!tokens[k].quoted && tokens[k].text[0] == '#');
      }
      if(hex) {
        tally.skippedHex++;
        continue;
      }

      uint32_t expectedStatus = 0;
      bool conditionsKnown = true;
      // Everything after the result is a condition name; the flags are collected into one word to
      // compare with ctx.status.
      for(size_t k = arrow + 2; k < tokens.size(); k++) {
        const std::string name = lower(tokens[k].text);
        bool found = false;
        for(const condition_t &c : CONDITIONS) {
          if(name == c.name) {
            expectedStatus |= c.flag;
            found = true;
          }
        }
        conditionsKnown = conditionsKnown && found;
      }
      // An unknown name is reported instead of being ignored, because the expected status would
      // lack a flag and the comparison would mean nothing.
      if(!conditionsKnown) {
        failures.push_back(path + ":" + std::to_string(lineNumber) + ": " + id + ": unknown condition");
        continue;
      }

      // Works on a copy, so neither the rounding of this case nor the flags it raises reach the
      // global context or the next case.
      realContext_t ctx = ctxtReal34;
      ctx.round  = directives.rounding;
      ctx.status = 0;
      char text[REAL34_STRING_LENGTH];
      real34_t result;

      // For these three the reading of the text is itself the operation under test, so it gets ctx
      // directly and its conditions are the ones compared.
      if(op == "tosci" || op == "toeng" || op == "apply") {
        if(arrow != 3) {
          failures.push_back(path + ":" + std::to_string(lineNumber) + ": " + id + ": wrong operand count");
          continue;
        }
        stringToReal34(&result, tokens[2].text.c_str(), &ctx);
        if(op != "toeng") {
          real34ToString(&result, text);
        }
        else {
          real34ToEngString(&result, text);
        }
      }
      else {
        const operationEntry_t *entry = findOperation(op);
        if(entry == nullptr) {
          tally.skippedNotOurs++;
          continue;
        }
        // The operands lie between the operation name at token 1 and the arrow, hence arrow - 2 of
        // them.
        if((int)arrow - 2 != entry->operands) {
          failures.push_back(path + ":" + std::to_string(lineNumber) + ": " + id + ": wrong operand count");
          continue;
        }
        real34_t operands[3];
        for(int k = 0; k < entry->operands; k++) {
          // Each operand is read in a context of its own. Reading 1E+6144 raises Clamped, and in
          // ctx that flag would be mixed up with those of the operation.
          realContext_t parse = ctx;
          stringToReal34(&operands[k], tokens[2 + k].text.c_str(), &parse);
          // An operand that needed rounding or could not be parsed would test the operation with a
          // different number. It is reported, but the case still runs; Clamped or Subnormal from
          // reading is accepted.
          if(parse.status & (DEC_Inexact | DEC_Conversion_syntax)) {
            failures.push_back(path + ":" + std::to_string(lineNumber) + ": " + id + ": operand " + tokens[2 + k].text + " is not a decimal128 value");
          }
        }
        entry->run(&result, operands, &ctx);
        real34ToString(&result, text);
      }

      tally.ran++;
      const uint32_t status = ctx.status;
      // Text equality also compares exponent and trailing zeros, so 1.0 does not pass for 1. The
      // status has to match in full, extra flags included.
      if(expected == text && status == expectedStatus) {
        tally.passed++;
        // The case stays counted as passed; the entry in failures alone makes the test fail and
        // points at the stale listing.
        if(findDeviation(id) != nullptr) {
          failures.push_back(path + ":" + std::to_string(lineNumber) + ": " + id + ": listed as a deviation but passes");
        }
        continue;
      }
      const deviation_t *deviation = findDeviation(id);
      // The exclusive or leaves the flags that differ. With Clamped expected and no flag raised it
      // is DEC_Clamped, which the mask of the listed case removes, giving 0 and an accepted
      // deviation.
      if(deviation != nullptr && expected == text && ((status ^ expectedStatus) & ~deviation->conditionsThatDiffer) == 0) {
        tally.deviations++;
        usedDeviations.push_back(id + std::string(": ") + deviation->reason);
        continue;
      }
      failures.push_back(path + ":" + std::to_string(lineNumber) + ": " + id + " " + op + ": expected " + expected
                         + " [" + conditionsToText(expectedStatus) + "], got " + text + " [" + conditionsToText(status) + "]");
    }
    return true;
  }

  // File names without the extension. They also become test names, so they must consist of
  // letters, digits and underscores and be unique.
  const char *const FILES[] = {
    "dqAbs", "dqAdd", "dqBase", "dqCompare", "dqCompareTotal", "dqCopy", "dqCopyAbs", "dqCopyNegate",
    "dqCopySign", "dqDivide", "dqDivideInt", "dqFMA", "dqLogB", "dqMax", "dqMaxMag", "dqMin", "dqMinMag",
    "dqMinus", "dqMultiply", "dqNextMinus", "dqNextPlus", "dqNextToward", "dqPlus", "dqQuantize",
    "dqReduce", "dqRemainder", "dqRemainderNear", "dqScaleB", "dqSubtract", "dqToIntegral",
  };

  class decTestConformance : public ::testing::TestWithParam<const char *> {};

  TEST_P(decTestConformance, MatchesResultsAndConditions) {
    const std::string path = std::string(DECTEST_DIR) + "/" + GetParam() + ".decTest";
    tally_t tally;
    std::vector<std::string> failures;
    std::vector<std::string> used;
    // Stops this test when the file is missing, since the checks below would be made on empty
    // tallies.
    ASSERT_TRUE(runFile(path, tally, failures, used))
      << "cannot read " << path << " (the decimal test data come with Debian's libpython3.11-testsuite)";

    printf("[ decTest  ] %-16s %5d cases: %5d ran, %5d passed, %3d listed deviations; skipped: %3d '#' encodings, %4d other directives, %3d operations not provided\n",
           GetParam(), tally.cases, tally.ran, tally.passed, tally.deviations, tally.skippedHex, tally.skippedOther, tally.skippedNotOurs);
    for(const std::string &u : used) {
      printf("[ decTest  ]     deviation %s\n", u.c_str());
    }
    RecordProperty("ran", tally.ran);
    RecordProperty("passed", tally.passed);

    // Without this check a file whose directives never describe decimal128 would pass with nothing
    // tested, as 0 equals 0 in the check below.
    EXPECT_GT(tally.ran, 0) << "no case of " << path << " ran";
    // Broken by an unlisted mismatch. Lines that failed before the operation ran are not in these
    // counts and show up only through the loop below.
    EXPECT_EQ(tally.ran, tally.passed + tally.deviations);
    for(const std::string &f : failures) {
      ADD_FAILURE() << f;
    }
  }

  // The last argument names each test after its file; without it the tests would be numbered by
  // their position in FILES.
  INSTANTIATE_TEST_SUITE_P(Decimal128, decTestConformance, ::testing::ValuesIn(FILES),
                           [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
}
