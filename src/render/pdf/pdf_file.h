// A PDF file written object by object, straight into an OutputFile: each object's bytes are
// written as it is given and only its offset is kept, so a document of any size needs no more
// memory than its largest object. Finishing writes the cross-reference table and the trailer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_file.h"
#include "stars/sector.h"

namespace corv {

class PdfFile {
 public:
  // `progress`, when given, hears the bytes written so far (with a total of 0) at least every
  // kReportBytes; what it throws is passed on. Refers to `out` and `progress`, which must
  // outlive it. Writes the header at once.
  static constexpr std::uint64_t kReportBytes = 1 << 16;
  PdfFile(OutputFile& out, const ProgressFn& progress);

  // A number for an object to be written later, so that others can refer to it first.
  int reserve();

  // Writes object `id` (from reserve()) with `body`, a dictionary or other value.
  void object(int id, std::string_view body);
  // Writes object `id` as a stream of `data` whose dictionary holds `entries` besides its length
  // and filter. `compress` deflates the data, quickly rather than to the last byte.
  void stream(int id, std::string_view entries, std::string_view data, bool compress = true);

  // Writes the cross-reference table and the trailer for the document whose catalog is
  // `catalog` and whose information dictionary is `info` (0 for none). Every reserved number
  // must have been written.
  void finish(int catalog, int info);

 private:
  void write(std::string_view bytes);

  OutputFile& out_;
  const ProgressFn& progress_;
  std::uint64_t written_ = 0;
  std::uint64_t reported_ = 0;
  std::vector<std::uint64_t> offsets_;  // by object number - 1; 0 until written
};

// A PDF string literal of `text` in hex: bytes as they are when all are printable ASCII,
// otherwise UTF-16BE with its byte order mark, as the format asks of text strings. `text` is
// UTF-8; a sequence that is not is read as U+FFFD.
std::string pdfTextString(std::string_view text);

// `value` as a PDF number: at most four decimals, none that are trailing zeros.
std::string pdfNumber(double value);

// The code points of UTF-8 `text`, each sequence that is not UTF-8 read as U+FFFD.
std::vector<char32_t> codePointsOf(std::string_view text);

}  // namespace corv
