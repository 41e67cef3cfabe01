// The parameters a JSON sector document records (its "parameters" member, json_format.h): the
// size and look of the map the sector was saved with, which belong to the document and which a
// run that opens it takes for every setting the user does not give.
//
// They are read on their own, before the sector: a document as Corvantis writes it holds them
// in its first line, so only the file's first bytes are read; a document that puts them after
// its systems is read whole. Nothing here refuses a document: a file that is no JSON document,
// or a document that is malformed or lacks a complete "parameters" member, simply has none (the
// sector's own reading then says what is wrong with it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corv {

struct DocumentParameters {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t minZ = 0;
  std::int64_t maxZ = 0;
  double stellarDensity = 0;
  double scale = 0;
  bool printZ = true;
  std::uint64_t line = 1;  // where "parameters" stands in the file, for messages
};

// The parameters of the document in the file `fName`; nullopt for a data file, for a document
// without all seven parameters, and for a file that cannot be read or parsed.
std::optional<DocumentParameters> readDocumentParameters(const std::string& fName);

// The same for a file's text held in memory.
std::optional<DocumentParameters> documentParametersIn(std::string_view text);

}  // namespace corv
