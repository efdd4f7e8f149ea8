/*
 * Draws a car's triangles off screen and returns them as a layer of picture size. gl_render and
 * gl_mask both go through draw, which makes a new context over a larger buffer, builds the
 * shaders, unrolls the mesh into plain arrays, draws once and averages the buffer down. The two
 * differ in the maskOnly switch, so with the same camera the mask lies exactly over the rendered
 * car. GL calls act on the current context, so binding it has to come first. Failures to get a
 * context or build the shaders are thrown as runtime_error.
 */
#include "gl_render.hpp"

// This has to stand before the GL headers: it makes glext.h declare the shader functions as
// ordinary prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "zarvella/art/picture.hpp"

namespace zarvella::art3d {

namespace {

// Samples per pixel in each direction: a 720x450 picture is drawn at 2160x1350, nine samples to a
// pixel.
constexpr int kOversample = 3;

// The position must agree with Camera::project. After OpenGL divides by the last component, the
// depth z, x becomes 2 (cx + f x / z) / width - 1, which is the same pixel on a scale of -1 to 1.
// The y term has its centre turned round because picture rows count down and OpenGL's count up.
// With cx at half the width the shift is zero; frame_car moves cx and cy, so the shift is needed.
const char* kVertexShader = R"(#version 120
attribute vec3 position;
attribute vec3 normal;
attribute vec3 albedo;
attribute float sheen;
uniform vec3 eye, right, up, forward;
uniform vec4 lens;  // focal, cx, cy in pixels; unused
uniform vec2 size;
varying vec3 p, n, a;
varying float s;
void main() {
  vec3 d = position - eye;
  float x = dot(d, right), y = dot(d, up), z = dot(d, forward);
  float f = lens.x, cx = lens.y, cy = lens.z;
  float near = 0.5, far = 300.0;
  gl_Position = vec4(2.0 * f / size.x * x + (2.0 * cx / size.x - 1.0) * z,
                     2.0 * f / size.y * y + (1.0 - 2.0 * cy / size.y) * z,
                     (far + near) / (far - near) * z - 2.0 * far * near / (far - near), z);
  p = position; n = normal; a = albedo; s = sheen;
}
)";

// Sheen codes follow the Sheen enum: paint, glass, chrome, lamp, lens, satin, matte, rubber,
// screen, cabin, window.
const char* kFragmentShader = R"(#version 120
uniform vec3 eye, key, zenith, horizon, ground;
uniform float keyStrength, skyStrength, maskOnly;
varying vec3 p, n, a;
varying float s;
vec3 sky(vec3 d) {
  if (d.y < 0.0) return ground;
  return mix(horizon, zenith, smoothstep(0.0, 0.35, d.y));
}
void main() {
  int k = int(s + 0.5);
  // The outline of the car for the checks: red where the body is (not glass, nor an open car's
  // screen), green where a tyre of the near side is.
  if (maskOnly > 0.5) {
    gl_FragColor = vec4(k == 1 || k == 8 || k == 10 ? 0.0 : 1.0, k == 7 && p.z > 0.0 ? 1.0 : 0.0, 0.0, 1.0);
    return;
  }
  float diffuseK = 0.72, f0 = 0.03, reflMax = 0.35, shine = 300.0, gloss = 0.55, glow = 0.03;
  if (k == 1 || k == 8) { diffuseK = 0.25; f0 = 0.05; reflMax = 0.25; shine = 800.0; gloss = 0.9; glow = 0.0; }
  if (k == 2) { diffuseK = 0.12; f0 = 0.72; reflMax = 0.72; shine = 900.0; gloss = 0.9; glow = 0.02; }
  if (k == 3) { diffuseK = 0.5; f0 = 0.25; reflMax = 0.25; shine = 600.0; gloss = 1.0; glow = 0.35; }
  if (k == 4) { diffuseK = 0.55; f0 = 0.12; reflMax = 0.12; shine = 400.0; gloss = 0.9; glow = 0.22; }
  if (k == 5) { diffuseK = 0.6; f0 = 0.14; reflMax = 0.14; shine = 60.0; gloss = 0.45; glow = 0.04; }
  if (k == 6) { diffuseK = 0.55; f0 = 0.0; reflMax = 0.0; shine = 25.0; gloss = 0.12; glow = 0.03; }
  if (k == 7) { diffuseK = 0.5; f0 = 0.0; reflMax = 0.0; shine = 12.0; gloss = 0.06; glow = 0.03; }
  vec3 N = normalize(n);
  vec3 V = normalize(eye - p);
  if (dot(N, V) < 0.0) N = -N;
  vec3 L = normalize(key);
  vec3 R = reflect(-V, N);
  float fres = f0 + (reflMax - f0) * pow(1.0 - max(dot(N, V), 0.0), 5.0);
  if (k == 2 || k == 3 || k == 4 || k == 5) fres = reflMax;
  vec3 lit = a * (diffuseK * (keyStrength * max(dot(N, L), 0.0) + skyStrength * max(N.y, 0.0)) + glow);
  vec3 highlight = vec3(keyStrength * gloss * pow(max(dot(R, L), 0.0), shine));
  vec3 tint = (k == 2 || k == 5) ? a : vec3(1.0);
  vec3 colour = lit * (1.0 - fres) + sky(R) * fres * tint + highlight;
  gl_FragColor = vec4(pow(clamp(colour, 0.0, 1.0), vec3(1.0 / 2.2)), 1.0);
}
)";

// Needs a current context. The driver's log goes into the exception, as it is the only word on
// what is wrong in the source.
GLuint compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("the car shader does not compile: ") + log);
  }
  return shader;
}

GLuint program() {
  const GLuint prog = glCreateProgram();
  glAttachShader(prog, compile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(prog, compile(GL_FRAGMENT_SHADER, kFragmentShader));
  // Locations take effect only at linking, so they are bound before it. draw uses the same numbers
  // 0 to 3 for its arrays.
  glBindAttribLocation(prog, 0, "position");
  glBindAttribLocation(prog, 1, "normal");
  glBindAttribLocation(prog, 2, "albedo");
  glBindAttribLocation(prog, 3, "sheen");
  glLinkProgram(prog);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("the car shader does not link");
  // glUniform writes to the program in use, so this comes before the uniforms are set.
  glUseProgram(prog);
  return prog;
}

// prog has to be the program in use. OpenGL silently ignores a name it cannot find, so a misspelt
// one gives no error.
void set(GLuint prog, const char* name, Vec3 v) {
  glUniform3f(glGetUniformLocation(prog, name), static_cast<float>(v.x), static_cast<float>(v.y),
              static_cast<float>(v.z));
}

// One vertex per corner, so each triangle carries its material.
struct Arrays {
  // Three floats a vertex in the first three and one in sheen, so sheen's size is the vertex
  // count: 10 triangles give 30 sheens and 90 positions.
  std::vector<float> position, normal, albedo, sheen;
};

Arrays unrolled(const CarModel& model) {
  Arrays out;
  const auto push = [](std::vector<float>& v, Vec3 p) {
    v.push_back(static_cast<float>(p.x));
    v.push_back(static_cast<float>(p.y));
    v.push_back(static_cast<float>(p.z));
  };
  for (const Mesh::Triangle& t : model.mesh.triangles) {
    const Material& m = model.materials[t.material];
    // Recipe colours are sRGB. The shader adds up light in linear values and applies the 1/2.2
    // power at its end, so they are converted here.
    const Vec3 colour{to_linear(m.colour.r), to_linear(m.colour.g), to_linear(m.colour.b)};
    // Points and normals share one index, so both lists of the mesh must be equally long.
    for (std::uint32_t i : {t.a, t.b, t.c}) {
      push(out.position, model.mesh.points[i]);
      push(out.normal, model.mesh.normals[i]);
      push(out.albedo, colour);
      // The enum travels as a float and is rounded back in the fragment shader. All three corners
      // hold the same number, so nothing between two codes arises across a triangle. A change in
      // the enum's order must be carried into the shader's codes.
      out.sheen.push_back(static_cast<float>(m.sheen));
    }
  }
  return out;
}

// Averages each block of pixels (colours weighted by their coverage) and turns the rows top down.
CarLayer downsampled(const std::vector<std::uint8_t>& big, int w, int h) {
  CarLayer layer{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  const int bw = w * kOversample;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < kOversample; ++j) {
        // OpenGL's first row is the bottom one. For y = 0, j = 0 and h = 450 this gives 449 * 3 +
        // 2 = 1349, the top row of the large buffer.
        const int row = (h - 1 - y) * kOversample + (kOversample - 1 - j);
        for (int i = 0; i < kOversample; ++i) {
          const std::uint8_t* p =
              &big[(static_cast<std::size_t>(row) * bw + x * kOversample + i) * 4];
          // Weighting by alpha keeps the clear ground's black out of the edges. With 3 of 9
          // samples covered by a red of 200, the sums are 600 and 765, so red stays 600 * 255 /
          // 765 = 200 and alpha becomes 765 / 9 = 85.
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3] / 255;
          sum[3] += p[3];
        }
      }
      std::uint8_t* out = &layer.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      // A block with no coverage would divide by zero, so it stays clear black.
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(sum[3] ? std::min(255u, sum[c] * 255 / sum[3]) : 0);
      out[3] = static_cast<std::uint8_t>(sum[3] / (kOversample * kOversample));
    }
  }
  return layer;
}

// Owns one OSMesa context. It cannot be copied, since two owners would destroy the same context
// twice.
class Context {
 public:
  // 24 bits of depth and no stencil or accumulation buffer; draw's depth test relies on the first.
  Context() : ctx_(OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr)) {
    if (!ctx_) throw std::runtime_error("no off-screen OpenGL context (Mesa's OSMesa)");
  }
  ~Context() { OSMesaDestroyContext(ctx_); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  // OSMesa draws straight into this vector's memory, so it must hold w * h * 4 bytes and must not
  // be resized or freed while the context draws.
  void bind(std::vector<std::uint8_t>& pixels, int w, int h) {
    if (!OSMesaMakeCurrent(ctx_, pixels.data(), GL_UNSIGNED_BYTE, w, h))
      throw std::runtime_error("cannot draw into the off-screen picture");
  }

 private:
  OSMesaContext ctx_;
};

}  // namespace

namespace {

// The mask is averaged down like the picture, so its edges are blends: a pixel with 6 samples on
// the body and 3 on glass has a red of 170, not 255 or 0.
CarLayer draw(const CarModel& model, const Camera& camera, const LightRig& light, bool mask) {
  const int w = art::kPictureWidth;
  const int h = art::kPictureHeight;
  const int bw = w * kOversample;
  const int bh = h * kOversample;
  // Declared before the context, so the buffer outlives it.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(bw) * bh * 4);
  Context context;
  context.bind(pixels, bw, bh);
  glViewport(0, 0, bw, bh);
  // Alpha 0 marks the clear ground. The shader writes alpha 1 wherever it draws, so alpha after
  // averaging is the car's coverage.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Triangles come in no order of depth, so the test decides what is in front. Face culling stays
  // off by default, so surfaces seen from behind are drawn too, and the shader turns their normals
  // to the eye.
  glEnable(GL_DEPTH_TEST);
  const GLuint prog = program();
  set(prog, "eye", camera.eye);
  set(prog, "right", camera.right);
  set(prog, "up", camera.up);
  set(prog, "forward", camera.forward);
  // These are in pixels and grow with the buffer; the eye and the axes are in the car's space and
  // do not.
  glUniform4f(glGetUniformLocation(prog, "lens"), static_cast<float>(camera.focal * kOversample),
              static_cast<float>(camera.cx * kOversample),
              static_cast<float>(camera.cy * kOversample), 0.0f);
  glUniform2f(glGetUniformLocation(prog, "size"), static_cast<float>(bw), static_cast<float>(bh));
  set(prog, "key", normalised(light.key));
  set(prog, "zenith", light.zenith);
  set(prog, "horizon", light.horizon);
  set(prog, "ground", light.ground);
  glUniform1f(glGetUniformLocation(prog, "keyStrength"), static_cast<float>(light.keyStrength));
  glUniform1f(glGetUniformLocation(prog, "skyStrength"), static_cast<float>(light.skyStrength));
  glUniform1f(glGetUniformLocation(prog, "maskOnly"), mask ? 1.0f : 0.0f);
  const Arrays a = unrolled(model);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  // No buffer object is bound, so OpenGL reads the vectors' own memory, and the arrays must stay
  // unchanged until the draw call.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, a.position.data());
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, a.normal.data());
  glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 0, a.albedo.data());
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, 0, a.sheen.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(a.sheen.size()));
  // Waits until the drawing is done, as downsampled reads the buffer directly.
  glFinish();
  glDeleteProgram(prog);
  return downsampled(pixels, w, h);
}

}  // namespace

CarLayer gl_render(const CarModel& model, const Camera& camera, const LightRig& light) {
  return draw(model, camera, light, false);
}

CarLayer gl_mask(const CarModel& model, const Camera& camera) {
  // The default light only fills the uniforms; the mask branch returns before any of them is used.
  return draw(model, camera, LightRig{}, true);
}

std::string gl_version() {
  std::vector<std::uint8_t> pixel(4);
  // glGetString needs a current context, so a one-pixel one is made just for the question. The
  // names are copied into a string before it goes.
  Context context;
  context.bind(pixel, 1, 1);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
}

}  // namespace zarvella::art3d
