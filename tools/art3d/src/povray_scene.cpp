#include "povray_scene.hpp"

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "zarvella/art/picture.hpp"

namespace zarvella::art3d {

namespace {

// How much of the light a window lets through: enough to show the seats and the far pillars.
constexpr double kWindowFilter = 0.6;

std::string vec(Vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "<%.5f,%.5f,%.5f>", v.x, v.y, v.z);
  return text;
}

std::string rgb(const art::Colour& c) {
  return "rgb " + vec({to_linear(c.r), to_linear(c.g), to_linear(c.b)});
}

std::string finish_of(Sheen sheen) {
  switch (sheen) {
    case Sheen::Paint:
      // A broad sheen under the key light's sharp highlight shows the panel's form.
      return "finish{ambient 0.03 diffuse 0.7 specular 0.55 roughness 0.003 phong 0.12 "
             "phong_size 6 reflection{0.04,0.4 fresnel on} conserve_energy}";
    case Sheen::Glass:
      return "finish{ambient 0 diffuse 0.3 specular 0.9 roughness 0.001 "
             "reflection{0.22,0.6 fresnel on} conserve_energy}";
    case Sheen::Window:
      return "finish{ambient 0 diffuse 0.12 specular 0.9 roughness 0.001 "
             "reflection{0.1,0.5 fresnel on} conserve_energy}";
    case Sheen::Screen:
      return "finish{ambient 0 diffuse 0.05 specular 0.9 roughness 0.001 reflection{0.08,0.4 "
             "fresnel on}}";
    case Sheen::Chrome:
      // A little light of its own, so chrome facing the road under the car never goes black.
      return "finish{ambient 0.08 diffuse 0.1 specular 0.9 roughness 0.0008 reflection{0.8} "
             "metallic}";
    case Sheen::Lamp:
      // Lit from within a little, so a lamp reads as a bright glass lens in every scenery.
      // The ripples of a lamp's glass and reflector break up what it mirrors, as a real lens does.
      return "finish{ambient 0.4 diffuse 0.35 specular 1 roughness 0.0008 reflection{0.35}} "
             "normal{bumps 0.15 scale 0.07}";
    case Sheen::Lens:
      return "finish{ambient 0.32 diffuse 0.5 specular 0.9 roughness 0.002 reflection{0.15}}";
    case Sheen::Satin:
      return "finish{ambient 0.04 diffuse 0.6 specular 0.45 roughness 0.02 reflection{0.14} "
             "metallic}";
    case Sheen::Matte:
      return "finish{ambient 0.03 diffuse 0.55 specular 0.12 roughness 0.05}";
    case Sheen::Cabin:
      return "finish{ambient 0 diffuse 0.3 specular 0.04 roughness 0.1}";
    case Sheen::Rubber:
      return "finish{ambient 0.03 diffuse 0.5 specular 0.06 roughness 0.1}";
  }
  return "finish{}";
}

void write_camera(std::ostringstream& out, const Camera& c) {
  const double w = art::kPictureWidth;
  const double h = art::kPictureHeight;
  // POV-Ray spans the picture with right and up from the end of direction; the shift of the
  // view's axis goes into direction, so verticals stay vertical.
  const Vec3 direction = c.forward * c.focal + c.right * (w / 2.0 - c.cx) - c.up * (h / 2.0 - c.cy);
  out << "camera{perspective location " << vec(c.eye) << " direction " << vec(direction)
      << " right " << vec(c.right * w) << " up " << vec(c.up * h) << "}\n";
}

void write_light(std::ostringstream& out, const CarModel& m, const LightRig& light) {
  const Vec3 toward = normalised(light.key);
  const Vec3 at = Vec3{m.length / 2.0, 0.0, 0.0} + toward * 30.0;
  out << "light_source{" << vec(at) << " rgb " << light.keyStrength << "}\n";
  // The sky's light from above, without shadows: it is what keeps the lower sides darker.
  out << "light_source{" << vec({m.length / 2.0, 40.0, 0.0}) << " rgb " << light.skyStrength
      << " shadowless}\n";
  // The sky as a great unseen dome, so it mirrors in the paint while the picture's own
  // background stays clear for the scene.
  out << "sphere{0,1 hollow no_image no_shadow pigment{gradient y color_map{[0 rgb "
      << vec(light.horizon) << "][0.35 rgb " << vec(light.zenith) << "][1 rgb " << vec(light.zenith)
      << "]}} finish{ambient 1 diffuse 0} scale 500 translate " << vec({m.length / 2.0, 0.0, 0.0})
      << "}\n";
  // A long softbox high on the photographer's side, its edges fading, as a studio lights a press
  // photo: its reflection is the bright band along the near shoulder.
  const double s = light.softbox;
  out << "box{<-1,-0.001,-1>,<1,0.001,1> no_image no_shadow pigment{boxed color_map{[0 rgbt "
      << "<1,1,1,1>][0.5 rgbt <" << s << "," << s << "," << s << ",0>][1 rgbt <" << s << "," << s
      << "," << s << ",0>]}} finish{ambient 1 diffuse 0} scale "
      << vec({m.length / 2.0 + 14.0, 1.0, 1.6}) << " translate "
      << vec({m.length / 2.0, 7.0, 6.5}) << "}\n";
  // The road, unseen but mirrored: dark under the car, lighter off it, pale to the horizon.
  out << "plane{y,0 no_image pigment{cylindrical color_map{[0 rgb " << vec(light.horizon * 0.85)
      << "][0.4 rgb " << vec(light.road) << "][0.8 rgb " << vec(light.road) << "][0.93 rgb "
      << vec(light.ground) << "][1 rgb " << vec(light.ground) << "]} scale 40 translate " << vec({m.length / 2.0, 0.0, 0.0})
      << "} finish{ambient 1 diffuse 0}}\n";
}

// The car as two meshes: the glass, which lets the cabin and what is beyond the car show through
// it, and everything else.
void write_mesh_part(std::ostringstream& out, const CarModel& m, bool glass) {
  const Mesh& mesh = m.mesh;
  std::vector<std::int64_t> index(mesh.points.size(), -1);
  std::vector<std::uint32_t> used;
  std::size_t faces = 0;
  const auto wanted = [&](const Mesh::Triangle& t) {
    return (m.materials[t.material].sheen == Sheen::Window) == glass;
  };
  for (const Mesh::Triangle& t : mesh.triangles) {
    if (!wanted(t)) continue;
    ++faces;
    for (std::uint32_t v : {t.a, t.b, t.c}) {
      if (index[v] >= 0) continue;
      index[v] = static_cast<std::int64_t>(used.size());
      used.push_back(v);
    }
  }
  if (faces == 0) return;
  out << "mesh2{\nvertex_vectors{" << used.size();
  for (std::uint32_t v : used) out << ",\n" << vec(mesh.points[v]);
  out << "}\nnormal_vectors{" << used.size();
  for (std::uint32_t v : used) out << ",\n" << vec(mesh.normals[v]);
  out << "}\ntexture_list{" << m.materials.size();
  for (const Material& mat : m.materials) {
    // A free-standing screen lets the cockpit show through it; the windows let the cabin show.
    std::string pigment = rgb(mat.colour);
    if (mat.sheen == Sheen::Screen || mat.sheen == Sheen::Window) {
      char filter[96];
      std::snprintf(filter, sizeof filter, mat.sheen == Sheen::Screen ? "rgbf <%.5f,%.5f,%.5f,%.2f>" : "rgbt <%.5f,%.5f,%.5f,%.2f>", to_linear(mat.colour.r),
                    to_linear(mat.colour.g), to_linear(mat.colour.b),
                    mat.sheen == Sheen::Screen ? 0.82 : kWindowFilter);
      pigment = filter;
    }
    out << ",\ntexture{pigment{" << pigment << "} " << finish_of(mat.sheen) << "}";
  }
  out << "}\nface_indices{" << faces;
  for (const Mesh::Triangle& t : mesh.triangles) {
    if (!wanted(t)) continue;
    out << ",\n<" << index[t.a] << "," << index[t.b] << "," << index[t.c] << ">," << t.material;
  }
  out << "}\n";
  out << "interior{ior 1.5}\n}\n";
}

void write_mesh(std::ostringstream& out, const CarModel& m) {
  write_mesh_part(out, m, false);
  write_mesh_part(out, m, true);
}

}  // namespace

std::string povray_scene(const CarModel& model, const Camera& camera, const LightRig& light) {
  std::ostringstream out;
  out << "#version 3.7;\nglobal_settings{assumed_gamma 1.0 max_trace_level 5 ambient_light 1}\n";
  write_camera(out, camera);
  write_light(out, model, light);
  write_mesh(out, model);
  return out.str();
}

}  // namespace zarvella::art3d
