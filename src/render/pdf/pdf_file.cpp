/*
 * Turns PDF objects into bytes and keeps the offsets the closing table needs to find them.
 * Everything goes out through write(), whose running count gives each object its offset, so no
 * byte may reach the output another way while the file is being written. The free functions make
 * numbers and strings for the objects' bodies and decode UTF-8.
 */
#include "render/pdf/pdf_file.h"

#include <fmt/format.h>
#include <zlib.h>

#include <cmath>

#include "common/error.h"

namespace corv {
namespace {

std::string deflated(std::string_view data, const std::string& path) {
  // size is the buffer's capacity going in and the compressed length coming out.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  // The fastest level: a page of a large map is many megabytes of numbers, and the time to
  // write it counts more than the last tenth of its size.
  const int status = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                               reinterpret_cast<const Bytef*>(data.data()),
                               static_cast<uLong>(data.size()), Z_BEST_SPEED);
  // The buffer has room for the largest possible result and the level is valid, so what can still
  // fail is zlib's own allocation.
  if (status != Z_OK) {
    throw Error(Error::Kind::kOutOfMemory, "cannot compress a PDF stream", {path, {}},
                std::to_string(data.size()));
  }
  out.resize(size);
  return out;
}

}  // namespace

PdfFile::PdfFile(OutputFile& out, const ProgressFn& progress) : out_(out), progress_(progress) {
  // The binary comment tells transfer programs that the file is not text.
  write("%PDF-1.6\n%\xC7\xEC\x8F\xA2\n");
}

int PdfFile::reserve() {
  // Numbers start at 1, as the format keeps object 0 for the head of the free list.
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size());
}

void PdfFile::object(int id, std::string_view body) {
  // Taken before the first byte, since the table must point at the object's number. An id of 0
  // would index outside the list.
  offsets_[static_cast<std::size_t>(id - 1)] = written_;
  write(fmt::format("{} 0 obj\n", id));
  write(body);
  write("\nendobj\n");
}

void PdfFile::stream(int id, std::string_view entries, std::string_view data, bool compress) {
  offsets_[static_cast<std::size_t>(id - 1)] = written_;
  // Packed before the dictionary is written, because /Length counts the bytes as stored. The
  // string must live as long as the view of it below.
  const std::string packed = compress ? deflated(data, out_.path()) : std::string();
  const std::string_view bytes = compress ? std::string_view(packed) : data;
  write(fmt::format("{} 0 obj\n<< /Length {}{} {} >>\nstream\n", id, bytes.size(),
                    compress ? " /Filter /FlateDecode" : "", entries));
  write(bytes);
  write("\nendstream\nendobj\n");
}

void PdfFile::finish(int catalog, int info) {
  // startxref must give the position of the word xref, so the count is read before the table is
  // written.
  const std::uint64_t table = written_;
  std::string xref = fmt::format("xref\n0 {}\n0000000000 65535 f \n", offsets_.size() + 1);
  // Each entry is exactly 20 bytes, including the space before the newline, so that readers can
  // seek to it by number. Offset 1234 becomes 0000001234.
  for (const std::uint64_t offset : offsets_)
    xref += fmt::format("{:010} 00000 n \n", offset);
  xref += fmt::format("trailer\n<< /Size {} /Root {} 0 R", offsets_.size() + 1, catalog);
  if (info != 0) xref += fmt::format(" /Info {} 0 R", info);
  xref += fmt::format(" >>\nstartxref\n{}\n%%EOF\n", table);
  write(xref);
}

void PdfFile::write(std::string_view bytes) {
  // In pieces, so that a page of many megabytes still reports as it goes.
  while (!bytes.empty()) {
    const std::string_view piece = bytes.substr(0, kReportBytes);
    out_.write(piece);
    written_ += piece.size();
    bytes.remove_prefix(piece.size());
    // From a count of 0, a write of 150000 bytes reports at 65536 and 131072; the remaining 18928
    // count towards the next report.
    if (progress_ && written_ - reported_ >= kReportBytes) {
      reported_ = written_;
      progress_(written_, 0);
    }
  }
}

std::string pdfNumber(double value) {
  // Fixed notation, because PDF numbers have no exponent; infinities and NaN become 0.
  std::string text = fmt::format("{:.4f}", std::isfinite(value) ? value : 0.0);
  // The point stops the stripping, so 100.0000 becomes 100 and not 1. A tiny negative value such
  // as -0.00001 ends as -0 and is returned as 0.
  while (text.back() == '0')
    text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::vector<char32_t> codePointsOf(std::string_view text) {
  std::vector<char32_t> points;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    char32_t point = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
    // A sequence cut off by the end of the text is invalid, and the loop then reads nothing past
    // the end. For E2 82 AC the point grows from 2 to 0x82 to 0x20AC.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    if (valid && (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))) valid = false;
    points.push_back(valid ? point : 0xFFFD);
    // After a bad sequence only one byte is skipped, so a good character behind it survives: E2 82
    // 41 gives U+FFFD twice and then A.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return points;
}

std::string pdfTextString(std::string_view text) {
  bool plain = true;
  // Bytes from 0x80 up fail one of the two tests whether char is signed or not.
  for (const char c : text)
    plain = plain && c >= 0x20 && c < 0x7F;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "<";
  const auto hex = [&out](unsigned value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
      out += kHex[(value >> shift) & 0xF];
  };
  if (plain) {
    out.reserve(2 * text.size() + 2);
    for (const char c : text)
      hex(static_cast<unsigned char>(c), 2);
    return out + ">";
  }
  out += "FEFF";
  for (const char32_t point : codePointsOf(text)) {
    if (point < 0x10000) {
      hex(static_cast<unsigned>(point), 4);
    } else {
      // Points above U+FFFF take a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and
      // DE00.
      const char32_t v = point - 0x10000;
      hex(0xD800 + static_cast<unsigned>(v >> 10), 4);
      hex(0xDC00 + static_cast<unsigned>(v & 0x3FF), 4);
    }
  }
  return out + ">";
}

}  // namespace corv
