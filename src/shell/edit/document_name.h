// Which files the window takes for sector documents, and the name a save gives one.
#pragma once

#include <string>

namespace corv {

// Whether `path` names a JSON sector document: its extension is ".json", in any case. A run that
// loads one opens it as the window's document, which Save writes back to.
bool isSectorDocumentName(const std::string& path);

// `path` as a document's name: with ".json" added when it has no extension of its own.
std::string documentNameFor(const std::string& path);

}  // namespace corv
