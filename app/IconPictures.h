#pragma once
// The program's icon as tables of pixels, one per size, generated at build time from the
// rendered pictures (see app/CMakeLists.txt).
#include <cstdint>
#include <span>

struct IconPicture {
  int size;                     // width and height in pixels
  const std::uint32_t* pixels;  // size * size pixels, rows top to bottom, 0xAARRGGBB
};

std::span<const IconPicture> IconPictures();
