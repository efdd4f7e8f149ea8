/*
 * Builds up a triangle mesh whose points and normals run in parallel, so one index names both and
 * triangles refer to vertices by it.
 */
#include "mesh.hpp"

namespace zarvella::art3d {

std::uint32_t Mesh::add_point(Vec3 p, Vec3 n) {
  points.push_back(p);
  normals.push_back(n);
  return static_cast<std::uint32_t>(points.size() - 1);
}

void Mesh::add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint16_t material) {
  triangles.push_back({a, b, c, material});
}

void Mesh::smooth_normals() {
  normals.assign(points.size(), Vec3{});
  for (const Triangle& t : triangles) {
    // Left unnormalised: its length is twice the triangle's area, which gives larger faces more
    // weight in the sum.
    const Vec3 face = cross(points[t.b] - points[t.a], points[t.c] - points[t.a]);
    normals[t.a] = normals[t.a] + face;
    normals[t.b] = normals[t.b] + face;
    normals[t.c] = normals[t.c] + face;
  }
  for (Vec3& n : normals) n = normalised(n);
}

void Mesh::append(const Mesh& other) {
  // Taken before the points grow: with 100 already here, the other mesh's vertex 0 becomes 100.
  const auto base = static_cast<std::uint32_t>(points.size());
  points.insert(points.end(), other.points.begin(), other.points.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  for (Triangle t : other.triangles) {
    triangles.push_back({t.a + base, t.b + base, t.c + base, t.material});
  }
}

}  // namespace zarvella::art3d
