/*
 * Derives the map and data names that go with a document and remembers, for each kept document,
 * the files a run could overwrite. Keeping a document first releases entries that hold its path,
 * so keeping it again leaves one entry. A run's outputs are compared with the kept files by
 * identity on disk, not by spelling, and releasing one file drops its document's whole entry.
 */
#include "shell/edit/document_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "shell/edit/document_name.h"

namespace corv {
namespace {

namespace fs = std::filesystem;

// Whether `a` and `b` name one existing file.
bool sameExistingFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  // This overload reports errors instead of throwing, so an output that does not exist yet simply
  // matches nothing.
  return fs::equivalent(fs::path(a), fs::path(b), error) && !error;
}

}  // namespace

DocumentFiles documentFilesFor(const std::string& documentPath) {
  fs::path map(documentPath);
  fs::path data(documentPath);
  // Only the last extension is replaced: "sector.v2.json" gives "sector.v2.svg".
  return {map.replace_extension(".svg").string(), data.replace_extension(".dat").string()};
}

std::string enterHint(const std::string& inDataName) {
  if (inDataName.empty()) return "Enter makes a new sector";
  const std::string name = fs::path(inDataName).filename().string();
  // A path that ends in a slash has no file name, so the whole text is shown instead.
  return std::string("Enter ") + (isSectorDocumentName(inDataName) ? "opens " : "loads ") + "\"" +
         (name.empty() ? inDataName : name) + "\" again; File > New (Ctrl+N) starts a new sector";
}

void KeptDocuments::keep(const std::string& documentPath) {
  const DocumentFiles files = documentFilesFor(documentPath);
  release({documentPath});
  kept_.push_back({documentPath, {documentPath, files.map, files.data}});
}

std::vector<std::string> KeptDocuments::wouldReplace(const std::string& input,
                                                     const std::string& map,
                                                     const std::string& data) const {
  std::vector<std::string> replaced;
  for (const Kept& kept : kept_) {
    if (sameExistingFile(kept.document, input)) continue;
    for (const std::string& file : kept.files) {
      // Two documents can share a map, as "a.json" and "a.txt" share "a.svg"; the search lists it
      // once.
      if ((sameExistingFile(file, map) || sameExistingFile(file, data)) &&
          std::find(replaced.begin(), replaced.end(), file) == replaced.end()) {
        replaced.push_back(file);
      }
    }
  }
  return replaced;
}

void KeptDocuments::release(const std::vector<std::string>& files) {
  std::erase_if(kept_, [&files](const Kept& kept) {
    return std::any_of(kept.files.begin(), kept.files.end(), [&files](const std::string& file) {
      return std::any_of(files.begin(), files.end(), [&file](const std::string& released) {
        // Equal names match even when no such file exists; the disk is asked only about different
        // spellings.
        return released == file || sameExistingFile(released, file);
      });
    });
  });
}

}  // namespace corv
