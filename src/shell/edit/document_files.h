// A sector document's own files, and what a run must not replace without asking.
//
// A document's map and data file are named after it and lie beside it: "gmsector.json" has
// "gmsector.svg" and "gmsector.dat". Save writes them there, and the form's output names show
// them after Save and Open. The files of every document saved or opened in the window are kept
// here for the window's lifetime, so that a run making another sector into them (a new map, or
// another file loaded) is asked about first; a run that opens the document itself redraws them.
#pragma once

#include <string>
#include <vector>

namespace corv {

struct DocumentFiles {
  std::string map;
  std::string data;
};

// The map and data file of the document `documentPath`: its name with ".svg" and ".dat" in
// place of its extension (added when it has none), in its folder.
DocumentFiles documentFilesFor(const std::string& documentPath);

// What Enter (or "Generate Map") does with `inDataName` in "Input Data Filename", for the
// status line: "Enter makes a new sector", or "Enter opens campaign.json again" with the way to
// a new sector (File > New).
std::string enterHint(const std::string& inDataName);

class KeptDocuments {
 public:
  // Keeps document `documentPath`'s own files (the document too).
  void keep(const std::string& documentPath);

  // The kept files, as the window shows them, that a run writing `map` and `data` would replace:
  // those that exist and are one file with either output (same path, or the same file through a
  // link), except the files of the document `input` that the run opens.
  std::vector<std::string> wouldReplace(const std::string& input, const std::string& map,
                                        const std::string& data) const;

  // Forgets the documents whose files are among `files`: the user agreed to replace them.
  void release(const std::vector<std::string>& files);

 private:
  struct Kept {
    std::string document;
    std::vector<std::string> files;  // the document, its map, its data file
  };
  std::vector<Kept> kept_;
};

}  // namespace corv
