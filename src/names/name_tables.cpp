/*
 * Holds the built-in syllable tables, whose weights are relative within each table. The generator
 * joins an onset, a nucleus and a coda per syllable, choosing the tables by the syllable's place
 * in the name and the letter before it. With these totals the largest product is 74 * 45 * 44 =
 * 146,520, so its 32-bit path is the one used.
 */
#include "names/name_tables.h"

namespace corv {
namespace {

// Of 20 units, 9 give two syllables and 11 give three.
constexpr NamePart kSyllableCounts[] = {{"2", 9}, {"3", 11}};

constexpr NamePart kFirstOnsets[] = {
    {"", 6},   {"b", 3},  {"c", 2},  {"d", 4},  {"f", 2},  {"g", 3},  {"h", 3},  {"j", 1},
    {"k", 4},  {"l", 4},  {"m", 4},  {"n", 3},  {"p", 3},  {"r", 4},  {"s", 4},  {"t", 4},
    {"v", 3},  {"z", 2},  {"br", 1}, {"dr", 1}, {"gr", 1}, {"kr", 1}, {"tr", 1}, {"st", 1},
    {"th", 2}, {"sh", 1}, {"ch", 1}, {"bl", 1}, {"kl", 1}, {"vr", 1}, {"qu", 1}, {"y", 1}};

// No part is empty, so a consonant always separates the vowels of two syllables.
constexpr NamePart kOnsets[] = {{"b", 3},  {"d", 4},  {"f", 1},  {"g", 3},  {"h", 1},  {"k", 3},
                                {"l", 5},  {"m", 4},  {"n", 5},  {"p", 2},  {"r", 5},  {"s", 4},
                                {"t", 4},  {"v", 3},  {"z", 2},  {"th", 2}, {"sh", 1}, {"ch", 1},
                                {"br", 1}, {"dr", 1}, {"tr", 1}, {"gr", 1}, {"st", 1}, {"ph", 1}};

// After a coda only stops and nasals, which follow n, r, l, s and m without strain.
constexpr NamePart kSingleOnsets[] = {{"b", 2}, {"d", 4}, {"g", 2}, {"k", 3},
                                      {"m", 2}, {"n", 2}, {"t", 4}, {"v", 1}};

// Each part ends in a letter that endsInVowel accepts; a new one that did not would send the next
// syllable to the single onsets even without a coda.
constexpr NamePart kNuclei[] = {{"a", 10}, {"e", 9},  {"i", 8},  {"o", 8},  {"u", 4}, {"ai", 1},
                                {"ei", 1}, {"au", 1}, {"ia", 1}, {"ae", 1}, {"y", 1}};

// Empty in 24 of 44 cases, so most inner syllables stay open.
constexpr NamePart kInnerCodas[] = {{"", 24}, {"n", 6}, {"r", 5}, {"l", 4}, {"s", 3}, {"m", 2}};

constexpr NamePart kLastCodas[] = {{"", 12},  {"n", 8},  {"r", 6}, {"s", 5},  {"l", 4},
                                   {"th", 2}, {"x", 1},  {"m", 2}, {"nd", 1}, {"rn", 1},
                                   {"k", 1},  {"ss", 1}, {"sh", 1}};

// Profanity and slurs in English, as stems.
constexpr std::string_view kBlockedStemsRot13[] = {
    "shpx",  "fuvg",    "phag", "pbpx",   "qvpx", "cvff", "gjng",  "jnax", "fyhg",   "juber",
    "ovgpu", "onfgneq", "snt",  "avtt",   "xvxr", "fcvp", "puvax", "tbbx", "ergneq", "encr",
    "cbea",  "cravf",   "nahf", "nany",   "gvgf", "gvgg", "phz",   "wvmm", "qvyqb",  "ubzb",
    "anmv",  "uvgyre",  "qlxr", "genaal", "pbba", "cnxv", "jbt",   "xxx",  "gheq",   "penc",
    "nefr",  "nff",     "frk",  "cbb",    "crqb", "xvyy"};

// The lists are matched by position, so their order here matters.
constexpr NameTables kBuiltIn{kSyllableCounts, kFirstOnsets, kOnsets,    kSingleOnsets,
                              kNuclei,         kInnerCodas,  kLastCodas, kBlockedStemsRot13};

}  // namespace

// The constant has static lifetime, so generators may keep views into it.
const NameTables& builtInNameTables() {
  return kBuiltIn;
}

}  // namespace corv
