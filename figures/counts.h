// Comparisons per character scanned, as the core's own reports count them:
// the teaching figure's measure.
#pragma once

#include "metod.h"

#include <string>

namespace figures {

// The comparisons a method reports for one search, over the characters it
// scanned: up to the end of the occurrence it found (its position + m - 1).
// A search that finds nothing reports no counts: NaN.
double ComparisonsPerCharacter(metod::SearchMethod method, const std::string& text,
                               const std::string& pattern);

} // namespace figures
