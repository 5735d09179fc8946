// The repaired copy of an airfoil file: where it goes and how it is written.
// The window's "Repair and open" and morvaine-cli repair write it the same way.
#pragma once

#include <string>

#include "airfoil/Airfoil.h"

namespace morvaine {

// NAME-repaired.dat in the folder of the original.
std::string repairedCopyPath(const std::string& original);

// The title the copy carries: the repaired title, or for a file without
// title line the original's name; it always holds a letter, so that the
// reader takes it as a title.
std::string repairedCopyTitle(const Airfoil& repaired, const std::string& original);

// The whole text of the copy, or empty when the reader would not take it
// back as the same list (a point rounded onto X = 1 or onto its neighbour).
std::string repairedCopyText(const Airfoil& repaired, const std::string& original);

// Writes the copy whole or not at all; throws MorvaineError as
// writeFileAtomically does, and 75 when the text cannot be made.
void writeRepairedCopy(const std::string& path, const Airfoil& repaired, const std::string& original);

}  // namespace morvaine
