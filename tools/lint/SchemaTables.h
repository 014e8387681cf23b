// The item-type tables of the skin format guide, printed from the schema.
#pragma once

#include <string>

// Markdown: for the root, the images and every item type, its elements and
// attributes with their value syntax, and each type's commands and events.
std::string FormatSchemaTables();
