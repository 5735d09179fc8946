// Number and length texts: reading numbers from text, lengths in the unit in
// force, number patterns. Pure functions of their arguments.
#pragma once

#include <string>
#include <string_view>

namespace morvaine {

// The number at the start of a text. Blanks, TABs and line feeds are skipped
// wherever they occur; then an optional sign, digits with at most one ".", and
// an optional exponent (E or D, optional sign, digits). Reading stops at the
// first character that cannot continue the number; no number gives 0.
// A magnitude beyond the 64-bit range gives +/-infinity.
double numberValue(std::string_view text);

}  // namespace morvaine
