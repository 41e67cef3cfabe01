#include "run/output_size.h"

#include <fmt/format.h>
#include <sys/statvfs.h>

#include <cmath>
#include <filesystem>

namespace corv {
namespace {

// Averages measured on generated sectors: a system's group, name and z label; a jump's line and
// label; a data file's system block and link line.
constexpr double kMapBytesPerSystem = 700;
constexpr double kMapBytesPerJump = 270;
constexpr double kDataBytesPerSystem = 72;
constexpr double kDataBytesPerJump = 36;
constexpr double kMapFixedBytes = 70'000;  // declaration, gradient definitions, layer tags
constexpr double kGridLineFixedBytes = 85;
constexpr double kCellMillimetres = 150 * 0.26458333333;

double digitsOf(double value) {
  return value < 10 ? 1 : std::floor(std::log10(value)) + 1;
}

}  // namespace

double estimatedMapBytes(const MapParameters& params, double systems, double jumps) {
  const double width = static_cast<double>(params.maxX);
  const double height = static_cast<double>(params.maxY);
  // Each grid line holds four coordinates of six decimals, no longer than the canvas's side.
  const double coordinate = digitsOf((std::max(width, height) + 1) * kCellMillimetres) + 7;
  const double gridLine = kGridLineFixedBytes + 4 * coordinate;
  return kMapFixedBytes + (width + height + 2) * gridLine + systems * kMapBytesPerSystem +
         jumps * kMapBytesPerJump;
}

double estimatedDataBytes(double systems, double jumps) {
  return 1 + systems * kDataBytesPerSystem + jumps * kDataBytesPerJump;
}

std::uint64_t freeBytesNear(const std::string& path, bool& known) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  struct statvfs info {};
  known = ::statvfs(folder.c_str(), &info) == 0;
  return known ? std::uint64_t{info.f_bavail} * info.f_frsize : 0;
}

std::string readableSize(double bytes) {
  static constexpr const char* kUnits[] = {"bytes", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
  std::size_t unit = 0;
  while (bytes >= 1024 && unit + 1 < std::size(kUnits)) {
    bytes /= 1024;
    ++unit;
  }
  return unit == 0 ? fmt::format("{:.0f} bytes", bytes)
                   : fmt::format("{:.1f} {}", bytes, kUnits[unit]);
}

}  // namespace corv
