// Names of the glyphs of the calculator's character set.
//
// A calculator string is a zero-terminated byte string. A byte below 0x80 is a
// one-byte glyph (ASCII). A byte of 0x80 or above is the first byte of a two-byte
// glyph whose code is first byte * 256 + second byte (0x8000..0xFFFF); its Unicode
// code point is that code with bit 15 cleared, so "\xa1\x92" (0xA192) is U+2192
// RIGHTWARDS ARROW and "\x80\xb0" (0x80B0) is U+00B0 DEGREE SIGN. A few blocks hold
// glyphs of our own in place of the Unicode characters of the same code points:
// the superscript digits 0xA160.., the letter sub- and superscripts 0xA482..0xA4E9,
// the narrow and classic digits and the private glyphs 0xA427..0xA435.
//
// Every STD_ macro is a complete string literal of the glyph's bytes. C hex escapes
// are greedy, so text that follows a glyph must be a literal of its own:
// write STD_RIGHT_ARROW "INT", never "\xa1\x92INT" with a hex digit after it.
//
// glyphNames lists every macro with its bytes and code, in code order; it serves
// look-ups by name or code (conversion tables, item listings) and the check that
// each name decodes to its code.

#pragma once

#include <cstdint>

// One-byte glyphs (ASCII)
#define STD_SPACE                      " "
#define STD_EXCLAMATION_MARK           "!"
// The backslash belongs to the C literal alone; the string holds the single byte 0x22.
#define STD_DOUBLE_QUOTE               "\""
#define STD_NUMBER_SIGN                "#"
// The dollar sign, 0x24, has no macro, so the codes step from 0x23 to 0x25. The ampersand, 0x26,
// is passed over in the same way before STD_QUOTE.
#define STD_PERCENT                    "%"
// The straight ASCII apostrophe. The curved quotes 0xA018 and 0xA019 and the narrow STD_NQUOTE are
// different codes, so a search for this byte does not find them.
#define STD_QUOTE                      "'"
#define STD_LEFT_PARENTHESIS           "("
#define STD_RIGHT_PARENTHESIS          ")"
// The plain byte 0x2A. The raised asterisk is a glyph of its own, STD_SUP_ASTERISK, and must be
// searched for separately.
#define STD_ASTERISK                   "*"
// One byte, 0x2B. STD_SUB_PLUS, STD_SUP_PLUS and STD_HP_PLUS are two-byte glyphs that do not
// compare equal to it.
#define STD_PLUS                       "+"
#define STD_COMMA                      ","
// The ASCII hyphen-minus serves as the minus here: the Unicode minus sign U+2212 would be 0xA212,
// and no macro has that code.
#define STD_MINUS                      "-"
// Several dots exist beside this one: STD_DOT, STD_WDOT, STD_WPERIOD and STD_HP_PERIOD are
// two-byte glyphs, so code that looks for a decimal point must know which of them the text may
// hold.
#define STD_PERIOD                     "."
// The ASCII slash. The division sign with two dots is STD_DIVIDE, 0x80F7.
#define STD_SLASH                      "/"
// The one ASCII digit with a macro. The others follow from it by adding the digit to the byte, so
// 7 is 0x30 + 7 = 0x37.
#define STD_0                          "0"
// STD_RATIO, 0xA236, is a separate glyph of much the same shape in Unicode, and STD_COLON_EQUALS
// holds a colon and an equals sign in one glyph. Neither contains this byte.
#define STD_COLON                      ":"
#define STD_SEMICOLON                  ";"
#define STD_LESS_THAN                  "<"
#define STD_EQUAL                      "="
#define STD_GREATER_THAN               ">"
#define STD_QUESTION_MARK              "?"
#define STD_LEFT_SQUARE_BRACKET        "["
// Two characters in the source but one byte, 0x5C, in the string.
#define STD_BACK_SLASH                 "\\"
#define STD_RIGHT_SQUARE_BRACKET       "]"
#define STD_CIRCUMFLEX                 "^"
#define STD_UNDERSCORE                 "_"
// Of the ASCII letters, e, i and j have macros. This is the plain letter 0x65; the Euler number
// has its own glyph, STD_EulerE.
#define STD_e                          "e"
// The plain letters i and j, 0x69 and 0x6A. The glyphs STD_op_i and STD_op_j at 0xA148 and 0xA149
// are distinct from them, so replacing one kind by the other changes the length of a string from
// one byte to two.
#define STD_i                          "i"
#define STD_j                          "j"
// The ASCII bar 0x7C. STD_BROKEN_BAR and STD_DIVIDES are separate two-byte codes.
#define STD_PIPE                       "|"
// The highest one-byte glyph with a macro, 0x7E. From byte 0x80 up, code that walks a string has
// to step by two bytes instead of one.
#define STD_TILDE                      "~"

// Latin-1 supplement
#define STD_INVERTED_EXCLAMATION_MARK  "\x80\xa1"
// Throughout this group the first byte is 0x80 and the second is the Latin-1 value: the cent sign
// is 0x80 * 256 + 0xA2 = 0x80A2, U+00A2. This is not UTF-8, where the same character is the bytes
// 0xC2 0xA2, so text cannot pass between the two forms without conversion.
#define STD_CENT                       "\x80\xa2"
// The second bytes run from 0xA1 to 0xFF without a gap. The no-break space, 0xA0 in Latin-1, has
// no macro.
#define STD_POUND                      "\x80\xa3"
// The general currency sign U+00A4, not a particular currency. The euro is not part of Latin-1 and
// stands far away at 0xA0AC, as STD_EURO.
#define STD_CURRENCY                   "\x80\xa4"
#define STD_YEN                        "\x80\xa5"
#define STD_BROKEN_BAR                 "\x80\xa6"
#define STD_SECTION                    "\x80\xa7"
// A freestanding mark that takes its own place in the text. It does not combine with the letter
// before it; letters that carry the two dots have codes of their own, such as STD_a_DIARESIS.
#define STD_DIARESIS                   "\x80\xa8"
#define STD_COPYRIGHT                  "\x80\xa9"
#define STD_FEMININE_ORDINAL           "\x80\xaa"
#define STD_LEFT_DOUBLE_ANGLE          "\x80\xab"
// The logical sign for negation. The other logical operators are in the mathematical block:
// STD_AND and STD_OR at 0xA227 and 0xA228, STD_XOR, STD_NAND and STD_NOR from 0xA2BB.
#define STD_NOT                        "\x80\xac"
// In Unicode this character is a hint for line breaking and normally stays invisible. In a
// calculator string it is a glyph code like the others and is not equal to STD_MINUS.
#define STD_SOFT_HYPHEN                "\x80\xad"
#define STD_REGISTERED                 "\x80\xae"
// The freestanding macron. Letters with a bar above have codes of their own, named _MACRON in the
// 0x81 block and _BAR in the blocks 0x82 and 0x83.
#define STD_MACRON                     "\x80\xaf"
// Three small circles are easy to confuse: this degree sign, STD_MASCULINE_ORDINAL at 0x80BA and
// the operator STD_RING at 0xA218. Code that recognises an angle unit must compare with the right
// one.
#define STD_DEGREE                     "\x80\xb0"
#define STD_PLUS_MINUS                 "\x80\xb1"
// The Latin-1 superscripts are out of order: 2 and 3 are 0x80B2 and 0x80B3, but 1 is 0x80B9. An
// exponent cannot be built by adding a digit to a base code here; the run starting at STD_SUP_0
// allows that.
#define STD_LATIN1_SUP_2               "\x80\xb2"
#define STD_LATIN1_SUP_3               "\x80\xb3"
#define STD_ACUTE                      "\x80\xb4"
// The micro sign U+00B5 and the Greek letter STD_mu, 0x83BC, are different codes although their
// shapes agree in many fonts. A unit written with one is not found by a search for the other.
#define STD_MICRO                      "\x80\xb5"
#define STD_PILCROW                    "\x80\xb6"
// The middle dot U+00B7. The dot operator is STD_WDOT, 0xA2C5, and the bullet operator STD_BULLET,
// 0xA219.
#define STD_DOT                        "\x80\xb7"
#define STD_CEDILLA                    "\x80\xb8"
// Stands after the cedilla, away from the superscripts 2 and 3, because the order is that of
// Latin-1.
#define STD_LATIN1_SUP_1               "\x80\xb9"
#define STD_MASCULINE_ORDINAL          "\x80\xba"
#define STD_RIGHT_DOUBLE_ANGLE         "\x80\xbb"
// The three fractions are single glyphs of two bytes each. A string holding one has no digits and
// no slash in it, so a number parser that looks for ASCII digits sees nothing to read.
#define STD_ONE_QUARTER                "\x80\xbc"
#define STD_ONE_HALF                   "\x80\xbd"
#define STD_THREE_QUARTERS             "\x80\xbe"
#define STD_INVERTED_QUESTION_MARK     "\x80\xbf"
// Capitals with accents occupy 0x80C0..0x80DE, and the small letter is the capital's code plus
// 0x20: 0x80C0 gives 0x80E0, STD_a_GRAVE. The rule fails at 0x80D7, the multiplication sign, and
// at 0x80DF, the sharp s.
#define STD_A_GRAVE                    "\x80\xc0"
#define STD_A_ACUTE                    "\x80\xc1"
#define STD_A_CIRC                     "\x80\xc2"
#define STD_A_TILDE                    "\x80\xc3"
#define STD_A_DIARESIS                 "\x80\xc4"
#define STD_A_RING                     "\x80\xc5"
// One glyph for two letters. It counts as one character when a string is measured in glyphs, and
// STD_OE in the next block behaves alike.
#define STD_AE                         "\x80\xc6"
#define STD_C_CEDILLA                  "\x80\xc7"
#define STD_E_GRAVE                    "\x80\xc8"
#define STD_E_ACUTE                    "\x80\xc9"
#define STD_E_CIRC                     "\x80\xca"
#define STD_E_DIARESIS                 "\x80\xcb"
#define STD_I_GRAVE                    "\x80\xcc"
#define STD_I_ACUTE                    "\x80\xcd"
#define STD_I_CIRC                     "\x80\xce"
#define STD_I_DIARESIS                 "\x80\xcf"
// U+00D0 and the D with stroke, U+0110, look alike in many fonts but are different letters. Their
// small forms differ too: STD_eth is 0x80F0 and STD_d_STROKE is 0x8111.
#define STD_ETH                        "\x80\xd0"
#define STD_N_TILDE                    "\x80\xd1"
#define STD_O_GRAVE                    "\x80\xd2"
#define STD_O_ACUTE                    "\x80\xd3"
#define STD_O_CIRC                     "\x80\xd4"
#define STD_O_TILDE                    "\x80\xd5"
#define STD_O_DIARESIS                 "\x80\xd6"
// The multiplication sign sits between the letters O with diaeresis and O with stroke. A range
// test for capitals over 0x80C0..0x80DE has to leave out this code.
#define STD_CROSS                      "\x80\xd7"
// A letter, U+00D8. The empty set has its own glyph, STD_EMPTY_SET at 0xA205.
#define STD_O_STROKE                   "\x80\xd8"
#define STD_U_GRAVE                    "\x80\xd9"
#define STD_U_ACUTE                    "\x80\xda"
#define STD_U_CIRC                     "\x80\xdb"
#define STD_U_DIARESIS                 "\x80\xdc"
#define STD_Y_ACUTE                    "\x80\xdd"
#define STD_THORN                      "\x80\xde"
// Has no capital in this set. The rule of adding 0x20 would lead from here to 0x80FF, the small y
// with diaeresis, so a case conversion must treat this code as an exception.
#define STD_s_SHARP                    "\x80\xdf"
// Start of the small letters. Subtracting 0x20 gives the capital, 0x80E0 - 0x20 = 0x80C0, except
// at STD_DIVIDE and at STD_y_DIARESIS.
#define STD_a_GRAVE                    "\x80\xe0"
#define STD_a_ACUTE                    "\x80\xe1"
#define STD_a_CIRC                     "\x80\xe2"
#define STD_a_TILDE                    "\x80\xe3"
#define STD_a_DIARESIS                 "\x80\xe4"
#define STD_a_RING                     "\x80\xe5"
#define STD_ae                         "\x80\xe6"
#define STD_c_CEDILLA                  "\x80\xe7"
#define STD_e_GRAVE                    "\x80\xe8"
#define STD_e_ACUTE                    "\x80\xe9"
#define STD_e_CIRC                     "\x80\xea"
#define STD_e_DIARESIS                 "\x80\xeb"
#define STD_i_GRAVE                    "\x80\xec"
#define STD_i_ACUTE                    "\x80\xed"
#define STD_i_CIRC                     "\x80\xee"
#define STD_i_DIARESIS                 "\x80\xef"
#define STD_eth                        "\x80\xf0"
#define STD_n_TILDE                    "\x80\xf1"
#define STD_o_GRAVE                    "\x80\xf2"
#define STD_o_ACUTE                    "\x80\xf3"
#define STD_o_CIRC                     "\x80\xf4"
#define STD_o_TILDE                    "\x80\xf5"
#define STD_o_DIARESIS                 "\x80\xf6"
// The division sign, placed 0x20 above STD_CROSS. The two are not a pair of small and capital
// letter, although the arithmetic of the block would make them one.
#define STD_DIVIDE                     "\x80\xf7"
#define STD_o_STROKE                   "\x80\xf8"
#define STD_u_GRAVE                    "\x80\xf9"
#define STD_u_ACUTE                    "\x80\xfa"
#define STD_u_CIRC                     "\x80\xfb"
#define STD_u_DIARESIS                 "\x80\xfc"
#define STD_y_ACUTE                    "\x80\xfd"
#define STD_thorn                      "\x80\xfe"
// The last code of Latin-1. Its capital is not 0x20 below, where the sharp s is, but in the next
// block at 0x8178, STD_Y_DIARESIS.
#define STD_y_DIARESIS                 "\x80\xff"

// Latin extended
#define STD_a_MACRON                   "\x81\x01"
// The block starts at 0x8101, the small a with macron. Its capital would be 0x8100, whose second
// byte is zero and would end the string, and it has no macro here.
#define STD_A_BREVE                    "\x81\x02"
// In this block the small letter is the capital's code plus 1, not plus 0x20: 0x8102 is the
// capital A with breve and 0x8103 the small one. Case conversion therefore has to know the block
// as well as the letter.
#define STD_a_BREVE                    "\x81\x03"
#define STD_A_OGONEK                   "\x81\x04"
#define STD_a_OGONEK                   "\x81\x05"
#define STD_C_ACUTE                    "\x81\x06"
#define STD_c_ACUTE                    "\x81\x07"
#define STD_C_CIRC                     "\x81\x08"
// The second byte is 0x09, the tab character. Code that handles these strings byte by byte must
// not take it for white space.
#define STD_c_CIRC                     "\x81\x09"
// The second byte is 0x0A, the line feed. If a string with this glyph is stored raw in a
// line-based text file, reading it back line by line cuts the glyph in two.
#define STD_C_DOT                      "\x81\x0a"
#define STD_c_DOT                      "\x81\x0b"
#define STD_C_CARON                    "\x81\x0c"
// The second byte is 0x0D, the carriage return. Writing or reading raw strings in a mode that
// translates line ends would damage this glyph.
#define STD_c_CARON                    "\x81\x0d"
#define STD_D_CARON                    "\x81\x0e"
#define STD_d_CARON                    "\x81\x0f"
// The D with stroke, U+0110, next to the caron pair. It is not STD_ETH, and its small form follows
// it directly at 0x8111.
#define STD_D_STROKE                   "\x81\x10"
#define STD_d_STROKE                   "\x81\x11"
#define STD_E_MACRON                   "\x81\x12"
#define STD_e_MACRON                   "\x81\x13"
#define STD_E_BREVE                    "\x81\x14"
#define STD_e_BREVE                    "\x81\x15"
#define STD_E_DOT                      "\x81\x16"
#define STD_e_DOT                      "\x81\x17"
#define STD_E_OGONEK                   "\x81\x18"
#define STD_e_OGONEK                   "\x81\x19"
#define STD_E_CARON                    "\x81\x1a"
#define STD_e_CARON                    "\x81\x1b"
#define STD_G_CIRC                     "\x81\x1c"
#define STD_g_CIRC                     "\x81\x1d"
#define STD_G_BREVE                    "\x81\x1e"
#define STD_g_BREVE                    "\x81\x1f"
// The second byte is 0x20, the same as a space. Splitting or trimming must go glyph by glyph: a
// trim that looks at the last byte alone would cut this letter in half and leave a lone 0x81
// behind.
#define STD_G_DOT                      "\x81\x20"
#define STD_g_DOT                      "\x81\x21"
// The second byte is 0x22, the double quote. A parser that looks for a closing quote byte by byte
// would stop inside this glyph, so it has to skip the byte that follows one of 0x80 or above.
#define STD_G_CEDILLA                  "\x81\x22"
#define STD_g_CEDILLA                  "\x81\x23"
// From here to the end of the block the second bytes are printable ASCII values up to 0x7E, with
// 0x7F for STD_s_LONG. A byte search for an ordinary character can thus hit the second half of a
// glyph: 0x24 is a dollar sign when seen alone.
#define STD_H_CIRC                     "\x81\x24"
#define STD_h_CIRC                     "\x81\x25"
#define STD_H_STROKE                   "\x81\x26"
#define STD_h_STROKE                   "\x81\x27"
// The second byte 0x28 is an opening parenthesis when seen alone, and that of the small letter,
// 0x29, a closing one. Counting parentheses in an expression needs a walk by glyphs.
#define STD_I_TILDE                    "\x81\x28"
#define STD_i_TILDE                    "\x81\x29"
#define STD_I_MACRON                   "\x81\x2a"
#define STD_i_MACRON                   "\x81\x2b"
#define STD_I_BREVE                    "\x81\x2c"
#define STD_i_BREVE                    "\x81\x2d"
#define STD_I_OGONEK                   "\x81\x2e"
#define STD_i_OGONEK                   "\x81\x2f"
// The pair at 0x8130 and 0x8131 is not a capital with its small letter. In Turkish the dotted
// capital belongs to the ordinary small i, and the dotless small letter to the ordinary capital I,
// so the rule of adding 1 gives a wrong result here.
#define STD_I_DOT                      "\x81\x30"
#define STD_i_DOTLESS                  "\x81\x31"
// Only the small letter has a macro; the capital J with circumflex, 0x8134, has none. The k with
// cedilla that follows is alone in the same way.
#define STD_j_CIRC                     "\x81\x35"
#define STD_k_CEDILLA                  "\x81\x37"
// The parity turns here. Up to this point capitals have even codes; from 0x8139 to 0x8148 they
// have odd ones, as 0x8139 for the capital L with acute and 0x813A for the small. A test for an
// even code does not recognise a capital across the whole block.
#define STD_L_ACUTE                    "\x81\x39"
#define STD_l_ACUTE                    "\x81\x3a"
// The L with cedilla, 0x813B and 0x813C, is skipped, so the codes jump by 3 from one capital to
// the next.
#define STD_L_CARON                    "\x81\x3d"
#define STD_l_CARON                    "\x81\x3e"
// The L with middle dot, 0x813F and 0x8140, has no macro, which explains the step from 0x813E to
// 0x8141.
#define STD_L_STROKE                   "\x81\x41"
#define STD_l_STROKE                   "\x81\x42"
#define STD_N_ACUTE                    "\x81\x43"
#define STD_n_ACUTE                    "\x81\x44"
// The N with cedilla would lie before this pair, at 0x8145 and 0x8146, and has no macro.
#define STD_N_CARON                    "\x81\x47"
#define STD_n_CARON                    "\x81\x48"
// Capitals are even again from here, 0x814C with the small letter at 0x814D, and stay so up to the
// capital Y with circumflex.
#define STD_O_MACRON                   "\x81\x4c"
#define STD_o_MACRON                   "\x81\x4d"
#define STD_O_BREVE                    "\x81\x4e"
#define STD_o_BREVE                    "\x81\x4f"
// One glyph for the two letters O and E, with its small form at the next code. The O with double
// acute, 0x8150 and 0x8151, is passed over.
#define STD_OE                         "\x81\x52"
#define STD_oe                         "\x81\x53"
#define STD_R_ACUTE                    "\x81\x54"
#define STD_r_ACUTE                    "\x81\x55"
#define STD_R_CARON                    "\x81\x58"
#define STD_r_CARON                    "\x81\x59"
#define STD_S_ACUTE                    "\x81\x5a"
#define STD_s_ACUTE                    "\x81\x5b"
// The S with circumflex at 0x815C and 0x815D has no macro. Its capital would have the backslash as
// second byte.
#define STD_S_CEDILLA                  "\x81\x5e"
#define STD_s_CEDILLA                  "\x81\x5f"
#define STD_S_CARON                    "\x81\x60"
#define STD_s_CARON                    "\x81\x61"
// The second bytes 0x62 and 0x63 are the ASCII letters b and c. In a literal they are written as
// hex escapes, so they cannot be mixed up with text, but a byte-wise search for a letter would
// find them.
#define STD_T_CEDILLA                  "\x81\x62"
#define STD_t_CEDILLA                  "\x81\x63"
#define STD_T_CARON                    "\x81\x64"
#define STD_t_CARON                    "\x81\x65"
// The T with stroke, 0x8166 and 0x8167, is passed over before this pair.
#define STD_U_TILDE                    "\x81\x68"
#define STD_u_TILDE                    "\x81\x69"
#define STD_U_MACRON                   "\x81\x6a"
#define STD_u_MACRON                   "\x81\x6b"
#define STD_U_BREVE                    "\x81\x6c"
#define STD_u_BREVE                    "\x81\x6d"
#define STD_U_RING                     "\x81\x6e"
#define STD_u_RING                     "\x81\x6f"
// The U with double acute, 0x8170 and 0x8171, has no macro and leaves the step from 0x816F to
// 0x8172.
#define STD_U_OGONEK                   "\x81\x72"
#define STD_u_OGONEK                   "\x81\x73"
#define STD_W_CIRC                     "\x81\x74"
#define STD_w_CIRC                     "\x81\x75"
#define STD_Y_CIRC                     "\x81\x76"
#define STD_y_CIRC                     "\x81\x77"
// A capital without its small letter beside it: that one is STD_y_DIARESIS, 0x80FF, in the Latin-1
// group. The next code, 0x8179, is already a capital Z.
#define STD_Y_DIARESIS                 "\x81\x78"
// After the single capital Y the parity turns a second time: the three Z pairs have odd capitals,
// 0x8179, 0x817B and 0x817D.
#define STD_Z_ACUTE                    "\x81\x79"
#define STD_z_ACUTE                    "\x81\x7a"
#define STD_Z_DOT                      "\x81\x7b"
#define STD_z_DOT                      "\x81\x7c"
#define STD_Z_CARON                    "\x81\x7d"
#define STD_z_CARON                    "\x81\x7e"
// The long s, U+017F, is an old form of the small s. It closes the run of second bytes below 0x80,
// and 0x7F itself is the ASCII delete character when seen alone.
#define STD_s_LONG                     "\x81\x7f"
// U+0192 belongs to the next Unicode block, hence the gap after 0x817F. It is a letter in its own
// right and does not match a plain f.
#define STD_f_HOOK                     "\x81\x92"

// Latin extended, modifier letters
#define STD_Y_BAR                      "\x82\x32"
// The small y of the pair that opens the group, again one above its capital. U+0232 and U+0233 are
// the Unicode letters y with macron, so this mean symbol survives a conversion to Unicode, which
// STD_x_BAR does not.
#define STD_y_BAR                      "\x82\x33"
// U+02B0, the modifier letter small h. A second raised h exists as STD_SUP_h, 0xA489, in the run
// of superscript letters; the two codes are not equal.
#define STD_SUP_BOLD_h                 "\x82\xb0"
// U+02B3, the modifier letter small r. The bold superscripts are scattered over the blocks 0x82
// and 0x9D as Unicode places them, so they cannot be computed from the letter.
#define STD_SUP_BOLD_r                 "\x82\xb3"
#define STD_NQUOTE                     "\x82\xbc"
// U+02E3, the modifier letter small x. For the raised x of the regular run see STD_SUP_x, 0xA499.
#define STD_SUP_BOLD_x                 "\x82\xe3"

// Greek and statistics letters
#define STD_x_BAR                      "\x83\x78"
// U+0378 and U+0379 are unassigned in Unicode, which lets the x with bar and the x with circumflex
// take these codes. Clearing bit 15 yields no usable character for them, so text for other
// programs needs a replacement.
#define STD_x_CIRC                     "\x83\x79"
// U+037F, the Greek capital letter yot. A real Unicode character again, between two runs of codes
// that Unicode leaves unassigned.
#define STD_YOT                        "\x83\x7f"
// The letters u, v and w with a bar lie in a row at 0x8380..0x8382, also on unassigned code
// points. The x with bar is apart from them at 0x8378 and the y with bar at 0x8233.
#define STD_u_BAR                      "\x83\x80"
#define STD_v_BAR                      "\x83\x81"
#define STD_w_BAR                      "\x83\x82"
// The name of this glyph is just its code in hexadecimal, and so it is for the two that follow.
// All three codes are unassigned in Unicode, so the number gives no hint of a meaning.
#define STD_GLYPH_8383                 "\x83\x83"
#define STD_GLYPH_838B                 "\x83\x8b"
#define STD_GLYPH_838D                 "\x83\x8d"
// A small letter although it stands before the capitals: Unicode puts the iota with both marks at
// U+0390. A range test for Greek capitals must start at 0x8391.
#define STD_iota_DIALYTIKA_TONOS       "\x83\x90"
// The Greek capitals begin here, and the small letter is 0x20 higher: 0x8391 gives 0x83B1,
// STD_alpha. The rule holds up to omega, 0x83A9 and 0x83C9, with 0x83A2 as the exception.
#define STD_ALPHA                      "\x83\x91"
#define STD_BETA                       "\x83\x92"
#define STD_GAMMA                      "\x83\x93"
// The letter delta. The increment operator of the same shape is STD_INCREMENT, 0xA206, and the two
// do not compare equal.
#define STD_DELTA                      "\x83\x94"
#define STD_EPSILON                    "\x83\x95"
#define STD_ZETA                       "\x83\x96"
#define STD_ETA                        "\x83\x97"
// Adding 0x20 gives 0x83B8, which is named STD_theta_m. STD_theta is a different glyph outside the
// run of the alphabet.
#define STD_THETA                      "\x83\x98"
#define STD_IOTA                       "\x83\x99"
#define STD_KAPPA                      "\x83\x9a"
#define STD_LAMBDA                     "\x83\x9b"
// The capital mu has the shape of a Latin M, as several Greek capitals have the shapes of Latin
// ones. They are nevertheless two-byte glyphs and differ from the ASCII letters in every
// comparison.
#define STD_MU                         "\x83\x9c"
#define STD_NU                         "\x83\x9d"
#define STD_XI                         "\x83\x9e"
#define STD_OMICRON                    "\x83\x9f"
// The letter pi. The product sign is STD_PRODUCT, 0xA20F, and the number pi is usually written
// with the small letter STD_pi, 0x83C0.
#define STD_PI                         "\x83\xa0"
#define STD_RHO                        "\x83\xa1"
// U+03A2 is unassigned in Unicode: it is the place where a capital of the final sigma would stand,
// 0x20 below 0x83C2. The glyph here is therefore not the capital of STD_sigma_FINAL.
#define STD_GLYPH_83A2                 "\x83\xa2"
// The letter sigma. The summation sign is STD_SUM, 0xA211, a glyph of its own.
#define STD_SIGMA                      "\x83\xa3"
#define STD_TAU                        "\x83\xa4"
#define STD_UPSILON                    "\x83\xa5"
#define STD_PHI                        "\x83\xa6"
#define STD_CHI                        "\x83\xa7"
#define STD_PSI                        "\x83\xa8"
// The last plain capital, U+03A9. The separate Unicode ohm sign, U+2126, would be 0xA126 and has
// no macro.
#define STD_OMEGA                      "\x83\xa9"
// The capitals with two dots, 0x83AA and 0x83AB, follow the rule of the alphabet: their small
// forms are 0x83CA and 0x83CB.
#define STD_IOTA_DIALYTIKA             "\x83\xaa"
#define STD_UPSILON_DIALYTIKA          "\x83\xab"
// Four small vowels with accent fill the space between the capitals and the small letters. The
// remaining three, omicron, upsilon and omega, stand behind the alphabet from 0x83CC. The accented
// capitals have no macros.
#define STD_alpha_TONOS                "\x83\xac"
#define STD_epsilon_TONOS              "\x83\xad"
#define STD_eta_TONOS                  "\x83\xae"
#define STD_iota_TONOS                 "\x83\xaf"
// The counterpart of STD_iota_DIALYTIKA_TONOS, with both marks in one glyph. Subtracting 0x20
// gives 0x8390, the iota, and not a capital.
#define STD_upsilon_DIALYTIKA_TONOS    "\x83\xb0"
// Small alpha to omega fill 0x83B1..0x83C9 without a gap, 25 codes for 24 letters because sigma
// has two forms.
#define STD_alpha                      "\x83\xb1"
#define STD_beta                       "\x83\xb2"
#define STD_gamma                      "\x83\xb3"
#define STD_delta                      "\x83\xb4"
#define STD_epsilon                    "\x83\xb5"
#define STD_zeta                       "\x83\xb6"
#define STD_eta                        "\x83\xb7"
// The ordinary small theta U+03B8, at the place the alphabet gives it. This is the one to use when
// converting case from STD_THETA.
#define STD_theta_m                    "\x83\xb8"
#define STD_iota                       "\x83\xb9"
#define STD_kappa                      "\x83\xba"
#define STD_lambda                     "\x83\xbb"
// The Greek letter, 0x83BC. The prefix for a millionth has the Latin-1 code 0x80B5, STD_MICRO, and
// a subscript form exists at 0xA298.
#define STD_mu                         "\x83\xbc"
#define STD_nu                         "\x83\xbd"
#define STD_xi                         "\x83\xbe"
#define STD_omicron                    "\x83\xbf"
// The small pi as a normal glyph. Raised and lowered forms are at 0xAC65 and 0xAC64, apart from
// the other superscripts and subscripts.
#define STD_pi                         "\x83\xc0"
#define STD_rho                        "\x83\xc1"
// The form of sigma at the end of a word. Both it and STD_sigma belong to the capital 0x83A3, so
// converting to capitals maps two codes to one, and the way back cannot restore the final form.
#define STD_sigma_FINAL                "\x83\xc2"
#define STD_sigma                      "\x83\xc3"
#define STD_tau                        "\x83\xc4"
#define STD_upsilon                    "\x83\xc5"
// The letter phi, U+03C6. The symbol form of phi is STD_phi_m, 0x83D5.
#define STD_phi                        "\x83\xc6"
#define STD_chi                        "\x83\xc7"
#define STD_psi                        "\x83\xc8"
#define STD_omega                      "\x83\xc9"
// The small letters with two dots, 0x20 above their capitals at 0x83AA and 0x83AB. Their versions
// with an added accent stand elsewhere, at 0x8390 and 0x83B0.
#define STD_iota_DIALYTIKA             "\x83\xca"
#define STD_upsilon_DIALYTIKA          "\x83\xcb"
// The rest of the accented vowels, following on from the four at 0x83AC..0x83AF. A test for
// accented Greek vowels has to cover both places.
#define STD_omicron_TONOS              "\x83\xcc"
#define STD_upsilon_TONOS              "\x83\xcd"
#define STD_omega_TONOS                "\x83\xce"
#define STD_theta                      "\x83\xd1"
// U+03D5, the phi symbol. The suffix _m does not follow one rule: for phi it marks the symbol,
// while for theta it marks the letter of the alphabet.
#define STD_phi_m                      "\x83\xd5"
// From here on the pairs follow another rule: the small letter is the capital plus 1, as 0x83D8
// and 0x83D9. Adding 0x20 would leave the group altogether.
#define STD_QOPPA                      "\x83\xd8"
#define STD_qoppa                      "\x83\xd9"
// The archaic letters keep the Unicode places U+03DC and U+03DD. The codes 0x83DA and 0x83DB in
// between have no macro.
#define STD_DIGAMMA                    "\x83\xdc"
#define STD_digamma                    "\x83\xdd"
// The last Greek pair, 0x83E0 and 0x83E1, after a gap of two codes without macros.
#define STD_SAMPI                      "\x83\xe0"
#define STD_sampi                      "\x83\xe1"

// Combined glyphs of function names
#define STD_M_ALPHA                    "\x84\x50"
// The codes of this group fall on Cyrillic letters in Unicode: clearing bit 15 of 0x8451 gives
// U+0451, the Cyrillic io, which has nothing to do with the glyph. Text for other programs needs a
// translation of its own for 0x8450..0x8458.
#define STD_N_ASTERISK                 "\x84\x51"
#define STD_D_MINUS1                   "\x84\x52"
#define STD_K_ASTERISK                 "\x84\x53"
// A single glyph that already holds its asterisk. Adding STD_SUP_ASTERISK behind it would show a
// second one.
#define STD_1_ASTERISK                 "\x84\x54"
#define STD_EQUALS_SH                  "\x84\x55"
#define STD_P_2                        "\x84\x56"
// The two triangles repeat the names of STD_TRI_LHB and STD_TRI_RHB, 0xA5ED and 0xA5EE, in the
// same order. Code that tests for one of the symbols has to consider both codes.
#define STD_TRI_LHB_2                  "\x84\x57"
#define STD_TRI_RHB_2                  "\x84\x58"

// Phonetic extensions (bold superscripts)
#define STD_SUP_BOLD_T                 "\x9d\x40"
// The first byte 0x9D stands for 0x1D with the top bit set, so 0x9D4D is U+1D4D, the modifier
// letter small g. The regular raised g is STD_SUP_g, 0xA488.
#define STD_SUP_BOLD_g                 "\x9d\x4d"
// U+1DA0, the modifier letter small f. It shares its first byte with the two above, although
// Unicode counts it to a later block.
#define STD_SUP_BOLD_f                 "\x9d\xa0"

// Latin extended additional
#define STD_s_LONG_HIGH_STROKE         "\x9e\x9d"
// U+1E9F, a Latin letter delta. With the Greek STD_delta, 0x83B4, and STD_SUB_delta, 0xA297, there
// are three codes for a small delta, and none equals another.
#define STD_delta_LATIN                "\x9e\x9f"

// Spaces, punctuation, sub- and superscripts
#define STD_SPACE_EM                   "\xa0\x03"
// The spaces of this run differ from the ASCII space: code that trims or splits at the byte 0x20
// leaves them in place. Their second bytes, 0x03 to 0x0A, are control characters when looked at
// alone.
#define STD_SPACE_3_PER_EM             "\xa0\x04"
// The number in the name divides the em, the font size in typography: four to the em is narrower
// than three to the em. How many columns are really drawn depends on the glyph in the font.
#define STD_SPACE_4_PER_EM             "\xa0\x05"
#define STD_SPACE_6_PER_EM             "\xa0\x06"
// In Unicode the figure space has the width of a digit, which lets columns of numbers line up. The
// result on the display depends on the widths in the font used.
#define STD_SPACE_FIGURE               "\xa0\x07"
// The thin space U+2009, which would follow here as 0xA009, has no macro.
#define STD_SPACE_PUNCTUATION          "\xa0\x08"
// The second byte is 0x0A, the line feed, as in STD_C_DOT. A raw string with a hair space breaks
// apart if it is stored in a file that is read line by line.
#define STD_SPACE_HAIR                 "\xa0\x0a"
// Single quotes come in the order left, right, low, high, and the double ones in the same order 4
// codes higher: 0xA018 + 4 = 0xA01C, the left double quote.
#define STD_LEFT_SINGLE_QUOTE          "\xa0\x18"
#define STD_RIGHT_SINGLE_QUOTE         "\xa0\x19"
#define STD_SINGLE_LOW_QUOTE           "\xa0\x1a"
// U+201B, the reversed high quote. It is not the plain right quote, which is 0xA019.
#define STD_SINGLE_HIGH_QUOTE          "\xa0\x1b"
#define STD_LEFT_DOUBLE_QUOTE          "\xa0\x1c"
#define STD_RIGHT_DOUBLE_QUOTE         "\xa0\x1d"
#define STD_DOUBLE_LOW_QUOTE           "\xa0\x1e"
// The double form of the reversed high quote, U+201F, and the last of the eight quotes. The low
// double quote before it is a single glyph and not two commas.
#define STD_DOUBLE_HIGH_QUOTE          "\xa0\x1f"
#define STD_HP_PERIOD                  "\xa0\x24"
// One glyph for three dots. A text shortened with it grows by two bytes, where three periods would
// take three, and it does not match a search for periods.
#define STD_ELLIPSIS                   "\xa0\x26"
// The code point U+2027 is a hyphenation point in Unicode, so the meaning of a binary digit is
// private to the calculator. Its partner STD_BINARY_ZERO is not beside it but at 0xA20E.
#define STD_BINARY_ONE                 "\xa0\x27"
// A different glyph from STD_SUB_E, 0xA4D4, which belongs to the run of subscript capitals.
#define STD_SUB_E_OUTLINE              "\xa0\x73"
// The subscript digits are consecutive, so the digit can be added to the second byte: 4 gives 0x80
// + 4 = 0x84, STD_SUB_4. These are the true Unicode subscripts from U+2080 and stay readable after
// a conversion.
#define STD_SUB_0                      "\xa0\x80"
#define STD_SUB_1                      "\xa0\x81"
#define STD_SUB_2                      "\xa0\x82"
#define STD_SUB_3                      "\xa0\x83"
#define STD_SUB_4                      "\xa0\x84"
#define STD_SUB_5                      "\xa0\x85"
#define STD_SUB_6                      "\xa0\x86"
#define STD_SUB_7                      "\xa0\x87"
#define STD_SUB_8                      "\xa0\x88"
#define STD_SUB_9                      "\xa0\x89"
// Plus and minus follow straight after the 9, as they do in the superscript run. That keeps the
// distance between the two runs constant at 0xE0: 0xA08A + 0xE0 = 0xA16A, STD_SUP_PLUS.
#define STD_SUB_PLUS                   "\xa0\x8a"
#define STD_SUB_MINUS                  "\xa0\x8b"
// A superscript in the midst of the subscripts: U+208F is unassigned in Unicode. It shows that the
// place of a code does not tell whether a glyph is raised or lowered.
#define STD_SUP_ASTERISK               "\xa0\x8f"
// The raised infinity comes before the lowered one. Both lie on unassigned code points, so only
// the normal STD_INFINITY, 0xA21E, turns into the right character when bit 15 is cleared.
#define STD_SUP_INFINITY               "\xa0\x9e"
#define STD_SUB_INFINITY               "\xa0\x9f"
// U+20AC. The first byte is 0xA0 and not 0x80, as the euro is not a Latin-1 character.
#define STD_EURO                       "\xa0\xac"

// Letter-like symbols, superscript digits, arrows
#define STD_COMPLEX_C                  "\xa1\x02"
// The symbols of this block take their places from Unicode, not from the alphabet. The set letters
// C, N, Q, R and Z, for example, are 0xA102, 0xA115, 0xA11A, 0xA11D and 0xA124, so no arithmetic
// leads from an ASCII letter to its glyph.
#define STD_PLANCK                     "\xa1\x0e"
#define STD_PLANCK_2PI                 "\xa1\x0f"
#define STD_IRRATIONAL_I               "\xa1\x10"
// U+2113, the script small l for the unit. It keeps the unit apart from the digit 1 and from a
// plain l, and matches neither in a comparison.
#define STD_litre                      "\xa1\x13"
#define STD_NATURAL_N                  "\xa1\x15"
#define STD_RATIONAL_Q                 "\xa1\x1a"
// U+211D, the double-struck R for the real numbers. The Latin letter R is the ASCII byte 0x52 and
// has no macro.
#define STD_REAL_R                     "\xa1\x1d"
#define STD_INTEGER_Z                  "\xa1\x24"
// U+2125 is the ounce sign in Unicode. Clearing bit 15 therefore turns this Z into an unrelated
// unit, while STD_INTEGER_Z converts properly.
#define STD_INTEGER_Z_SMALL            "\xa1\x25"
// U+2138 is the dalet symbol in Unicode, so this T also needs its own translation when text leaves
// the calculator.
#define STD_TIME_T                     "\xa1\x38"
// U+2145, the double-struck italic capital D. It begins the small family to which the Euler e and
// the two imaginary units below belong.
#define STD_DATE_D                     "\xa1\x45"
#define STD_EulerE                     "\xa1\x47"
// U+2148 and U+2149, the double-struck italic i and j. They are glyphs apart from the letters
// STD_i and STD_j, so a name containing the letter is not mistaken for an imaginary unit.
#define STD_op_i                       "\xa1\x48"
#define STD_op_j                       "\xa1\x49"
// Consecutive like the subscripts, with the digit added to the second byte: 7 gives 0x60 + 7 =
// 0x67. In Unicode these places hold Roman numerals, so STD_SUP_2, 0xA162, would be read elsewhere
// as a Roman three; a conversion has to map the run to real superscripts.
#define STD_SUP_0                      "\xa1\x60"
#define STD_SUP_1                      "\xa1\x61"
// A second raised 2 beside STD_LATIN1_SUP_2, 0x80B2. Code that recognises a square in text has to
// allow for either code.
#define STD_SUP_2                      "\xa1\x62"
#define STD_SUP_3                      "\xa1\x63"
#define STD_SUP_4                      "\xa1\x64"
#define STD_SUP_5                      "\xa1\x65"
#define STD_SUP_6                      "\xa1\x66"
#define STD_SUP_7                      "\xa1\x67"
#define STD_SUP_8                      "\xa1\x68"
#define STD_SUP_9                      "\xa1\x69"
// Comes directly after the 9, at 0xA160 + 10. A loop over the digits must stop at 9, or it runs
// into the signs.
#define STD_SUP_PLUS                   "\xa1\x6a"
#define STD_SUP_MINUS                  "\xa1\x6b"
// The arrows go round clockwise from the left: left, up, right, down at 0xA190..0xA193. The dashed
// arrows from 0xA1E0 and the block arrows from 0xAB60 keep the same order, so a direction 0..3 can
// be added to the first code of any of the three.
#define STD_LEFT_ARROW                 "\xa1\x90"
#define STD_UP_ARROW                   "\xa1\x91"
#define STD_RIGHT_ARROW                "\xa1\x92"
#define STD_DOWN_ARROW                 "\xa1\x93"
// A single arrow with two heads, U+2194, in spite of the plural in the name. A pair of opposite
// arrows is STD_RIGHT_OVER_LEFT_ARROW, 0xA1C4.
#define STD_LEFT_RIGHT_ARROWS          "\xa1\x94"
#define STD_UP_DOWN_ARROWS             "\xa1\x95"
// The visible arrow with a corner, U+21B5. It is a printable glyph and does not break a line,
// unlike the control byte 0x0D.
#define STD_CR                         "\xa1\xb5"
// Not the same code as STD_RIGHT_ARROW, 0xA192. An item name written with one of the arrows is not
// found by a text that uses the other.
#define STD_RIGHT_SHORT_ARROW          "\xa1\xc0"
// Two arrows in one glyph, the right one on top. Measured in glyphs it is one character, in bytes
// two.
#define STD_RIGHT_OVER_LEFT_ARROW      "\xa1\xc4"
#define STD_UP_PAIRED_ARROWS           "\xa1\xc8"
// U+21C9 is a pair of arrows to the right in Unicode. The name says how the calculator uses the
// code, not which character it is elsewhere.
#define STD_BST                        "\xa1\xc9"
// The counterpart of STD_UP_PAIRED_ARROWS, 2 codes higher because STD_BST lies between them.
#define STD_DOWN_PAIRED_ARROWS         "\xa1\xca"
// U+21CB, and the glyph after it U+21CC, are pairs of opposite harpoons in Unicode. Under these
// names they are symbols of the calculator's own, so a conversion by clearing bit 15 changes what
// the reader sees.
#define STD_SST                        "\xa1\xcb"
#define STD_HAMBURGER                  "\xa1\xcc"
// An arrow with a double shaft, as used for implication, and not a pair of arrows. The two-headed
// one, 0xA1D4, follows with one code left out.
#define STD_RIGHT_DOUBLE_ARROW         "\xa1\xd2"
#define STD_LEFT_RIGHT_DOUBLE_ARROW    "\xa1\xd4"
// Same order as the plain arrows and 0x50 above them: 0xA190 + 0x50 = 0xA1E0.
#define STD_LEFT_DASHARROW             "\xa1\xe0"
#define STD_UP_DASHARROW               "\xa1\xe1"
#define STD_RIGHT_DASHARROW            "\xa1\xe2"
#define STD_DOWN_DASHARROW             "\xa1\xe3"
// The hollow arrows are U+21E7 for up and U+21E9 for down. The hollow right arrow would be between
// them and has no macro, so the two are 2 codes apart.
#define STD_HOLLOW_UP_ARROW            "\xa1\xe7"
#define STD_HOLLOW_DOWN_ARROW          "\xa1\xe9"

// Mathematical operators
// The second byte of this glyph is 0, so no zero-terminated string can hold it.
#define STD_FOR_ALL                    "\xa2\x00"
// The first glyph of this block that fits into a string. Up to STD_RIGHT_ANGLE, 0xA21F, the second
// bytes are below 0x20, so a filter that drops control characters byte by byte would destroy these
// operators.
#define STD_COMPLEMENT                 "\xa2\x01"
#define STD_PARTIAL_DIFF               "\xa2\x02"
// The negated form comes one code later, 0xA204. The same holds for STD_ELEMENT_OF, STD_CONTAINS,
// STD_DIVIDES and STD_PARALLEL, but not for STD_SUBSET_OF.
#define STD_THERE_EXISTS               "\xa2\x03"
#define STD_THERE_DOES_NOT_EXIST       "\xa2\x04"
// U+2205, a symbol. The Scandinavian letters O with stroke are 0x80D8 and 0x80F8.
#define STD_EMPTY_SET                  "\xa2\x05"
// The difference operator U+2206. Names that use the Greek letter contain 0x8394 instead.
#define STD_INCREMENT                  "\xa2\x06"
#define STD_NABLA                      "\xa2\x07"
// The two bytes are 0xA2 0x08, and the negated form ends in 0x09, the tab character. Splitting a
// text at tabs must therefore not look into the middle of a glyph.
#define STD_ELEMENT_OF                 "\xa2\x08"
#define STD_NOT_ELEMENT_OF             "\xa2\x09"
// The small element sign, U+220A, would lie between and has no macro; its second byte would be the
// line feed.
#define STD_CONTAINS                   "\xa2\x0b"
#define STD_DOES_NOT_CONTAIN           "\xa2\x0c"
// U+220E is the end-of-proof mark in Unicode. As with STD_BINARY_ONE, the use as a binary digit is
// known to the calculator alone.
#define STD_BINARY_ZERO                "\xa2\x0e"
#define STD_PRODUCT                    "\xa2\x0f"
// The summation sign U+2211. The coproduct, 0xA210, is left out between it and the product sign.
#define STD_SUM                        "\xa2\x11"
// The opposite of STD_PLUS_MINUS, which is a Latin-1 character and stands at 0x80B1. The code
// between this one and the sum, 0xA212, is the Unicode minus sign and has no macro.
#define STD_MINUS_PLUS                 "\xa2\x13"
#define STD_RING                       "\xa2\x18"
// A small operator dot, U+2219. The bullet inside a circle is STD_CIRCLED_BULLET, 0xA9BF.
#define STD_BULLET                     "\xa2\x19"
// The root signs are consecutive, square, cube and then the general one, 0xA21A..0xA21C. The glyph
// holds the sign alone: what stands under the root has to follow in the string.
#define STD_SQUARE_ROOT                "\xa2\x1a"
#define STD_CUBE_ROOT                  "\xa2\x1b"
#define STD_xTH_ROOT                   "\xa2\x1c"
#define STD_PROPORTIONAL               "\xa2\x1d"
// The infinity sign of normal height. The raised and lowered forms are 0xA09E and 0xA09F.
#define STD_INFINITY                   "\xa2\x1e"
#define STD_RIGHT_ANGLE                "\xa2\x1f"
// The second byte is 0x20, the space, as in STD_G_DOT. A routine that wraps text at spaces must
// step by glyphs, or it may break the line inside an angle sign.
#define STD_ANGLE                      "\xa2\x20"
// U+2221. It differs from the plain angle by one code, so a mode display that tests for an angle
// sign has to name the right one.
#define STD_MEASURED_ANGLE             "\xa2\x21"
#define STD_SPHERICAL_ANGLE            "\xa2\x22"
// A bar that means "divides", U+2223. The ASCII bar STD_PIPE is another code even though the
// shapes are close.
#define STD_DIVIDES                    "\xa2\x23"
#define STD_DOES_NOT_DIVIDE            "\xa2\x24"
// Two upright lines in one glyph. Two STD_PIPE in a row would be two glyphs and would not match
// it.
#define STD_PARALLEL                   "\xa2\x25"
#define STD_NOT_PARALLEL               "\xa2\x26"
// The second bytes of the logical and set operators here are ASCII punctuation: 0x27 is the
// apostrophe, and 0x28 and 0x29 after it are the parentheses. A parser must skip both bytes of the
// glyph at once.
#define STD_AND                        "\xa2\x27"
#define STD_OR                         "\xa2\x28"
// Intersection and union follow the logical pair in the same order, "and" before "or", 2 codes
// higher.
#define STD_INTERSECTION               "\xa2\x29"
#define STD_UNION                      "\xa2\x2a"
// The integrals are ordered by number of signs first, single, double and triple at 0xA22B..0xA22D,
// then come the closed ones in the same order of dimension at 0xA22E..0xA230. Adding 3 leads from
// an open integral to its closed form.
#define STD_INTEGRAL                   "\xa2\x2b"
#define STD_DOUBLE_INTEGRAL            "\xa2\x2c"
#define STD_TRIPLE_INTEGRAL            "\xa2\x2d"
#define STD_CONTOUR_INTEGRAL           "\xa2\x2e"
#define STD_SURFACE_INTEGRAL           "\xa2\x2f"
// The second byte is 0x30, the ASCII digit 0. A scan for digits that goes byte by byte would find
// a number in this glyph.
#define STD_VOLUME_INTEGRAL            "\xa2\x30"
// The ratio sign U+2236, with the digit 6 as second byte. Times are normally written with the
// ASCII colon.
#define STD_RATIO                      "\xa2\x36"
#define STD_ASYMPTOTICALLY_EQUAL       "\xa2\x43"
// Two wavy lines, U+2248. The sign for asymptotically equal before it, 0xA243, has one wavy and
// one straight line in Unicode, and the two are easily swapped.
#define STD_ALMOST_EQUAL               "\xa2\x48"
// The assignment sign as one glyph. Written as STD_COLON STD_EQUAL it would also be two bytes long
// but a different string.
#define STD_COLON_EQUALS               "\xa2\x54"
#define STD_CORRESPONDS_TO             "\xa2\x58"
#define STD_ESTIMATES                  "\xa2\x59"
// The comparison signs follow Unicode: not equal 0xA260, identical 0xA261, then less or equal and
// greater or equal at 0xA264 and 0xA265. The plain signs for less, equal and greater are ASCII
// bytes, so a table of comparisons mixes one-byte and two-byte glyphs.
#define STD_NOT_EQUAL                  "\xa2\x60"
#define STD_IDENTICAL_TO               "\xa2\x61"
#define STD_LESS_EQUAL                 "\xa2\x64"
#define STD_GREATER_EQUAL              "\xa2\x65"
// Much less and much greater are single glyphs, with "less" first as in the pair above. Two
// STD_LESS_THAN in a row do not match the first one.
#define STD_MUCH_LESS                  "\xa2\x6a"
#define STD_MUCH_GREATER               "\xa2\x6b"
#define STD_SUBSET_OF                  "\xa2\x82"
// Here the negation is 2 codes after the plain sign, not 1, because the superset sign U+2283 lies
// between them. That code has no macro.
#define STD_NOT_SUBSET_OF              "\xa2\x84"
#define STD_SUB_EARTH                  "\xa2\x95"
// These subscripts sit on the circled operators of Unicode: 0xA296 would be read elsewhere as a
// circled minus. The Greek subscripts thus need a translation, while STD_SUN, a circled dot, keeps
// its shape.
#define STD_SUB_alpha                  "\xa2\x96"
#define STD_SUB_delta                  "\xa2\x97"
#define STD_SUB_mu                     "\xa2\x98"
#define STD_SUN                        "\xa2\x99"
// Follows the normal sun sign by one code. For the earth there is the subscript form alone, so the
// two bodies are not symmetrical.
#define STD_SUB_SUN                    "\xa2\x9a"
#define STD_RIGHT_TACK                 "\xa2\xa2"
// U+22A4. The left tack, 0xA2A3, has no macro, hence the step of 2 from the right tack.
#define STD_DOWN_TACK                  "\xa2\xa4"
// U+22A5, which Unicode shows as an upside-down T. It is not a Greek or Latin letter, and a search
// for letters passes it by.
#define STD_UP_TACK                    "\xa2\xa5"
// The three combined logical operators lie together at 0xA2BB..0xA2BD, well away from STD_AND and
// STD_OR. STD_NOT is in the Latin-1 group, so logic symbols are spread over three places.
#define STD_XOR                        "\xa2\xbb"
#define STD_NAND                       "\xa2\xbc"
#define STD_NOR                        "\xa2\xbd"
// The dot operator U+22C5. As a multiplication sign it competes with STD_DOT, STD_CROSS and the
// ASCII asterisk, which are all different codes.
#define STD_WDOT                       "\xa2\xc5"

// Technical symbols
#define STD_WATCH                      "\xa3\x1a"
// U+231B, beside the watch at U+231A. A white hourglass exists as STD_HOURGLASS_WH, 0xA9D6; code
// that erases or compares a busy sign must use the same one that was drawn.
#define STD_HOURGLASS                  "\xa3\x1b"
#define STD_UNDO                       "\xa3\x8c"
// The sign for direct current, U+2393. Its counterpart STD_ALTERNATING_CURRENT is not beside it
// but at 0xA3E6.
#define STD_DIRECT_CURRENT             "\xa3\x93"
#define STD_PRINTER                    "\xa3\x99"
// Six pieces from which brackets of any height are stacked, left ones first: top, middle, bottom,
// then the same on the right 3 codes higher. A matrix with four rows takes STD_MAT_TL, twice
// STD_MAT_ML, then STD_MAT_BL on its left side.
#define STD_MAT_TL                     "\xa3\xa1"
#define STD_MAT_ML                     "\xa3\xa2"
#define STD_MAT_BL                     "\xa3\xa3"
#define STD_MAT_TR                     "\xa3\xa4"
#define STD_MAT_MR                     "\xa3\xa5"
// The right bottom piece, 0xA3A3 + 3 = 0xA3A6. For two rows the top and bottom pieces are enough;
// the middle ones come in from the third row on.
#define STD_MAT_BR                     "\xa3\xa6"
#define STD_INV_BRIDGE                 "\xa3\xb5"
#define STD_ALTERNATING_CURRENT        "\xa3\xe6"
#define STD_TIMER                      "\xa3\xf1"
// As a glyph of the standard font alone, it is answered by findGlyph with -2 when looked up in the
// numeric font, and the box with the code's digits can then stand in for it.
#define STD_BATTERY                    "\xa3\xfb"

// Control pictures and private glyphs
#define STD_DELETE_SYMBOL              "\xa4\x21"
// These are pictures of characters, not the characters: 0xA422 is the visible sign for a blank and
// moves no cursor, and 0xA421 deletes nothing.
#define STD_BLANK_SYMBOL               "\xa4\x22"
#define STD_OPEN_BOX                   "\xa4\x23"
// U+2425. Two glyphs for delete exist, this one and 0xA421, and the symbol for a new line between
// them, 0xA424, has no macro.
#define STD_DELETE_SYMBOL_2            "\xa4\x25"
#define STD_SUBSTITUTE_SYMBOL_2        "\xa4\x26"
// Here the private block begins. Its codes follow the control pictures directly, but clearing bit
// 15 does not give the glyph's meaning any more.
#define STD_CURSOR                     "\xa4\x27"
#define STD_UK                         "\xa4\x28"
#define STD_US                         "\xa4\x29"
// A name in small letters among capitals. C macro names are case-sensitive, so the spelling
// matters here as it does for pairs like STD_SUP_a and STD_SUP_A.
#define STD_num                        "\xa4\x2a"
#define STD_OVERFLOW_CARRY             "\xa4\x2b"
#define STD_OBLIQUE3                   "\xa4\x2c"
// This glyph and the two after it are named by their codes, like STD_GLYPH_A434 further down. The
// name must change if the code ever does.
#define STD_GLYPH_A42D                 "\xa4\x2d"
#define STD_GLYPH_A42E                 "\xa4\x2e"
#define STD_GLYPH_A42F                 "\xa4\x2f"
// The four codes are ordered black left, white right, white left, black right. Neither the colour
// nor the side follows from adding a fixed number, so the glyphs have to be picked by name.
#define STD_GAUSS_BLACK_L              "\xa4\x30"
#define STD_GAUSS_WHITE_R              "\xa4\x31"
#define STD_GAUSS_WHITE_L              "\xa4\x32"
#define STD_GAUSS_BLACK_R              "\xa4\x33"
#define STD_GLYPH_A434                 "\xa4\x34"
// Not STD_INVERTED_EXCLAMATION_MARK, which is the upside-down mark of Spanish at 0x80A1. This one
// is a private glyph.
#define STD_NEG_EXCLAMATION_MARK       "\xa4\x35"

// Base digits, narrow digits, letter sub- and superscripts, classic digits
#define STD_BASE_1                     "\xa4\x60"
// One glyph per number base, consecutive from base 1: the code is 0xA45F plus the base, so base 2
// is 0xA461 and base 16 is 0xA46F. In Unicode the same places hold circled numbers, so the number
// survives a conversion but the look does not.
#define STD_BASE_2                     "\xa4\x61"
#define STD_BASE_3                     "\xa4\x62"
#define STD_BASE_4                     "\xa4\x63"
#define STD_BASE_5                     "\xa4\x64"
#define STD_BASE_6                     "\xa4\x65"
#define STD_BASE_7                     "\xa4\x66"
#define STD_BASE_8                     "\xa4\x67"
#define STD_BASE_9                     "\xa4\x68"
// Two digits in one glyph. The same number can also be written as STD_SUB_1 STD_SUB_0 or as
// STD_SUB_10, and the three ways are different strings of 2, 4 and 2 bytes.
#define STD_BASE_10                    "\xa4\x69"
#define STD_BASE_11                    "\xa4\x6a"
#define STD_BASE_12                    "\xa4\x6b"
#define STD_BASE_13                    "\xa4\x6c"
#define STD_BASE_14                    "\xa4\x6d"
#define STD_BASE_15                    "\xa4\x6e"
// The highest base in the run, 0xA45F + 16. The next codes, 0xA470..0xA472, have no macro. Zero is
// not in front of the run but at 0xA4EA.
#define STD_BASE_16                    "\xa4\x6f"
// Ten consecutive digits from 0xA473, so the digit is added to the code: 5 gives 0xA478. Unlike
// the run of bases above, this one includes the zero.
#define STD_NUM_0_b                    "\xa4\x73"
#define STD_NUM_1_b                    "\xa4\x74"
#define STD_NUM_2_b                    "\xa4\x75"
#define STD_NUM_3_b                    "\xa4\x76"
#define STD_NUM_4_b                    "\xa4\x77"
#define STD_NUM_5_b                    "\xa4\x78"
#define STD_NUM_6_b                    "\xa4\x79"
#define STD_NUM_7_b                    "\xa4\x7a"
#define STD_NUM_8_b                    "\xa4\x7b"
#define STD_NUM_9_b                    "\xa4\x7c"
// Follows directly on STD_NUM_9_b, at 0xA473 + 10, but is no further digit of that run. A loop
// over the digits must end at 9.
#define STD_SUB_10                     "\xa4\x7d"
// From here four alphabets of 26 glyphs follow without a gap: raised small, lowered small, raised
// capital, lowered capital. Within one alphabet the code is the first code plus the place of the
// letter, a = 0: for n that is 0xA482 + 13 = 0xA48F.
#define STD_SUP_a                      "\xa4\x82"
#define STD_SUP_b                      "\xa4\x83"
#define STD_SUP_c                      "\xa4\x84"
#define STD_SUP_d                      "\xa4\x85"
#define STD_SUP_e                      "\xa4\x86"
// Beside this letter stands the bold form STD_SUP_BOLD_f, 0x9DA0. Bold forms exist for f, g, h, r,
// x and the capital T, and they do not follow the arithmetic of this run.
#define STD_SUP_f                      "\xa4\x87"
#define STD_SUP_g                      "\xa4\x88"
#define STD_SUP_h                      "\xa4\x89"
// A raised i for exponents. It is neither the letter STD_i nor the imaginary unit STD_op_i.
#define STD_SUP_i                      "\xa4\x8a"
#define STD_SUP_j                      "\xa4\x8b"
#define STD_SUP_k                      "\xa4\x8c"
#define STD_SUP_l                      "\xa4\x8d"
#define STD_SUP_m                      "\xa4\x8e"
#define STD_SUP_n                      "\xa4\x8f"
// A raised small o, close in shape to the degree sign 0x80B0. Angles and temperatures use the
// latter.
#define STD_SUP_o                      "\xa4\x90"
#define STD_SUP_p                      "\xa4\x91"
#define STD_SUP_q                      "\xa4\x92"
#define STD_SUP_r                      "\xa4\x93"
#define STD_SUP_s                      "\xa4\x94"
#define STD_SUP_t                      "\xa4\x95"
#define STD_SUP_u                      "\xa4\x96"
#define STD_SUP_v                      "\xa4\x97"
#define STD_SUP_w                      "\xa4\x98"
// 0xA482 + 23 = 0xA499. The same letter in bold is STD_SUP_BOLD_x, from the modifier letters.
#define STD_SUP_x                      "\xa4\x99"
#define STD_SUP_y                      "\xa4\x9a"
// The last raised small letter, 0xA482 + 25. The next code already belongs to the lowered
// alphabet, so an index beyond 25 gives a valid but wrong glyph instead of a blank.
#define STD_SUP_z                      "\xa4\x9b"
// The lowered small letters begin 26 codes, 0x1A, after the raised ones. Adding 0x1A to a raised
// small letter therefore lowers it: 0xA48F + 0x1A = 0xA4A9, STD_SUB_n.
#define STD_SUB_a                      "\xa4\x9c"
#define STD_SUB_b                      "\xa4\x9d"
#define STD_SUB_c                      "\xa4\x9e"
#define STD_SUB_d                      "\xa4\x9f"
#define STD_SUB_e                      "\xa4\xa0"
#define STD_SUB_f                      "\xa4\xa1"
#define STD_SUB_g                      "\xa4\xa2"
#define STD_SUB_h                      "\xa4\xa3"
// A lowered index letter, 0xA49C + 8. Together with STD_SUB_j it can label the rows and columns of
// a matrix element without any computation beyond the place in the alphabet.
#define STD_SUB_i                      "\xa4\xa4"
#define STD_SUB_j                      "\xa4\xa5"
#define STD_SUB_k                      "\xa4\xa6"
#define STD_SUB_l                      "\xa4\xa7"
// The lowered Latin m. The lowered Greek mu is a different glyph at 0xA298.
#define STD_SUB_m                      "\xa4\xa8"
#define STD_SUB_n                      "\xa4\xa9"
#define STD_SUB_o                      "\xa4\xaa"
#define STD_SUB_p                      "\xa4\xab"
#define STD_SUB_q                      "\xa4\xac"
#define STD_SUB_r                      "\xa4\xad"
#define STD_SUB_s                      "\xa4\xae"
#define STD_SUB_t                      "\xa4\xaf"
#define STD_SUB_u                      "\xa4\xb0"
#define STD_SUB_v                      "\xa4\xb1"
#define STD_SUB_w                      "\xa4\xb2"
// 0xA49C + 23 = 0xA4B3. No bold lowered letters are defined, so the lowered x has this one form.
#define STD_SUB_x                      "\xa4\xb3"
#define STD_SUB_y                      "\xa4\xb4"
#define STD_SUB_z                      "\xa4\xb5"
// The raised capitals start at 0xA4B6, 52 codes after the raised small letters. The distance from
// a small letter to its capital is thus 0x34, both here and between the two lowered alphabets.
#define STD_SUP_A                      "\xa4\xb6"
#define STD_SUP_B                      "\xa4\xb7"
#define STD_SUP_C                      "\xa4\xb8"
#define STD_SUP_D                      "\xa4\xb9"
// A raised E. The exponent of a number in scientific notation is not marked by a glyph of this run
// as such; the raised digits start at STD_SUP_0.
#define STD_SUP_E                      "\xa4\xba"
#define STD_SUP_F                      "\xa4\xbb"
#define STD_SUP_G                      "\xa4\xbc"
#define STD_SUP_H                      "\xa4\xbd"
#define STD_SUP_I                      "\xa4\xbe"
#define STD_SUP_J                      "\xa4\xbf"
#define STD_SUP_K                      "\xa4\xc0"
#define STD_SUP_L                      "\xa4\xc1"
#define STD_SUP_M                      "\xa4\xc2"
#define STD_SUP_N                      "\xa4\xc3"
#define STD_SUP_O                      "\xa4\xc4"
#define STD_SUP_P                      "\xa4\xc5"
#define STD_SUP_Q                      "\xa4\xc6"
#define STD_SUP_R                      "\xa4\xc7"
#define STD_SUP_S                      "\xa4\xc8"
// 0xA4B6 + 19 = 0xA4C9, as T is the twentieth letter. STD_SUP_BOLD_T, 0x9D40, is the bold form,
// and a search for a transpose mark has to know which of them was written.
#define STD_SUP_T                      "\xa4\xc9"
#define STD_SUP_U                      "\xa4\xca"
#define STD_SUP_V                      "\xa4\xcb"
#define STD_SUP_W                      "\xa4\xcc"
#define STD_SUP_X                      "\xa4\xcd"
#define STD_SUP_Y                      "\xa4\xce"
// End of the raised capitals, 0xA4B6 + 25 = 0xA4CF. Unicode has circled capitals in exactly this
// range, so a conversion keeps the letter.
#define STD_SUP_Z                      "\xa4\xcf"
// The lowered capitals fall on the circled small letters of Unicode. Clearing bit 15 of 0xA4D0
// gives a circled small a, so a plain conversion would change the case as well as the position.
#define STD_SUB_A                      "\xa4\xd0"
#define STD_SUB_B                      "\xa4\xd1"
#define STD_SUB_C                      "\xa4\xd2"
#define STD_SUB_D                      "\xa4\xd3"
// The regular lowered E, 0xA4D0 + 4. STD_SUB_E_OUTLINE, 0xA073, is a separate glyph.
#define STD_SUB_E                      "\xa4\xd4"
#define STD_SUB_F                      "\xa4\xd5"
#define STD_SUB_G                      "\xa4\xd6"
#define STD_SUB_H                      "\xa4\xd7"
#define STD_SUB_I                      "\xa4\xd8"
#define STD_SUB_J                      "\xa4\xd9"
#define STD_SUB_K                      "\xa4\xda"
#define STD_SUB_L                      "\xa4\xdb"
// 0xA4D0 + 12 = 0xA4DC, M being the thirteenth letter. The lowered small m is 0x34 below, at
// 0xA4A8.
#define STD_SUB_M                      "\xa4\xdc"
#define STD_SUB_N                      "\xa4\xdd"
#define STD_SUB_O                      "\xa4\xde"
#define STD_SUB_P                      "\xa4\xdf"
#define STD_SUB_Q                      "\xa4\xe0"
#define STD_SUB_R                      "\xa4\xe1"
#define STD_SUB_S                      "\xa4\xe2"
#define STD_SUB_T                      "\xa4\xe3"
#define STD_SUB_U                      "\xa4\xe4"
#define STD_SUB_V                      "\xa4\xe5"
#define STD_SUB_W                      "\xa4\xe6"
#define STD_SUB_X                      "\xa4\xe7"
#define STD_SUB_Y                      "\xa4\xe8"
// The last of the four alphabets: 0xA482 plus 4 * 26 - 1 = 103 is 0xA4E9. The next code is a digit
// again.
#define STD_SUB_Z                      "\xa4\xe9"
// The zero of the base digits, kept apart from the run at 0xA460. The formula 0xA45F plus the
// number would give 0xA45F for 0, a code without a macro, so zero has to be handled as a special
// case.
#define STD_BASE_0                     "\xa4\xea"
// The digit is added to 0xA4F4, so 3 gives 0xA4F7. There is no zero in this run, and its place
// 0xA4F4 has no macro; code that writes numbers with these digits needs another glyph for 0.
#define STD_HP_1                       "\xa4\xf5"
// Being in the numeric font alone, these digits are answered by findGlyph with -1 in the standard
// font and with 0, the space, in the tiny font. Text that uses them is therefore tied to the
// numeric font.
#define STD_HP_2                       "\xa4\xf6"
#define STD_HP_3                       "\xa4\xf7"
#define STD_HP_4                       "\xa4\xf8"
#define STD_HP_5                       "\xa4\xf9"
#define STD_HP_6                       "\xa4\xfa"
#define STD_HP_7                       "\xa4\xfb"
#define STD_HP_8                       "\xa4\xfc"
#define STD_HP_9                       "\xa4\xfd"
// Minus comes before plus here, the other way round than in the subscript and superscript runs,
// where plus comes first. The offset of a sign cannot be carried over from those runs.
#define STD_HP_MINUS                   "\xa4\xfe"
// The second byte is 0xFF, the largest a byte can hold. Where plain char is signed it reads as -1,
// so a comparison with the number 0xFF needs a cast to an unsigned byte first.
#define STD_HP_PLUS                    "\xa4\xff"

// Geometric shapes and symbols
#define STD_MODE_F                     "\xa5\xa2"
// The two shift glyphs are apart: STD_MODE_F is 0xA5A2 in this block, STD_MODE_G is 0xA9F1 in the
// next. The pair cannot be reached from one another by adding 1.
#define STD_USER_MODE                  "\xa5\xa6"
// A status symbol on the plain white diamond U+25C7. The diamond with a filled centre, U+25C8, is
// the next code, so an error of one shows a similar but different sign.
#define STD_SERIAL_IO                  "\xa5\xc7"
#define STD_WHITE_DIAMOND_DOT          "\xa5\xc8"
// U+25ED and U+25EE, triangles with the left and the right half black. Their twins at 0x8457 and
// 0x8458 keep the same order.
#define STD_TRI_LHB                    "\xa5\xed"
#define STD_TRI_RHB                    "\xa5\xee"
// A large circle, U+25EF. It is a drawing symbol, not a letter or a zero.
#define STD_LARGE_CIRCLE               "\xa5\xef"
#define STD_BOX                        "\xa6\x10"
// The crossed box is 2 codes after the empty one, as the box with a check mark, U+2611, lies
// between them without a macro. Switching a box on means adding 2, not 1.
#define STD_BOX_X                      "\xa6\x12"
#define STD_RECYCLING                  "\xa6\x7a"
// The filled recycling sign directly follows the outlined one. The paper sign after it is 3 codes
// further on.
#define STD_RECYCLING_BLACK            "\xa6\x7b"
#define STD_PERMANENT_PAPER            "\xa6\x7e"

// Dingbats and arrows
#define STD_CHECK_MARK                 "\xa7\x13"
// U+2788 is a circled digit nine in Unicode, and the period after it falls on a circled ten. If a
// number with these separators were converted by clearing bit 15, digits would appear in the place
// of its punctuation.
#define STD_WCOMMA                     "\xa7\x88"
// A separator glyph of two bytes. A formatted number with it is longer in bytes than in
// characters, and a buffer has to be sized for the bytes.
#define STD_WPERIOD                    "\xa7\x89"
// U+29BF, a bullet within a circle. The blocks 0xA9 and 0xAB share this group with the dingbats,
// so the first byte jumps from 0xA7 to 0xA9 here.
#define STD_CIRCLED_BULLET             "\xa9\xbf"
// The outlined hourglass. STD_HOURGLASS, 0xA31B, is the other form, and the two are independent
// glyphs with widths of their own.
#define STD_HOURGLASS_WH               "\xa9\xd6"
#define STD_YX                         "\xa9\xf0"
#define STD_MODE_G                     "\xa9\xf1"
// A third set of four arrows, left, up, right, down at 0xAB60..0xAB63. Down is 0xAB60 + 3, in
// keeping with the order of the plain arrows.
#define STD_LEFT_BLOCKARROW            "\xab\x60"
#define STD_UP_BLOCKARROW              "\xab\x61"
#define STD_RIGHT_BLOCKARROW           "\xab\x62"
#define STD_DOWN_BLOCKARROW            "\xab\x63"

// Latin extended-C
#define STD_SUB_pi                     "\xac\x64"
// The three pi glyphs lie on Latin letters in Unicode: 0xAC65 would be read elsewhere as an a with
// stroke. They are apart from the other raised and lowered letters and are not reached by the
// arithmetic of those runs.
#define STD_SUP_pi                     "\xac\x65"
// A separate glyph from STD_SUP_pi, one code higher. It holds more than the pi, so a raised r must
// not be added behind it.
#define STD_SUP_pir                    "\xac\x66"
// U+2C6F, the capital A upside down. It has the shape of the "for all" sign, and as its second
// byte is 0x6F and not zero, a string can hold it where STD_FOR_ALL cannot be used.
#define STD_TURNED_A                   "\xac\x6f"

// One row of glyphNames. The bytes and the code say the same thing twice, which is what a check
// can compare: for STD_DEGREE the bytes 0x80 and 0xB0 give 0x80 * 256 + 0xB0 = 0x80B0. Both
// pointers lead to string literals, which live as long as the program, so a row can be copied
// freely and nothing has to be released.
struct glyphName_t {
  // Typed by hand in each row and not derived from the macro. When a macro is renamed the compiler
  // complains about the second column only, so this text has to be changed along with it.
  const char *name;   // the macro name, "STD_..."
  // Where plain char is signed, bytes from 0x80 up are negative: 0xA4 reads as -92. Cast to an
  // unsigned byte before multiplying by 256, or the computed code will not match the field below.
  const char *bytes;  // the glyph's bytes (one or two), then a zero byte
  // Tells the length too: a value below 0x80 is a one-byte glyph, and a value from 0x8000 up a
  // two-byte one. Nothing lies in between. For STD_FOR_ALL, 0xA200, this is the reliable source,
  // since strlen of its bytes gives 1.
  uint16_t    code;   // the byte, or first byte * 256 + second byte
};

// The codes rise strictly from row to row, so a search by code may halve the table, and a new row
// has to go to its place in that order. The names are not sorted, as the order is that of the
// codes, so a search by name must go through the rows. Being inline, the table exists once in the
// program however many sources include this header, and being constexpr it can be checked at
// compile time.
inline constexpr glyphName_t glyphNames[] = {
  {"STD_SPACE",                      STD_SPACE,                      0x0020},
  {"STD_EXCLAMATION_MARK",           STD_EXCLAMATION_MARK,           0x0021},
  {"STD_DOUBLE_QUOTE",               STD_DOUBLE_QUOTE,               0x0022},
  {"STD_NUMBER_SIGN",                STD_NUMBER_SIGN,                0x0023},
  {"STD_PERCENT",                    STD_PERCENT,                    0x0025},
  {"STD_QUOTE",                      STD_QUOTE,                      0x0027},
  {"STD_LEFT_PARENTHESIS",           STD_LEFT_PARENTHESIS,           0x0028},
  {"STD_RIGHT_PARENTHESIS",          STD_RIGHT_PARENTHESIS,          0x0029},
  {"STD_ASTERISK",                   STD_ASTERISK,                   0x002A},
  {"STD_PLUS",                       STD_PLUS,                       0x002B},
  {"STD_COMMA",                      STD_COMMA,                      0x002C},
  {"STD_MINUS",                      STD_MINUS,                      0x002D},
  {"STD_PERIOD",                     STD_PERIOD,                     0x002E},
  {"STD_SLASH",                      STD_SLASH,                      0x002F},
  {"STD_0",                          STD_0,                          0x0030},
  {"STD_COLON",                      STD_COLON,                      0x003A},
  {"STD_SEMICOLON",                  STD_SEMICOLON,                  0x003B},
  {"STD_LESS_THAN",                  STD_LESS_THAN,                  0x003C},
  {"STD_EQUAL",                      STD_EQUAL,                      0x003D},
  {"STD_GREATER_THAN",               STD_GREATER_THAN,               0x003E},
  {"STD_QUESTION_MARK",              STD_QUESTION_MARK,              0x003F},
  {"STD_LEFT_SQUARE_BRACKET",        STD_LEFT_SQUARE_BRACKET,        0x005B},
  {"STD_BACK_SLASH",                 STD_BACK_SLASH,                 0x005C},
  {"STD_RIGHT_SQUARE_BRACKET",       STD_RIGHT_SQUARE_BRACKET,       0x005D},
  {"STD_CIRCUMFLEX",                 STD_CIRCUMFLEX,                 0x005E},
  {"STD_UNDERSCORE",                 STD_UNDERSCORE,                 0x005F},
  {"STD_e",                          STD_e,                          0x0065},
  {"STD_i",                          STD_i,                          0x0069},
  {"STD_j",                          STD_j,                          0x006A},
  {"STD_PIPE",                       STD_PIPE,                       0x007C},
  {"STD_TILDE",                      STD_TILDE,                      0x007E},
  {"STD_INVERTED_EXCLAMATION_MARK",  STD_INVERTED_EXCLAMATION_MARK,  0x80A1},
  {"STD_CENT",                       STD_CENT,                       0x80A2},
  {"STD_POUND",                      STD_POUND,                      0x80A3},
  {"STD_CURRENCY",                   STD_CURRENCY,                   0x80A4},
  {"STD_YEN",                        STD_YEN,                        0x80A5},
  {"STD_BROKEN_BAR",                 STD_BROKEN_BAR,                 0x80A6},
  {"STD_SECTION",                    STD_SECTION,                    0x80A7},
  {"STD_DIARESIS",                   STD_DIARESIS,                   0x80A8},
  {"STD_COPYRIGHT",                  STD_COPYRIGHT,                  0x80A9},
  {"STD_FEMININE_ORDINAL",           STD_FEMININE_ORDINAL,           0x80AA},
  {"STD_LEFT_DOUBLE_ANGLE",          STD_LEFT_DOUBLE_ANGLE,          0x80AB},
  {"STD_NOT",                        STD_NOT,                        0x80AC},
  {"STD_SOFT_HYPHEN",                STD_SOFT_HYPHEN,                0x80AD},
  {"STD_REGISTERED",                 STD_REGISTERED,                 0x80AE},
  {"STD_MACRON",                     STD_MACRON,                     0x80AF},
  {"STD_DEGREE",                     STD_DEGREE,                     0x80B0},
  {"STD_PLUS_MINUS",                 STD_PLUS_MINUS,                 0x80B1},
  {"STD_LATIN1_SUP_2",               STD_LATIN1_SUP_2,               0x80B2},
  {"STD_LATIN1_SUP_3",               STD_LATIN1_SUP_3,               0x80B3},
  {"STD_ACUTE",                      STD_ACUTE,                      0x80B4},
  {"STD_MICRO",                      STD_MICRO,                      0x80B5},
  {"STD_PILCROW",                    STD_PILCROW,                    0x80B6},
  {"STD_DOT",                        STD_DOT,                        0x80B7},
  {"STD_CEDILLA",                    STD_CEDILLA,                    0x80B8},
  {"STD_LATIN1_SUP_1",               STD_LATIN1_SUP_1,               0x80B9},
  {"STD_MASCULINE_ORDINAL",          STD_MASCULINE_ORDINAL,          0x80BA},
  {"STD_RIGHT_DOUBLE_ANGLE",         STD_RIGHT_DOUBLE_ANGLE,         0x80BB},
  {"STD_ONE_QUARTER",                STD_ONE_QUARTER,                0x80BC},
  {"STD_ONE_HALF",                   STD_ONE_HALF,                   0x80BD},
  {"STD_THREE_QUARTERS",             STD_THREE_QUARTERS,             0x80BE},
  {"STD_INVERTED_QUESTION_MARK",     STD_INVERTED_QUESTION_MARK,     0x80BF},
  {"STD_A_GRAVE",                    STD_A_GRAVE,                    0x80C0},
  {"STD_A_ACUTE",                    STD_A_ACUTE,                    0x80C1},
  {"STD_A_CIRC",                     STD_A_CIRC,                     0x80C2},
  {"STD_A_TILDE",                    STD_A_TILDE,                    0x80C3},
  {"STD_A_DIARESIS",                 STD_A_DIARESIS,                 0x80C4},
  {"STD_A_RING",                     STD_A_RING,                     0x80C5},
  {"STD_AE",                         STD_AE,                         0x80C6},
  {"STD_C_CEDILLA",                  STD_C_CEDILLA,                  0x80C7},
  {"STD_E_GRAVE",                    STD_E_GRAVE,                    0x80C8},
  {"STD_E_ACUTE",                    STD_E_ACUTE,                    0x80C9},
  {"STD_E_CIRC",                     STD_E_CIRC,                     0x80CA},
  {"STD_E_DIARESIS",                 STD_E_DIARESIS,                 0x80CB},
  {"STD_I_GRAVE",                    STD_I_GRAVE,                    0x80CC},
  {"STD_I_ACUTE",                    STD_I_ACUTE,                    0x80CD},
  {"STD_I_CIRC",                     STD_I_CIRC,                     0x80CE},
  {"STD_I_DIARESIS",                 STD_I_DIARESIS,                 0x80CF},
  {"STD_ETH",                        STD_ETH,                        0x80D0},
  {"STD_N_TILDE",                    STD_N_TILDE,                    0x80D1},
  {"STD_O_GRAVE",                    STD_O_GRAVE,                    0x80D2},
  {"STD_O_ACUTE",                    STD_O_ACUTE,                    0x80D3},
  {"STD_O_CIRC",                     STD_O_CIRC,                     0x80D4},
  {"STD_O_TILDE",                    STD_O_TILDE,                    0x80D5},
  {"STD_O_DIARESIS",                 STD_O_DIARESIS,                 0x80D6},
  {"STD_CROSS",                      STD_CROSS,                      0x80D7},
  {"STD_O_STROKE",                   STD_O_STROKE,                   0x80D8},
  {"STD_U_GRAVE",                    STD_U_GRAVE,                    0x80D9},
  {"STD_U_ACUTE",                    STD_U_ACUTE,                    0x80DA},
  {"STD_U_CIRC",                     STD_U_CIRC,                     0x80DB},
  {"STD_U_DIARESIS",                 STD_U_DIARESIS,                 0x80DC},
  {"STD_Y_ACUTE",                    STD_Y_ACUTE,                    0x80DD},
  {"STD_THORN",                      STD_THORN,                      0x80DE},
  {"STD_s_SHARP",                    STD_s_SHARP,                    0x80DF},
  {"STD_a_GRAVE",                    STD_a_GRAVE,                    0x80E0},
  {"STD_a_ACUTE",                    STD_a_ACUTE,                    0x80E1},
  {"STD_a_CIRC",                     STD_a_CIRC,                     0x80E2},
  {"STD_a_TILDE",                    STD_a_TILDE,                    0x80E3},
  {"STD_a_DIARESIS",                 STD_a_DIARESIS,                 0x80E4},
  {"STD_a_RING",                     STD_a_RING,                     0x80E5},
  {"STD_ae",                         STD_ae,                         0x80E6},
  {"STD_c_CEDILLA",                  STD_c_CEDILLA,                  0x80E7},
  {"STD_e_GRAVE",                    STD_e_GRAVE,                    0x80E8},
  {"STD_e_ACUTE",                    STD_e_ACUTE,                    0x80E9},
  {"STD_e_CIRC",                     STD_e_CIRC,                     0x80EA},
  {"STD_e_DIARESIS",                 STD_e_DIARESIS,                 0x80EB},
  {"STD_i_GRAVE",                    STD_i_GRAVE,                    0x80EC},
  {"STD_i_ACUTE",                    STD_i_ACUTE,                    0x80ED},
  {"STD_i_CIRC",                     STD_i_CIRC,                     0x80EE},
  {"STD_i_DIARESIS",                 STD_i_DIARESIS,                 0x80EF},
  {"STD_eth",                        STD_eth,                        0x80F0},
  {"STD_n_TILDE",                    STD_n_TILDE,                    0x80F1},
  {"STD_o_GRAVE",                    STD_o_GRAVE,                    0x80F2},
  {"STD_o_ACUTE",                    STD_o_ACUTE,                    0x80F3},
  {"STD_o_CIRC",                     STD_o_CIRC,                     0x80F4},
  {"STD_o_TILDE",                    STD_o_TILDE,                    0x80F5},
  {"STD_o_DIARESIS",                 STD_o_DIARESIS,                 0x80F6},
  {"STD_DIVIDE",                     STD_DIVIDE,                     0x80F7},
  {"STD_o_STROKE",                   STD_o_STROKE,                   0x80F8},
  {"STD_u_GRAVE",                    STD_u_GRAVE,                    0x80F9},
  {"STD_u_ACUTE",                    STD_u_ACUTE,                    0x80FA},
  {"STD_u_CIRC",                     STD_u_CIRC,                     0x80FB},
  {"STD_u_DIARESIS",                 STD_u_DIARESIS,                 0x80FC},
  {"STD_y_ACUTE",                    STD_y_ACUTE,                    0x80FD},
  {"STD_thorn",                      STD_thorn,                      0x80FE},
  {"STD_y_DIARESIS",                 STD_y_DIARESIS,                 0x80FF},
  {"STD_a_MACRON",                   STD_a_MACRON,                   0x8101},
  {"STD_A_BREVE",                    STD_A_BREVE,                    0x8102},
  {"STD_a_BREVE",                    STD_a_BREVE,                    0x8103},
  {"STD_A_OGONEK",                   STD_A_OGONEK,                   0x8104},
  {"STD_a_OGONEK",                   STD_a_OGONEK,                   0x8105},
  {"STD_C_ACUTE",                    STD_C_ACUTE,                    0x8106},
  {"STD_c_ACUTE",                    STD_c_ACUTE,                    0x8107},
  {"STD_C_CIRC",                     STD_C_CIRC,                     0x8108},
  {"STD_c_CIRC",                     STD_c_CIRC,                     0x8109},
  {"STD_C_DOT",                      STD_C_DOT,                      0x810A},
  {"STD_c_DOT",                      STD_c_DOT,                      0x810B},
  {"STD_C_CARON",                    STD_C_CARON,                    0x810C},
  {"STD_c_CARON",                    STD_c_CARON,                    0x810D},
  {"STD_D_CARON",                    STD_D_CARON,                    0x810E},
  {"STD_d_CARON",                    STD_d_CARON,                    0x810F},
  {"STD_D_STROKE",                   STD_D_STROKE,                   0x8110},
  {"STD_d_STROKE",                   STD_d_STROKE,                   0x8111},
  {"STD_E_MACRON",                   STD_E_MACRON,                   0x8112},
  {"STD_e_MACRON",                   STD_e_MACRON,                   0x8113},
  {"STD_E_BREVE",                    STD_E_BREVE,                    0x8114},
  {"STD_e_BREVE",                    STD_e_BREVE,                    0x8115},
  {"STD_E_DOT",                      STD_E_DOT,                      0x8116},
  {"STD_e_DOT",                      STD_e_DOT,                      0x8117},
  {"STD_E_OGONEK",                   STD_E_OGONEK,                   0x8118},
  {"STD_e_OGONEK",                   STD_e_OGONEK,                   0x8119},
  {"STD_E_CARON",                    STD_E_CARON,                    0x811A},
  {"STD_e_CARON",                    STD_e_CARON,                    0x811B},
  {"STD_G_CIRC",                     STD_G_CIRC,                     0x811C},
  {"STD_g_CIRC",                     STD_g_CIRC,                     0x811D},
  {"STD_G_BREVE",                    STD_G_BREVE,                    0x811E},
  {"STD_g_BREVE",                    STD_g_BREVE,                    0x811F},
  {"STD_G_DOT",                      STD_G_DOT,                      0x8120},
  {"STD_g_DOT",                      STD_g_DOT,                      0x8121},
  {"STD_G_CEDILLA",                  STD_G_CEDILLA,                  0x8122},
  {"STD_g_CEDILLA",                  STD_g_CEDILLA,                  0x8123},
  {"STD_H_CIRC",                     STD_H_CIRC,                     0x8124},
  {"STD_h_CIRC",                     STD_h_CIRC,                     0x8125},
  {"STD_H_STROKE",                   STD_H_STROKE,                   0x8126},
  {"STD_h_STROKE",                   STD_h_STROKE,                   0x8127},
  {"STD_I_TILDE",                    STD_I_TILDE,                    0x8128},
  {"STD_i_TILDE",                    STD_i_TILDE,                    0x8129},
  {"STD_I_MACRON",                   STD_I_MACRON,                   0x812A},
  {"STD_i_MACRON",                   STD_i_MACRON,                   0x812B},
  {"STD_I_BREVE",                    STD_I_BREVE,                    0x812C},
  {"STD_i_BREVE",                    STD_i_BREVE,                    0x812D},
  {"STD_I_OGONEK",                   STD_I_OGONEK,                   0x812E},
  {"STD_i_OGONEK",                   STD_i_OGONEK,                   0x812F},
  {"STD_I_DOT",                      STD_I_DOT,                      0x8130},
  {"STD_i_DOTLESS",                  STD_i_DOTLESS,                  0x8131},
  {"STD_j_CIRC",                     STD_j_CIRC,                     0x8135},
  {"STD_k_CEDILLA",                  STD_k_CEDILLA,                  0x8137},
  {"STD_L_ACUTE",                    STD_L_ACUTE,                    0x8139},
  {"STD_l_ACUTE",                    STD_l_ACUTE,                    0x813A},
  {"STD_L_CARON",                    STD_L_CARON,                    0x813D},
  {"STD_l_CARON",                    STD_l_CARON,                    0x813E},
  {"STD_L_STROKE",                   STD_L_STROKE,                   0x8141},
  {"STD_l_STROKE",                   STD_l_STROKE,                   0x8142},
  {"STD_N_ACUTE",                    STD_N_ACUTE,                    0x8143},
  {"STD_n_ACUTE",                    STD_n_ACUTE,                    0x8144},
  {"STD_N_CARON",                    STD_N_CARON,                    0x8147},
  {"STD_n_CARON",                    STD_n_CARON,                    0x8148},
  {"STD_O_MACRON",                   STD_O_MACRON,                   0x814C},
  {"STD_o_MACRON",                   STD_o_MACRON,                   0x814D},
  {"STD_O_BREVE",                    STD_O_BREVE,                    0x814E},
  {"STD_o_BREVE",                    STD_o_BREVE,                    0x814F},
  {"STD_OE",                         STD_OE,                         0x8152},
  {"STD_oe",                         STD_oe,                         0x8153},
  {"STD_R_ACUTE",                    STD_R_ACUTE,                    0x8154},
  {"STD_r_ACUTE",                    STD_r_ACUTE,                    0x8155},
  {"STD_R_CARON",                    STD_R_CARON,                    0x8158},
  {"STD_r_CARON",                    STD_r_CARON,                    0x8159},
  {"STD_S_ACUTE",                    STD_S_ACUTE,                    0x815A},
  {"STD_s_ACUTE",                    STD_s_ACUTE,                    0x815B},
  {"STD_S_CEDILLA",                  STD_S_CEDILLA,                  0x815E},
  {"STD_s_CEDILLA",                  STD_s_CEDILLA,                  0x815F},
  {"STD_S_CARON",                    STD_S_CARON,                    0x8160},
  {"STD_s_CARON",                    STD_s_CARON,                    0x8161},
  {"STD_T_CEDILLA",                  STD_T_CEDILLA,                  0x8162},
  {"STD_t_CEDILLA",                  STD_t_CEDILLA,                  0x8163},
  {"STD_T_CARON",                    STD_T_CARON,                    0x8164},
  {"STD_t_CARON",                    STD_t_CARON,                    0x8165},
  {"STD_U_TILDE",                    STD_U_TILDE,                    0x8168},
  {"STD_u_TILDE",                    STD_u_TILDE,                    0x8169},
  {"STD_U_MACRON",                   STD_U_MACRON,                   0x816A},
  {"STD_u_MACRON",                   STD_u_MACRON,                   0x816B},
  {"STD_U_BREVE",                    STD_U_BREVE,                    0x816C},
  {"STD_u_BREVE",                    STD_u_BREVE,                    0x816D},
  {"STD_U_RING",                     STD_U_RING,                     0x816E},
  {"STD_u_RING",                     STD_u_RING,                     0x816F},
  {"STD_U_OGONEK",                   STD_U_OGONEK,                   0x8172},
  {"STD_u_OGONEK",                   STD_u_OGONEK,                   0x8173},
  {"STD_W_CIRC",                     STD_W_CIRC,                     0x8174},
  {"STD_w_CIRC",                     STD_w_CIRC,                     0x8175},
  {"STD_Y_CIRC",                     STD_Y_CIRC,                     0x8176},
  {"STD_y_CIRC",                     STD_y_CIRC,                     0x8177},
  {"STD_Y_DIARESIS",                 STD_Y_DIARESIS,                 0x8178},
  {"STD_Z_ACUTE",                    STD_Z_ACUTE,                    0x8179},
  {"STD_z_ACUTE",                    STD_z_ACUTE,                    0x817A},
  {"STD_Z_DOT",                      STD_Z_DOT,                      0x817B},
  {"STD_z_DOT",                      STD_z_DOT,                      0x817C},
  {"STD_Z_CARON",                    STD_Z_CARON,                    0x817D},
  {"STD_z_CARON",                    STD_z_CARON,                    0x817E},
  {"STD_s_LONG",                     STD_s_LONG,                     0x817F},
  {"STD_f_HOOK",                     STD_f_HOOK,                     0x8192},
  {"STD_Y_BAR",                      STD_Y_BAR,                      0x8232},
  {"STD_y_BAR",                      STD_y_BAR,                      0x8233},
  {"STD_SUP_BOLD_h",                 STD_SUP_BOLD_h,                 0x82B0},
  {"STD_SUP_BOLD_r",                 STD_SUP_BOLD_r,                 0x82B3},
  {"STD_NQUOTE",                     STD_NQUOTE,                     0x82BC},
  {"STD_SUP_BOLD_x",                 STD_SUP_BOLD_x,                 0x82E3},
  {"STD_x_BAR",                      STD_x_BAR,                      0x8378},
  {"STD_x_CIRC",                     STD_x_CIRC,                     0x8379},
  {"STD_YOT",                        STD_YOT,                        0x837F},
  {"STD_u_BAR",                      STD_u_BAR,                      0x8380},
  {"STD_v_BAR",                      STD_v_BAR,                      0x8381},
  {"STD_w_BAR",                      STD_w_BAR,                      0x8382},
  {"STD_GLYPH_8383",                 STD_GLYPH_8383,                 0x8383},
  {"STD_GLYPH_838B",                 STD_GLYPH_838B,                 0x838B},
  {"STD_GLYPH_838D",                 STD_GLYPH_838D,                 0x838D},
  {"STD_iota_DIALYTIKA_TONOS",       STD_iota_DIALYTIKA_TONOS,       0x8390},
  {"STD_ALPHA",                      STD_ALPHA,                      0x8391},
  {"STD_BETA",                       STD_BETA,                       0x8392},
  {"STD_GAMMA",                      STD_GAMMA,                      0x8393},
  {"STD_DELTA",                      STD_DELTA,                      0x8394},
  {"STD_EPSILON",                    STD_EPSILON,                    0x8395},
  {"STD_ZETA",                       STD_ZETA,                       0x8396},
  {"STD_ETA",                        STD_ETA,                        0x8397},
  {"STD_THETA",                      STD_THETA,                      0x8398},
  {"STD_IOTA",                       STD_IOTA,                       0x8399},
  {"STD_KAPPA",                      STD_KAPPA,                      0x839A},
  {"STD_LAMBDA",                     STD_LAMBDA,                     0x839B},
  {"STD_MU",                         STD_MU,                         0x839C},
  {"STD_NU",                         STD_NU,                         0x839D},
  {"STD_XI",                         STD_XI,                         0x839E},
  {"STD_OMICRON",                    STD_OMICRON,                    0x839F},
  {"STD_PI",                         STD_PI,                         0x83A0},
  {"STD_RHO",                        STD_RHO,                        0x83A1},
  {"STD_GLYPH_83A2",                 STD_GLYPH_83A2,                 0x83A2},
  {"STD_SIGMA",                      STD_SIGMA,                      0x83A3},
  {"STD_TAU",                        STD_TAU,                        0x83A4},
  {"STD_UPSILON",                    STD_UPSILON,                    0x83A5},
  {"STD_PHI",                        STD_PHI,                        0x83A6},
  {"STD_CHI",                        STD_CHI,                        0x83A7},
  {"STD_PSI",                        STD_PSI,                        0x83A8},
  {"STD_OMEGA",                      STD_OMEGA,                      0x83A9},
  {"STD_IOTA_DIALYTIKA",             STD_IOTA_DIALYTIKA,             0x83AA},
  {"STD_UPSILON_DIALYTIKA",          STD_UPSILON_DIALYTIKA,          0x83AB},
  {"STD_alpha_TONOS",                STD_alpha_TONOS,                0x83AC},
  {"STD_epsilon_TONOS",              STD_epsilon_TONOS,              0x83AD},
  {"STD_eta_TONOS",                  STD_eta_TONOS,                  0x83AE},
  {"STD_iota_TONOS",                 STD_iota_TONOS,                 0x83AF},
  {"STD_upsilon_DIALYTIKA_TONOS",    STD_upsilon_DIALYTIKA_TONOS,    0x83B0},
  {"STD_alpha",                      STD_alpha,                      0x83B1},
  {"STD_beta",                       STD_beta,                       0x83B2},
  {"STD_gamma",                      STD_gamma,                      0x83B3},
  {"STD_delta",                      STD_delta,                      0x83B4},
  {"STD_epsilon",                    STD_epsilon,                    0x83B5},
  {"STD_zeta",                       STD_zeta,                       0x83B6},
  {"STD_eta",                        STD_eta,                        0x83B7},
  {"STD_theta_m",                    STD_theta_m,                    0x83B8},
  {"STD_iota",                       STD_iota,                       0x83B9},
  {"STD_kappa",                      STD_kappa,                      0x83BA},
  {"STD_lambda",                     STD_lambda,                     0x83BB},
  {"STD_mu",                         STD_mu,                         0x83BC},
  {"STD_nu",                         STD_nu,                         0x83BD},
  {"STD_xi",                         STD_xi,                         0x83BE},
  {"STD_omicron",                    STD_omicron,                    0x83BF},
  {"STD_pi",                         STD_pi,                         0x83C0},
  {"STD_rho",                        STD_rho,                        0x83C1},
  {"STD_sigma_FINAL",                STD_sigma_FINAL,                0x83C2},
  {"STD_sigma",                      STD_sigma,                      0x83C3},
  {"STD_tau",                        STD_tau,                        0x83C4},
  {"STD_upsilon",                    STD_upsilon,                    0x83C5},
  {"STD_phi",                        STD_phi,                        0x83C6},
  {"STD_chi",                        STD_chi,                        0x83C7},
  {"STD_psi",                        STD_psi,                        0x83C8},
  {"STD_omega",                      STD_omega,                      0x83C9},
  {"STD_iota_DIALYTIKA",             STD_iota_DIALYTIKA,             0x83CA},
  {"STD_upsilon_DIALYTIKA",          STD_upsilon_DIALYTIKA,          0x83CB},
  {"STD_omicron_TONOS",              STD_omicron_TONOS,              0x83CC},
  {"STD_upsilon_TONOS",              STD_upsilon_TONOS,              0x83CD},
  {"STD_omega_TONOS",                STD_omega_TONOS,                0x83CE},
  {"STD_theta",                      STD_theta,                      0x83D1},
  {"STD_phi_m",                      STD_phi_m,                      0x83D5},
  {"STD_QOPPA",                      STD_QOPPA,                      0x83D8},
  {"STD_qoppa",                      STD_qoppa,                      0x83D9},
  {"STD_DIGAMMA",                    STD_DIGAMMA,                    0x83DC},
  {"STD_digamma",                    STD_digamma,                    0x83DD},
  {"STD_SAMPI",                      STD_SAMPI,                      0x83E0},
  {"STD_sampi",                      STD_sampi,                      0x83E1},
  {"STD_M_ALPHA",                    STD_M_ALPHA,                    0x8450},
  {"STD_N_ASTERISK",                 STD_N_ASTERISK,                 0x8451},
  {"STD_D_MINUS1",                   STD_D_MINUS1,                   0x8452},
  {"STD_K_ASTERISK",                 STD_K_ASTERISK,                 0x8453},
  {"STD_1_ASTERISK",                 STD_1_ASTERISK,                 0x8454},
  {"STD_EQUALS_SH",                  STD_EQUALS_SH,                  0x8455},
  {"STD_P_2",                        STD_P_2,                        0x8456},
  {"STD_TRI_LHB_2",                  STD_TRI_LHB_2,                  0x8457},
  {"STD_TRI_RHB_2",                  STD_TRI_RHB_2,                  0x8458},
  {"STD_SUP_BOLD_T",                 STD_SUP_BOLD_T,                 0x9D40},
  {"STD_SUP_BOLD_g",                 STD_SUP_BOLD_g,                 0x9D4D},
  {"STD_SUP_BOLD_f",                 STD_SUP_BOLD_f,                 0x9DA0},
  {"STD_s_LONG_HIGH_STROKE",         STD_s_LONG_HIGH_STROKE,         0x9E9D},
  {"STD_delta_LATIN",                STD_delta_LATIN,                0x9E9F},
  {"STD_SPACE_EM",                   STD_SPACE_EM,                   0xA003},
  {"STD_SPACE_3_PER_EM",             STD_SPACE_3_PER_EM,             0xA004},
  {"STD_SPACE_4_PER_EM",             STD_SPACE_4_PER_EM,             0xA005},
  {"STD_SPACE_6_PER_EM",             STD_SPACE_6_PER_EM,             0xA006},
  {"STD_SPACE_FIGURE",               STD_SPACE_FIGURE,               0xA007},
  {"STD_SPACE_PUNCTUATION",          STD_SPACE_PUNCTUATION,          0xA008},
  {"STD_SPACE_HAIR",                 STD_SPACE_HAIR,                 0xA00A},
  {"STD_LEFT_SINGLE_QUOTE",          STD_LEFT_SINGLE_QUOTE,          0xA018},
  {"STD_RIGHT_SINGLE_QUOTE",         STD_RIGHT_SINGLE_QUOTE,         0xA019},
  {"STD_SINGLE_LOW_QUOTE",           STD_SINGLE_LOW_QUOTE,           0xA01A},
  {"STD_SINGLE_HIGH_QUOTE",          STD_SINGLE_HIGH_QUOTE,          0xA01B},
  {"STD_LEFT_DOUBLE_QUOTE",          STD_LEFT_DOUBLE_QUOTE,          0xA01C},
  {"STD_RIGHT_DOUBLE_QUOTE",         STD_RIGHT_DOUBLE_QUOTE,         0xA01D},
  {"STD_DOUBLE_LOW_QUOTE",           STD_DOUBLE_LOW_QUOTE,           0xA01E},
  {"STD_DOUBLE_HIGH_QUOTE",          STD_DOUBLE_HIGH_QUOTE,          0xA01F},
  {"STD_HP_PERIOD",                  STD_HP_PERIOD,                  0xA024},
  {"STD_ELLIPSIS",                   STD_ELLIPSIS,                   0xA026},
  {"STD_BINARY_ONE",                 STD_BINARY_ONE,                 0xA027},
  {"STD_SUB_E_OUTLINE",              STD_SUB_E_OUTLINE,              0xA073},
  {"STD_SUB_0",                      STD_SUB_0,                      0xA080},
  {"STD_SUB_1",                      STD_SUB_1,                      0xA081},
  {"STD_SUB_2",                      STD_SUB_2,                      0xA082},
  {"STD_SUB_3",                      STD_SUB_3,                      0xA083},
  {"STD_SUB_4",                      STD_SUB_4,                      0xA084},
  {"STD_SUB_5",                      STD_SUB_5,                      0xA085},
  {"STD_SUB_6",                      STD_SUB_6,                      0xA086},
  {"STD_SUB_7",                      STD_SUB_7,                      0xA087},
  {"STD_SUB_8",                      STD_SUB_8,                      0xA088},
  {"STD_SUB_9",                      STD_SUB_9,                      0xA089},
  {"STD_SUB_PLUS",                   STD_SUB_PLUS,                   0xA08A},
  {"STD_SUB_MINUS",                  STD_SUB_MINUS,                  0xA08B},
  {"STD_SUP_ASTERISK",               STD_SUP_ASTERISK,               0xA08F},
  {"STD_SUP_INFINITY",               STD_SUP_INFINITY,               0xA09E},
  {"STD_SUB_INFINITY",               STD_SUB_INFINITY,               0xA09F},
  {"STD_EURO",                       STD_EURO,                       0xA0AC},
  {"STD_COMPLEX_C",                  STD_COMPLEX_C,                  0xA102},
  {"STD_PLANCK",                     STD_PLANCK,                     0xA10E},
  {"STD_PLANCK_2PI",                 STD_PLANCK_2PI,                 0xA10F},
  {"STD_IRRATIONAL_I",               STD_IRRATIONAL_I,               0xA110},
  {"STD_litre",                      STD_litre,                      0xA113},
  {"STD_NATURAL_N",                  STD_NATURAL_N,                  0xA115},
  {"STD_RATIONAL_Q",                 STD_RATIONAL_Q,                 0xA11A},
  {"STD_REAL_R",                     STD_REAL_R,                     0xA11D},
  {"STD_INTEGER_Z",                  STD_INTEGER_Z,                  0xA124},
  {"STD_INTEGER_Z_SMALL",            STD_INTEGER_Z_SMALL,            0xA125},
  {"STD_TIME_T",                     STD_TIME_T,                     0xA138},
  {"STD_DATE_D",                     STD_DATE_D,                     0xA145},
  {"STD_EulerE",                     STD_EulerE,                     0xA147},
  {"STD_op_i",                       STD_op_i,                       0xA148},
  {"STD_op_j",                       STD_op_j,                       0xA149},
  {"STD_SUP_0",                      STD_SUP_0,                      0xA160},
  {"STD_SUP_1",                      STD_SUP_1,                      0xA161},
  {"STD_SUP_2",                      STD_SUP_2,                      0xA162},
  {"STD_SUP_3",                      STD_SUP_3,                      0xA163},
  {"STD_SUP_4",                      STD_SUP_4,                      0xA164},
  {"STD_SUP_5",                      STD_SUP_5,                      0xA165},
  {"STD_SUP_6",                      STD_SUP_6,                      0xA166},
  {"STD_SUP_7",                      STD_SUP_7,                      0xA167},
  {"STD_SUP_8",                      STD_SUP_8,                      0xA168},
  {"STD_SUP_9",                      STD_SUP_9,                      0xA169},
  {"STD_SUP_PLUS",                   STD_SUP_PLUS,                   0xA16A},
  {"STD_SUP_MINUS",                  STD_SUP_MINUS,                  0xA16B},
  {"STD_LEFT_ARROW",                 STD_LEFT_ARROW,                 0xA190},
  {"STD_UP_ARROW",                   STD_UP_ARROW,                   0xA191},
  {"STD_RIGHT_ARROW",                STD_RIGHT_ARROW,                0xA192},
  {"STD_DOWN_ARROW",                 STD_DOWN_ARROW,                 0xA193},
  {"STD_LEFT_RIGHT_ARROWS",          STD_LEFT_RIGHT_ARROWS,          0xA194},
  {"STD_UP_DOWN_ARROWS",             STD_UP_DOWN_ARROWS,             0xA195},
  {"STD_CR",                         STD_CR,                         0xA1B5},
  {"STD_RIGHT_SHORT_ARROW",          STD_RIGHT_SHORT_ARROW,          0xA1C0},
  {"STD_RIGHT_OVER_LEFT_ARROW",      STD_RIGHT_OVER_LEFT_ARROW,      0xA1C4},
  {"STD_UP_PAIRED_ARROWS",           STD_UP_PAIRED_ARROWS,           0xA1C8},
  {"STD_BST",                        STD_BST,                        0xA1C9},
  {"STD_DOWN_PAIRED_ARROWS",         STD_DOWN_PAIRED_ARROWS,         0xA1CA},
  {"STD_SST",                        STD_SST,                        0xA1CB},
  {"STD_HAMBURGER",                  STD_HAMBURGER,                  0xA1CC},
  {"STD_RIGHT_DOUBLE_ARROW",         STD_RIGHT_DOUBLE_ARROW,         0xA1D2},
  {"STD_LEFT_RIGHT_DOUBLE_ARROW",    STD_LEFT_RIGHT_DOUBLE_ARROW,    0xA1D4},
  {"STD_LEFT_DASHARROW",             STD_LEFT_DASHARROW,             0xA1E0},
  {"STD_UP_DASHARROW",               STD_UP_DASHARROW,               0xA1E1},
  {"STD_RIGHT_DASHARROW",            STD_RIGHT_DASHARROW,            0xA1E2},
  {"STD_DOWN_DASHARROW",             STD_DOWN_DASHARROW,             0xA1E3},
  {"STD_HOLLOW_UP_ARROW",            STD_HOLLOW_UP_ARROW,            0xA1E7},
  {"STD_HOLLOW_DOWN_ARROW",          STD_HOLLOW_DOWN_ARROW,          0xA1E9},
  {"STD_FOR_ALL",                    STD_FOR_ALL,                    0xA200},
  {"STD_COMPLEMENT",                 STD_COMPLEMENT,                 0xA201},
  {"STD_PARTIAL_DIFF",               STD_PARTIAL_DIFF,               0xA202},
  {"STD_THERE_EXISTS",               STD_THERE_EXISTS,               0xA203},
  {"STD_THERE_DOES_NOT_EXIST",       STD_THERE_DOES_NOT_EXIST,       0xA204},
  {"STD_EMPTY_SET",                  STD_EMPTY_SET,                  0xA205},
  {"STD_INCREMENT",                  STD_INCREMENT,                  0xA206},
  {"STD_NABLA",                      STD_NABLA,                      0xA207},
  {"STD_ELEMENT_OF",                 STD_ELEMENT_OF,                 0xA208},
  {"STD_NOT_ELEMENT_OF",             STD_NOT_ELEMENT_OF,             0xA209},
  {"STD_CONTAINS",                   STD_CONTAINS,                   0xA20B},
  {"STD_DOES_NOT_CONTAIN",           STD_DOES_NOT_CONTAIN,           0xA20C},
  {"STD_BINARY_ZERO",                STD_BINARY_ZERO,                0xA20E},
  {"STD_PRODUCT",                    STD_PRODUCT,                    0xA20F},
  {"STD_SUM",                        STD_SUM,                        0xA211},
  {"STD_MINUS_PLUS",                 STD_MINUS_PLUS,                 0xA213},
  {"STD_RING",                       STD_RING,                       0xA218},
  {"STD_BULLET",                     STD_BULLET,                     0xA219},
  {"STD_SQUARE_ROOT",                STD_SQUARE_ROOT,                0xA21A},
  {"STD_CUBE_ROOT",                  STD_CUBE_ROOT,                  0xA21B},
  {"STD_xTH_ROOT",                   STD_xTH_ROOT,                   0xA21C},
  {"STD_PROPORTIONAL",               STD_PROPORTIONAL,               0xA21D},
  {"STD_INFINITY",                   STD_INFINITY,                   0xA21E},
  {"STD_RIGHT_ANGLE",                STD_RIGHT_ANGLE,                0xA21F},
  {"STD_ANGLE",                      STD_ANGLE,                      0xA220},
  {"STD_MEASURED_ANGLE",             STD_MEASURED_ANGLE,             0xA221},
  {"STD_SPHERICAL_ANGLE",            STD_SPHERICAL_ANGLE,            0xA222},
  {"STD_DIVIDES",                    STD_DIVIDES,                    0xA223},
  {"STD_DOES_NOT_DIVIDE",            STD_DOES_NOT_DIVIDE,            0xA224},
  {"STD_PARALLEL",                   STD_PARALLEL,                   0xA225},
  {"STD_NOT_PARALLEL",               STD_NOT_PARALLEL,               0xA226},
  {"STD_AND",                        STD_AND,                        0xA227},
  {"STD_OR",                         STD_OR,                         0xA228},
  {"STD_INTERSECTION",               STD_INTERSECTION,               0xA229},
  {"STD_UNION",                      STD_UNION,                      0xA22A},
  {"STD_INTEGRAL",                   STD_INTEGRAL,                   0xA22B},
  {"STD_DOUBLE_INTEGRAL",            STD_DOUBLE_INTEGRAL,            0xA22C},
  {"STD_TRIPLE_INTEGRAL",            STD_TRIPLE_INTEGRAL,            0xA22D},
  {"STD_CONTOUR_INTEGRAL",           STD_CONTOUR_INTEGRAL,           0xA22E},
  {"STD_SURFACE_INTEGRAL",           STD_SURFACE_INTEGRAL,           0xA22F},
  {"STD_VOLUME_INTEGRAL",            STD_VOLUME_INTEGRAL,            0xA230},
  {"STD_RATIO",                      STD_RATIO,                      0xA236},
  {"STD_ASYMPTOTICALLY_EQUAL",       STD_ASYMPTOTICALLY_EQUAL,       0xA243},
  {"STD_ALMOST_EQUAL",               STD_ALMOST_EQUAL,               0xA248},
  {"STD_COLON_EQUALS",               STD_COLON_EQUALS,               0xA254},
  {"STD_CORRESPONDS_TO",             STD_CORRESPONDS_TO,             0xA258},
  {"STD_ESTIMATES",                  STD_ESTIMATES,                  0xA259},
  {"STD_NOT_EQUAL",                  STD_NOT_EQUAL,                  0xA260},
  {"STD_IDENTICAL_TO",               STD_IDENTICAL_TO,               0xA261},
  {"STD_LESS_EQUAL",                 STD_LESS_EQUAL,                 0xA264},
  {"STD_GREATER_EQUAL",              STD_GREATER_EQUAL,              0xA265},
  {"STD_MUCH_LESS",                  STD_MUCH_LESS,                  0xA26A},
  {"STD_MUCH_GREATER",               STD_MUCH_GREATER,               0xA26B},
  {"STD_SUBSET_OF",                  STD_SUBSET_OF,                  0xA282},
  {"STD_NOT_SUBSET_OF",              STD_NOT_SUBSET_OF,              0xA284},
  {"STD_SUB_EARTH",                  STD_SUB_EARTH,                  0xA295},
  {"STD_SUB_alpha",                  STD_SUB_alpha,                  0xA296},
  {"STD_SUB_delta",                  STD_SUB_delta,                  0xA297},
  {"STD_SUB_mu",                     STD_SUB_mu,                     0xA298},
  {"STD_SUN",                        STD_SUN,                        0xA299},
  {"STD_SUB_SUN",                    STD_SUB_SUN,                    0xA29A},
  {"STD_RIGHT_TACK",                 STD_RIGHT_TACK,                 0xA2A2},
  {"STD_DOWN_TACK",                  STD_DOWN_TACK,                  0xA2A4},
  {"STD_UP_TACK",                    STD_UP_TACK,                    0xA2A5},
  {"STD_XOR",                        STD_XOR,                        0xA2BB},
  {"STD_NAND",                       STD_NAND,                       0xA2BC},
  {"STD_NOR",                        STD_NOR,                        0xA2BD},
  {"STD_WDOT",                       STD_WDOT,                       0xA2C5},
  {"STD_WATCH",                      STD_WATCH,                      0xA31A},
  {"STD_HOURGLASS",                  STD_HOURGLASS,                  0xA31B},
  {"STD_UNDO",                       STD_UNDO,                       0xA38C},
  {"STD_DIRECT_CURRENT",             STD_DIRECT_CURRENT,             0xA393},
  {"STD_PRINTER",                    STD_PRINTER,                    0xA399},
  {"STD_MAT_TL",                     STD_MAT_TL,                     0xA3A1},
  {"STD_MAT_ML",                     STD_MAT_ML,                     0xA3A2},
  {"STD_MAT_BL",                     STD_MAT_BL,                     0xA3A3},
  {"STD_MAT_TR",                     STD_MAT_TR,                     0xA3A4},
  {"STD_MAT_MR",                     STD_MAT_MR,                     0xA3A5},
  {"STD_MAT_BR",                     STD_MAT_BR,                     0xA3A6},
  {"STD_INV_BRIDGE",                 STD_INV_BRIDGE,                 0xA3B5},
  {"STD_ALTERNATING_CURRENT",        STD_ALTERNATING_CURRENT,        0xA3E6},
  {"STD_TIMER",                      STD_TIMER,                      0xA3F1},
  {"STD_BATTERY",                    STD_BATTERY,                    0xA3FB},
  {"STD_DELETE_SYMBOL",              STD_DELETE_SYMBOL,              0xA421},
  {"STD_BLANK_SYMBOL",               STD_BLANK_SYMBOL,               0xA422},
  {"STD_OPEN_BOX",                   STD_OPEN_BOX,                   0xA423},
  {"STD_DELETE_SYMBOL_2",            STD_DELETE_SYMBOL_2,            0xA425},
  {"STD_SUBSTITUTE_SYMBOL_2",        STD_SUBSTITUTE_SYMBOL_2,        0xA426},
  {"STD_CURSOR",                     STD_CURSOR,                     0xA427},
  {"STD_UK",                         STD_UK,                         0xA428},
  {"STD_US",                         STD_US,                         0xA429},
  {"STD_num",                        STD_num,                        0xA42A},
  {"STD_OVERFLOW_CARRY",             STD_OVERFLOW_CARRY,             0xA42B},
  {"STD_OBLIQUE3",                   STD_OBLIQUE3,                   0xA42C},
  {"STD_GLYPH_A42D",                 STD_GLYPH_A42D,                 0xA42D},
  {"STD_GLYPH_A42E",                 STD_GLYPH_A42E,                 0xA42E},
  {"STD_GLYPH_A42F",                 STD_GLYPH_A42F,                 0xA42F},
  {"STD_GAUSS_BLACK_L",              STD_GAUSS_BLACK_L,              0xA430},
  {"STD_GAUSS_WHITE_R",              STD_GAUSS_WHITE_R,              0xA431},
  {"STD_GAUSS_WHITE_L",              STD_GAUSS_WHITE_L,              0xA432},
  {"STD_GAUSS_BLACK_R",              STD_GAUSS_BLACK_R,              0xA433},
  {"STD_GLYPH_A434",                 STD_GLYPH_A434,                 0xA434},
  {"STD_NEG_EXCLAMATION_MARK",       STD_NEG_EXCLAMATION_MARK,       0xA435},
  {"STD_BASE_1",                     STD_BASE_1,                     0xA460},
  {"STD_BASE_2",                     STD_BASE_2,                     0xA461},
  {"STD_BASE_3",                     STD_BASE_3,                     0xA462},
  {"STD_BASE_4",                     STD_BASE_4,                     0xA463},
  {"STD_BASE_5",                     STD_BASE_5,                     0xA464},
  {"STD_BASE_6",                     STD_BASE_6,                     0xA465},
  {"STD_BASE_7",                     STD_BASE_7,                     0xA466},
  {"STD_BASE_8",                     STD_BASE_8,                     0xA467},
  {"STD_BASE_9",                     STD_BASE_9,                     0xA468},
  {"STD_BASE_10",                    STD_BASE_10,                    0xA469},
  {"STD_BASE_11",                    STD_BASE_11,                    0xA46A},
  {"STD_BASE_12",                    STD_BASE_12,                    0xA46B},
  {"STD_BASE_13",                    STD_BASE_13,                    0xA46C},
  {"STD_BASE_14",                    STD_BASE_14,                    0xA46D},
  {"STD_BASE_15",                    STD_BASE_15,                    0xA46E},
  {"STD_BASE_16",                    STD_BASE_16,                    0xA46F},
  {"STD_NUM_0_b",                    STD_NUM_0_b,                    0xA473},
  {"STD_NUM_1_b",                    STD_NUM_1_b,                    0xA474},
  {"STD_NUM_2_b",                    STD_NUM_2_b,                    0xA475},
  {"STD_NUM_3_b",                    STD_NUM_3_b,                    0xA476},
  {"STD_NUM_4_b",                    STD_NUM_4_b,                    0xA477},
  {"STD_NUM_5_b",                    STD_NUM_5_b,                    0xA478},
  {"STD_NUM_6_b",                    STD_NUM_6_b,                    0xA479},
  {"STD_NUM_7_b",                    STD_NUM_7_b,                    0xA47A},
  {"STD_NUM_8_b",                    STD_NUM_8_b,                    0xA47B},
  {"STD_NUM_9_b",                    STD_NUM_9_b,                    0xA47C},
  {"STD_SUB_10",                     STD_SUB_10,                     0xA47D},
  {"STD_SUP_a",                      STD_SUP_a,                      0xA482},
  {"STD_SUP_b",                      STD_SUP_b,                      0xA483},
  {"STD_SUP_c",                      STD_SUP_c,                      0xA484},
  {"STD_SUP_d",                      STD_SUP_d,                      0xA485},
  {"STD_SUP_e",                      STD_SUP_e,                      0xA486},
  {"STD_SUP_f",                      STD_SUP_f,                      0xA487},
  {"STD_SUP_g",                      STD_SUP_g,                      0xA488},
  {"STD_SUP_h",                      STD_SUP_h,                      0xA489},
  {"STD_SUP_i",                      STD_SUP_i,                      0xA48A},
  {"STD_SUP_j",                      STD_SUP_j,                      0xA48B},
  {"STD_SUP_k",                      STD_SUP_k,                      0xA48C},
  {"STD_SUP_l",                      STD_SUP_l,                      0xA48D},
  {"STD_SUP_m",                      STD_SUP_m,                      0xA48E},
  {"STD_SUP_n",                      STD_SUP_n,                      0xA48F},
  {"STD_SUP_o",                      STD_SUP_o,                      0xA490},
  {"STD_SUP_p",                      STD_SUP_p,                      0xA491},
  {"STD_SUP_q",                      STD_SUP_q,                      0xA492},
  {"STD_SUP_r",                      STD_SUP_r,                      0xA493},
  {"STD_SUP_s",                      STD_SUP_s,                      0xA494},
  {"STD_SUP_t",                      STD_SUP_t,                      0xA495},
  {"STD_SUP_u",                      STD_SUP_u,                      0xA496},
  {"STD_SUP_v",                      STD_SUP_v,                      0xA497},
  {"STD_SUP_w",                      STD_SUP_w,                      0xA498},
  {"STD_SUP_x",                      STD_SUP_x,                      0xA499},
  {"STD_SUP_y",                      STD_SUP_y,                      0xA49A},
  {"STD_SUP_z",                      STD_SUP_z,                      0xA49B},
  {"STD_SUB_a",                      STD_SUB_a,                      0xA49C},
  {"STD_SUB_b",                      STD_SUB_b,                      0xA49D},
  {"STD_SUB_c",                      STD_SUB_c,                      0xA49E},
  {"STD_SUB_d",                      STD_SUB_d,                      0xA49F},
  {"STD_SUB_e",                      STD_SUB_e,                      0xA4A0},
  {"STD_SUB_f",                      STD_SUB_f,                      0xA4A1},
  {"STD_SUB_g",                      STD_SUB_g,                      0xA4A2},
  {"STD_SUB_h",                      STD_SUB_h,                      0xA4A3},
  {"STD_SUB_i",                      STD_SUB_i,                      0xA4A4},
  {"STD_SUB_j",                      STD_SUB_j,                      0xA4A5},
  {"STD_SUB_k",                      STD_SUB_k,                      0xA4A6},
  {"STD_SUB_l",                      STD_SUB_l,                      0xA4A7},
  {"STD_SUB_m",                      STD_SUB_m,                      0xA4A8},
  {"STD_SUB_n",                      STD_SUB_n,                      0xA4A9},
  {"STD_SUB_o",                      STD_SUB_o,                      0xA4AA},
  {"STD_SUB_p",                      STD_SUB_p,                      0xA4AB},
  {"STD_SUB_q",                      STD_SUB_q,                      0xA4AC},
  {"STD_SUB_r",                      STD_SUB_r,                      0xA4AD},
  {"STD_SUB_s",                      STD_SUB_s,                      0xA4AE},
  {"STD_SUB_t",                      STD_SUB_t,                      0xA4AF},
  {"STD_SUB_u",                      STD_SUB_u,                      0xA4B0},
  {"STD_SUB_v",                      STD_SUB_v,                      0xA4B1},
  {"STD_SUB_w",                      STD_SUB_w,                      0xA4B2},
  {"STD_SUB_x",                      STD_SUB_x,                      0xA4B3},
  {"STD_SUB_y",                      STD_SUB_y,                      0xA4B4},
  {"STD_SUB_z",                      STD_SUB_z,                      0xA4B5},
  {"STD_SUP_A",                      STD_SUP_A,                      0xA4B6},
  {"STD_SUP_B",                      STD_SUP_B,                      0xA4B7},
  {"STD_SUP_C",                      STD_SUP_C,                      0xA4B8},
  {"STD_SUP_D",                      STD_SUP_D,                      0xA4B9},
  {"STD_SUP_E",                      STD_SUP_E,                      0xA4BA},
  {"STD_SUP_F",                      STD_SUP_F,                      0xA4BB},
  {"STD_SUP_G",                      STD_SUP_G,                      0xA4BC},
  {"STD_SUP_H",                      STD_SUP_H,                      0xA4BD},
  {"STD_SUP_I",                      STD_SUP_I,                      0xA4BE},
  {"STD_SUP_J",                      STD_SUP_J,                      0xA4BF},
  {"STD_SUP_K",                      STD_SUP_K,                      0xA4C0},
  {"STD_SUP_L",                      STD_SUP_L,                      0xA4C1},
  {"STD_SUP_M",                      STD_SUP_M,                      0xA4C2},
  {"STD_SUP_N",                      STD_SUP_N,                      0xA4C3},
  {"STD_SUP_O",                      STD_SUP_O,                      0xA4C4},
  {"STD_SUP_P",                      STD_SUP_P,                      0xA4C5},
  {"STD_SUP_Q",                      STD_SUP_Q,                      0xA4C6},
  {"STD_SUP_R",                      STD_SUP_R,                      0xA4C7},
  {"STD_SUP_S",                      STD_SUP_S,                      0xA4C8},
  {"STD_SUP_T",                      STD_SUP_T,                      0xA4C9},
  {"STD_SUP_U",                      STD_SUP_U,                      0xA4CA},
  {"STD_SUP_V",                      STD_SUP_V,                      0xA4CB},
  {"STD_SUP_W",                      STD_SUP_W,                      0xA4CC},
  {"STD_SUP_X",                      STD_SUP_X,                      0xA4CD},
  {"STD_SUP_Y",                      STD_SUP_Y,                      0xA4CE},
  {"STD_SUP_Z",                      STD_SUP_Z,                      0xA4CF},
  {"STD_SUB_A",                      STD_SUB_A,                      0xA4D0},
  {"STD_SUB_B",                      STD_SUB_B,                      0xA4D1},
  {"STD_SUB_C",                      STD_SUB_C,                      0xA4D2},
  {"STD_SUB_D",                      STD_SUB_D,                      0xA4D3},
  {"STD_SUB_E",                      STD_SUB_E,                      0xA4D4},
  {"STD_SUB_F",                      STD_SUB_F,                      0xA4D5},
  {"STD_SUB_G",                      STD_SUB_G,                      0xA4D6},
  {"STD_SUB_H",                      STD_SUB_H,                      0xA4D7},
  {"STD_SUB_I",                      STD_SUB_I,                      0xA4D8},
  {"STD_SUB_J",                      STD_SUB_J,                      0xA4D9},
  {"STD_SUB_K",                      STD_SUB_K,                      0xA4DA},
  {"STD_SUB_L",                      STD_SUB_L,                      0xA4DB},
  {"STD_SUB_M",                      STD_SUB_M,                      0xA4DC},
  {"STD_SUB_N",                      STD_SUB_N,                      0xA4DD},
  {"STD_SUB_O",                      STD_SUB_O,                      0xA4DE},
  {"STD_SUB_P",                      STD_SUB_P,                      0xA4DF},
  {"STD_SUB_Q",                      STD_SUB_Q,                      0xA4E0},
  {"STD_SUB_R",                      STD_SUB_R,                      0xA4E1},
  {"STD_SUB_S",                      STD_SUB_S,                      0xA4E2},
  {"STD_SUB_T",                      STD_SUB_T,                      0xA4E3},
  {"STD_SUB_U",                      STD_SUB_U,                      0xA4E4},
  {"STD_SUB_V",                      STD_SUB_V,                      0xA4E5},
  {"STD_SUB_W",                      STD_SUB_W,                      0xA4E6},
  {"STD_SUB_X",                      STD_SUB_X,                      0xA4E7},
  {"STD_SUB_Y",                      STD_SUB_Y,                      0xA4E8},
  {"STD_SUB_Z",                      STD_SUB_Z,                      0xA4E9},
  {"STD_BASE_0",                     STD_BASE_0,                     0xA4EA},
  {"STD_HP_1",                       STD_HP_1,                       0xA4F5},
  {"STD_HP_2",                       STD_HP_2,                       0xA4F6},
  {"STD_HP_3",                       STD_HP_3,                       0xA4F7},
  {"STD_HP_4",                       STD_HP_4,                       0xA4F8},
  {"STD_HP_5",                       STD_HP_5,                       0xA4F9},
  {"STD_HP_6",                       STD_HP_6,                       0xA4FA},
  {"STD_HP_7",                       STD_HP_7,                       0xA4FB},
  {"STD_HP_8",                       STD_HP_8,                       0xA4FC},
  {"STD_HP_9",                       STD_HP_9,                       0xA4FD},
  {"STD_HP_MINUS",                   STD_HP_MINUS,                   0xA4FE},
  {"STD_HP_PLUS",                    STD_HP_PLUS,                    0xA4FF},
  {"STD_MODE_F",                     STD_MODE_F,                     0xA5A2},
  {"STD_USER_MODE",                  STD_USER_MODE,                  0xA5A6},
  {"STD_SERIAL_IO",                  STD_SERIAL_IO,                  0xA5C7},
  {"STD_WHITE_DIAMOND_DOT",          STD_WHITE_DIAMOND_DOT,          0xA5C8},
  {"STD_TRI_LHB",                    STD_TRI_LHB,                    0xA5ED},
  {"STD_TRI_RHB",                    STD_TRI_RHB,                    0xA5EE},
  {"STD_LARGE_CIRCLE",               STD_LARGE_CIRCLE,               0xA5EF},
  {"STD_BOX",                        STD_BOX,                        0xA610},
  {"STD_BOX_X",                      STD_BOX_X,                      0xA612},
  {"STD_RECYCLING",                  STD_RECYCLING,                  0xA67A},
  {"STD_RECYCLING_BLACK",            STD_RECYCLING_BLACK,            0xA67B},
  {"STD_PERMANENT_PAPER",            STD_PERMANENT_PAPER,            0xA67E},
  {"STD_CHECK_MARK",                 STD_CHECK_MARK,                 0xA713},
  {"STD_WCOMMA",                     STD_WCOMMA,                     0xA788},
  {"STD_WPERIOD",                    STD_WPERIOD,                    0xA789},
  {"STD_CIRCLED_BULLET",             STD_CIRCLED_BULLET,             0xA9BF},
  {"STD_HOURGLASS_WH",               STD_HOURGLASS_WH,               0xA9D6},
  {"STD_YX",                         STD_YX,                         0xA9F0},
  {"STD_MODE_G",                     STD_MODE_G,                     0xA9F1},
  {"STD_LEFT_BLOCKARROW",            STD_LEFT_BLOCKARROW,            0xAB60},
  {"STD_UP_BLOCKARROW",              STD_UP_BLOCKARROW,              0xAB61},
  {"STD_RIGHT_BLOCKARROW",           STD_RIGHT_BLOCKARROW,           0xAB62},
  {"STD_DOWN_BLOCKARROW",            STD_DOWN_BLOCKARROW,            0xAB63},
  {"STD_SUB_pi",                     STD_SUB_pi,                     0xAC64},
  {"STD_SUP_pi",                     STD_SUP_pi,                     0xAC65},
  {"STD_SUP_pir",                    STD_SUP_pir,                    0xAC66},
  {"STD_TURNED_A",                   STD_TURNED_A,                   0xAC6F},
};

// Codes inferred rather than fixed by a use of the glyph: the Unicode character
// the name denotes, the free code beside related glyphs, or, for the status-bar
// icons and other private glyphs, a free code of the fonts chosen for them.
//   STD_PLUS                       0x002B  the ASCII character
//   STD_MINUS                      0x002D  the ASCII character
//   STD_0                          0x0030  the ASCII character
//   STD_e                          0x0065  the ASCII character
//   STD_i                          0x0069  the ASCII character
//   STD_j                          0x006A  the ASCII character
//   STD_NOT                        0x80AC  NOT SIGN
//   STD_PLUS_MINUS                 0x80B1  PLUS-MINUS SIGN
//   STD_U_GRAVE                    0x80D9  LATIN CAPITAL LETTER U WITH GRAVE
//   STD_a_GRAVE                    0x80E0  LATIN SMALL LETTER A WITH GRAVE
//   STD_o_STROKE                   0x80F8  LATIN SMALL LETTER O WITH STROKE
//   STD_u_GRAVE                    0x80F9  LATIN SMALL LETTER U WITH GRAVE
//   STD_A_BREVE                    0x8102  LATIN CAPITAL LETTER A WITH BREVE
//   STD_a_BREVE                    0x8103  LATIN SMALL LETTER A WITH BREVE
//   STD_E_MACRON                   0x8112  LATIN CAPITAL LETTER E WITH MACRON
//   STD_e_MACRON                   0x8113  LATIN SMALL LETTER E WITH MACRON
//   STD_I_MACRON                   0x812A  LATIN CAPITAL LETTER I WITH MACRON
//   STD_i_MACRON                   0x812B  LATIN SMALL LETTER I WITH MACRON
//   STD_I_BREVE                    0x812C  LATIN CAPITAL LETTER I WITH BREVE
//   STD_i_BREVE                    0x812D  LATIN SMALL LETTER I WITH BREVE
//   STD_U_BREVE                    0x816C  LATIN CAPITAL LETTER U WITH BREVE
//   STD_u_BREVE                    0x816D  LATIN SMALL LETTER U WITH BREVE
//   STD_Y_CIRC                     0x8176  LATIN CAPITAL LETTER Y WITH CIRCUMFLEX
//   STD_NQUOTE                     0x82BC  MODIFIER LETTER APOSTROPHE, a narrow apostrophe
//   STD_u_BAR                      0x8380  free code before STD_v_BAR
//   STD_v_BAR                      0x8381  the vector glyph of the complex/vector conversions
//   STD_w_BAR                      0x8382  free code after STD_v_BAR
//   STD_BETA                       0x8392  GREEK CAPITAL LETTER BETA
//   STD_GAMMA                      0x8393  GREEK CAPITAL LETTER GAMMA
//   STD_EPSILON                    0x8395  GREEK CAPITAL LETTER EPSILON
//   STD_ZETA                       0x8396  GREEK CAPITAL LETTER ZETA
//   STD_PI                         0x83A0  GREEK CAPITAL LETTER PI
//   STD_CHI                        0x83A7  GREEK CAPITAL LETTER CHI
//   STD_PSI                        0x83A8  GREEK CAPITAL LETTER PSI
//   STD_beta                       0x83B2  GREEK SMALL LETTER BETA
//   STD_delta                      0x83B4  GREEK SMALL LETTER DELTA
//   STD_zeta                       0x83B6  GREEK SMALL LETTER ZETA
//   STD_phi                        0x83C6  GREEK SMALL LETTER PHI
//   STD_chi                        0x83C7  GREEK SMALL LETTER CHI
//   STD_psi                        0x83C8  GREEK SMALL LETTER PSI
//   STD_omega                      0x83C9  GREEK SMALL LETTER OMEGA
//   STD_theta                      0x83D1  GREEK THETA SYMBOL; the small letter theta 0x83B8 is STD_theta_m
//   STD_M_ALPHA                    0x8450  the combined glyph of the Laguerre item (L with m and alpha)
//   STD_N_ASTERISK                 0x8451  the combined glyph of B with n and asterisk
//   STD_D_MINUS1                   0x8452  the combined glyph of the inverse gd (d and -1)
//   STD_K_ASTERISK                 0x8453  the combined glyph of sigma with k and asterisk
//   STD_1_ASTERISK                 0x8454  the combined glyph of sigma with 1 and asterisk
//   STD_EQUALS_SH                  0x8455  the free code among the combined glyphs 0x8450..0x8458
//   STD_SPACE_EM                   0xA003  EM SPACE
//   STD_SINGLE_LOW_QUOTE           0xA01A  SINGLE LOW-9 QUOTATION MARK
//   STD_HP_PERIOD                  0xA024  ONE DOT LEADER, numeric font only
//   STD_SUB_E_OUTLINE              0xA073  free code in all three fonts, below STD_SUB_PLUS
//   STD_SUB_PLUS                   0xA08A  SUBSCRIPT PLUS SIGN
//   STD_SUP_INFINITY               0xA09E  free code in all three fonts
//   STD_SUB_INFINITY               0xA09F  free code in all three fonts, after STD_SUP_INFINITY
//   STD_PLANCK                     0xA10E  PLANCK CONSTANT
//   STD_PLANCK_2PI                 0xA10F  PLANCK CONSTANT OVER TWO PI
//   STD_IRRATIONAL_I               0xA110  SCRIPT CAPITAL I
//   STD_NATURAL_N                  0xA115  DOUBLE-STRUCK CAPITAL N
//   STD_RATIONAL_Q                 0xA11A  DOUBLE-STRUCK CAPITAL Q
//   STD_INTEGER_Z                  0xA124  DOUBLE-STRUCK CAPITAL Z
//   STD_INTEGER_Z_SMALL            0xA125  the small Z shown after A124 (STD_INTEGER_Z)
//   STD_EulerE                     0xA147  DOUBLE-STRUCK ITALIC SMALL E, the Euler e of the numeric and standard fonts
//   STD_SUP_PLUS                   0xA16A  ROMAN NUMERAL ELEVEN
//   STD_LEFT_ARROW                 0xA190  LEFTWARDS ARROW
//   STD_LEFT_RIGHT_ARROWS          0xA194  LEFT RIGHT ARROW
//   STD_RIGHT_SHORT_ARROW          0xA1C0  the second right-arrow glyph of conversion names
//   STD_LEFT_DASHARROW             0xA1E0  LEFTWARDS DASHED ARROW
//   STD_UP_DASHARROW               0xA1E1  UPWARDS DASHED ARROW
//   STD_RIGHT_DASHARROW            0xA1E2  RIGHTWARDS DASHED ARROW
//   STD_DOWN_DASHARROW             0xA1E3  DOWNWARDS DASHED ARROW
//   STD_HOLLOW_UP_ARROW            0xA1E7  UPWARDS WHITE ARROW
//   STD_HOLLOW_DOWN_ARROW          0xA1E9  DOWNWARDS WHITE ARROW
//   STD_PRODUCT                    0xA20F  N-ARY PRODUCT
//   STD_SUM                        0xA211  N-ARY SUMMATION
//   STD_CUBE_ROOT                  0xA21B  CUBE ROOT
//   STD_xTH_ROOT                   0xA21C  FOURTH ROOT, the root sign of the x-th root
//   STD_RIGHT_ANGLE                0xA21F  RIGHT ANGLE
//   STD_RATIO                      0xA236  RATIO
//   STD_NOT_EQUAL                  0xA260  NOT EQUAL TO
//   STD_SUB_EARTH                  0xA295  CIRCLED PLUS, the earth sign, before STD_SUB_alpha
//   STD_SUB_delta                  0xA297  the one code between STD_SUB_alpha and STD_SUB_mu
//   STD_SUN                        0xA299  CIRCLED DOT OPERATOR, the sun sign
//   STD_SUB_SUN                    0xA29A  after STD_SUB_mu, in all three fonts
//   STD_RIGHT_TACK                 0xA2A2  RIGHT TACK
//   STD_WDOT                       0xA2C5  DOT OPERATOR, a wide dot in all three fonts
//   STD_PRINTER                    0xA399  PRINT SCREEN SYMBOL
//   STD_INV_BRIDGE                 0xA3B5  BOTTOM SQUARE BRACKET, the shape of an inverted bridge
//   STD_TIMER                      0xA3F1  STOPWATCH
//   STD_BATTERY                    0xA3FB  POWER SYMBOL, standard font only
//   STD_OPEN_BOX                   0xA423  OPEN BOX
//   STD_UK                         0xA428  free code in the private block 0xA427..0xA435
//   STD_US                         0xA429  free code in the private block 0xA427..0xA435
//   STD_num                        0xA42A  free code in the private block 0xA427..0xA435
//   STD_OVERFLOW_CARRY             0xA42B  free code in the private block 0xA427..0xA435
//   STD_OBLIQUE3                   0xA42C  free code in the private block 0xA427..0xA435
//   STD_GAUSS_BLACK_L              0xA430  free code before STD_GAUSS_WHITE_R
//   STD_GAUSS_BLACK_R              0xA433  free code after STD_GAUSS_WHITE_L
//   STD_NEG_EXCLAMATION_MARK       0xA435  free code in the private block, standard font only
//   STD_HP_1                       0xA4F5  numeric-font-only digits 0xA4F5..0xA4FD
//   STD_HP_2                       0xA4F6  numeric-font-only digits 0xA4F5..0xA4FD
//   STD_HP_3                       0xA4F7  numeric-font-only digits 0xA4F5..0xA4FD
//   STD_HP_4                       0xA4F8  numeric-font-only digits 0xA4F5..0xA4FD
//   STD_HP_5                       0xA4F9  numeric-font-only digits 0xA4F5..0xA4FD
//   STD_HP_6                       0xA4FA  numeric-font-only digits 0xA4F5..0xA4FD
//   STD_HP_7                       0xA4FB  numeric-font-only digits 0xA4F5..0xA4FD
//   STD_HP_8                       0xA4FC  numeric-font-only digits 0xA4F5..0xA4FD
//   STD_HP_9                       0xA4FD  numeric-font-only digits 0xA4F5..0xA4FD
//   STD_HP_MINUS                   0xA4FE  numeric font only, after STD_HP_9
//   STD_HP_PLUS                    0xA4FF  numeric font only, after STD_HP_MINUS
//   STD_MODE_F                     0xA5A2  the left shift key glyph
//   STD_USER_MODE                  0xA5A6  SQUARE WITH ORTHOGONAL CROSSHATCH FILL, standard font only
//   STD_SERIAL_IO                  0xA5C7  WHITE DIAMOND, standard font only
//   STD_BOX                        0xA610  BALLOT BOX
//   STD_WPERIOD                    0xA789  next to STD_WCOMMA
//   STD_HOURGLASS_WH               0xA9D6  WHITE HOURGLASS
//   STD_MODE_G                     0xA9F1  the right shift key glyph
//   STD_SUB_pi                     0xAC64  free code before STD_SUP_pir
//   STD_SUP_pi                     0xAC65  free code before STD_SUP_pir
