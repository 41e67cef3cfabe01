// Helpers of the rendering tests: a temporary folder and reading pixels back.
#pragma once

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace corv::testing {

// A new empty folder, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string path(const std::string& name) const { return (root_ / name).string(); }
  // Writes `text` to the file `name` in the folder and returns its path.
  std::string write(const std::string& name, const std::string& text) const;
  // The names of the files in the folder, sorted.
  std::vector<std::string> fileNames() const;

 private:
  std::filesystem::path root_;
};

// The colour of the pixel (x, y) of an RGB24 or ARGB32 image as 0xRRGGBB.
std::uint32_t pixelAt(cairo_surface_t* image, int x, int y);

// Every pixel of an image as 0xRRGGBB, row by row.
std::vector<std::uint32_t> pixelsOf(cairo_surface_t* image);

// ---- implementation ----

inline TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corv-render-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create temp folder");
  root_ = pattern;
}

inline TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

inline std::string TempDir::write(const std::string& name, const std::string& text) const {
  std::ofstream(path(name), std::ios::binary) << text;
  return path(name);
}

inline std::vector<std::string> TempDir::fileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(root_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::uint32_t pixelAt(cairo_surface_t* image, int x, int y) {
  cairo_surface_flush(image);
  const unsigned char* row =
      cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
  std::uint32_t value = 0;
  std::copy_n(row + 4 * x, 4, reinterpret_cast<unsigned char*>(&value));
  return value & 0xffffffu;
}

inline std::vector<std::uint32_t> pixelsOf(cairo_surface_t* image) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
      pixels.push_back(pixelAt(image, x, y));
  return pixels;
}

}  // namespace corv::testing
