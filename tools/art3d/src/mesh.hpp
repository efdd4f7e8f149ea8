#pragma once

#include <cstdint>
#include <vector>

#include "material.hpp"
#include "vec3.hpp"

namespace zarvella::art3d {

// The car as triangles, each in one material; normals are per vertex so curved panels shade
// smoothly, and a part laid on the body brings vertices of its own.
struct Mesh {
  std::vector<Vec3> points;
  std::vector<Vec3> normals;
  struct Triangle {
    std::uint32_t a, b, c;
    std::uint16_t material;
  };
  std::vector<Triangle> triangles;

  std::uint32_t add_point(Vec3 p, Vec3 n = {});
  void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint16_t material);
  // Sets every normal to the area-weighted mean of its triangles' faces.
  void smooth_normals();
  void append(const Mesh& other);
};

}  // namespace zarvella::art3d
