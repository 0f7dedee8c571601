/*
 * Draws a frame through one offscreen framebuffer: BeginFrame sizes and clears it, DrawScene
 * renders the cameras' batches with instancing, AddQuad and FlushQuads lay interface quads over
 * the result, Present blits it to the window and EndFrame frees stale GPU copies. Meshes, textures
 * and images sit in maps that hold the GL names, the version last uploaded and the frame of last
 * use, so an unchanged resource costs a lookup. The frame counter raised by BeginFrame drives that
 * eviction. Init has to succeed first, and the GL context must be current throughout.
 */
#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/light.h"

namespace engine {
namespace {

// Upload interleaves vertices in this order and sets the matching offsets; a change here has to be
// made there and in the mesh shader too.
constexpr int kVertexFloats = 12;    // position 3, normal 3, uv 2, colour 4
// 80 bytes an instance, read by the shader as five vec4 attributes at locations 4 to 8.
constexpr int kInstanceFloats = 20;  // model matrix 16, tint 4
// Copies of meshes and textures nobody drew for this many frames are freed.
constexpr uint64_t kEvictAfterFrames = 600;

// Locations 0 to 3 advance per vertex, 4 to 8 per instance. An attribute holds at most a vec4, so
// the model matrix arrives as four columns and is put together again here.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  // The inverse transpose keeps normals upright under uneven scale.
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv;
  vColor = aColor * iTint;
  gl_Position = uViewProjection * world;
}
)";

// uLightDir is the way the light travels, hence the minus in the diffuse term. Back faces turn
// their normal round so a double-sided surface is lit on the side being seen. Fog grows linearly:
// with a range of 10 to 50, a distance of 30 gives f = 0.5, and the 0.0001 floor avoids dividing
// by zero when both ends are equal. Light and fog leave alpha alone.
const char* kMeshFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
  vec4 albedo = uColor * texture(uTexture, vUv) * vColor;
  vec3 rgb = albedo.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    rgb *= uAmbient + uLightColor * diffuse;
  }
  if (uFog == 1) {
    float distance = length(vWorldPosition - uCameraPos);
    float f = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  fragColor = vec4(rgb, albedo.a);
}
)";

// Maps render pixels to clip space with y up: on a screen 800 wide, x = 200 becomes 200 / 800 * 2
// - 1 = -0.5.
const char* kQuadVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Acts on the texture currently bound, so it is called right after UploadPixels, which leaves its
// texture bound. The filter has to be set: GL's default expects mipmaps, and with just level 0
// uploaded the texture would be incomplete.
void SetSampling(bool bilinear, bool repeat) {
  const GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Respecifies level 0 as a whole, so the same texture name can take an image of another size.
void UploadPixels(GLuint texture, int width, int height, const uint8_t* rgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

bool HasArea(const Rect& r) { return r.width > 0 && r.height > 0; }

}  // namespace

GlRenderer::~GlRenderer() {
  // The context may be gone already; Shutdown must be called while it lives.
  if (initialised_)
    Log::Warning("GlRenderer : ~GlRenderer : destroyed without Shutdown; GL objects leak");
}

bool GlRenderer::Init(bool es) {
  // The dialect must be set before the builds, which read it to choose their first lines.
  gl::SetShaderDialect(es);
  meshProgram_ = gl::BuildProgram("mesh", kMeshVertex, kMeshFragment);
  quadProgram_ = gl::BuildProgram("quad", kQuadVertex, kQuadFragment);
  if (!meshProgram_ || !quadProgram_) {
    // One of the two programs may have been built; Shutdown skips names that are 0 and frees the
    // rest.
    Shutdown();
    return false;
  }
  // Locations stay fixed for a linked program, so they are looked up once. A uniform the driver
  // optimised away yields -1, which the glUniform calls ignore.
  uViewProjection_ = glGetUniformLocation(meshProgram_, "uViewProjection");
  uColor_ = glGetUniformLocation(meshProgram_, "uColor");
  uTexture_ = glGetUniformLocation(meshProgram_, "uTexture");
  uLit_ = glGetUniformLocation(meshProgram_, "uLit");
  uLightDir_ = glGetUniformLocation(meshProgram_, "uLightDir");
  uLightColor_ = glGetUniformLocation(meshProgram_, "uLightColor");
  uAmbient_ = glGetUniformLocation(meshProgram_, "uAmbient");
  uFog_ = glGetUniformLocation(meshProgram_, "uFog");
  uFogColor_ = glGetUniformLocation(meshProgram_, "uFogColor");
  uFogRange_ = glGetUniformLocation(meshProgram_, "uFogRange");
  uCameraPos_ = glGetUniformLocation(meshProgram_, "uCameraPos");
  uQuadScreen_ = glGetUniformLocation(quadProgram_, "uScreen");
  uQuadTexture_ = glGetUniformLocation(quadProgram_, "uTexture");

  // Just a name for now: UploadInstances gives it storage when the first draw list needs it.
  glGenBuffers(1, &instanceBuffer_);

  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadBuffer_);
  glBindVertexArray(quadVao_);
  // glVertexAttribPointer records the buffer bound at the time of the call, so the quad buffer
  // must be bound before the layout is described.
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, r)));
  glBindVertexArray(0);

  // Sampling white multiplies by 1, so untextured materials and plain quads run through the same
  // shaders as textured ones.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  UploadPixels(whiteTexture_, 1, 1, white);
  SetSampling(false, false);
  initialised_ = true;
  return true;
}

// Works on a partly built renderer as well, since unset names are 0. Names go back to 0 after
// deletion, so a second call deletes nothing twice and Init can run again.
void GlRenderer::Shutdown() {
  for (auto& [id, mesh] : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  meshes_.clear();
  for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.texture);
  textures_.clear();
  for (auto& [key, texture] : images_) glDeleteTextures(1, &texture.texture);
  images_.clear();
  if (meshProgram_) glDeleteProgram(meshProgram_);
  if (quadProgram_) glDeleteProgram(quadProgram_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (quadBuffer_) glDeleteBuffers(1, &quadBuffer_);
  if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
  if (msaaFramebuffer_) glDeleteFramebuffers(1, &msaaFramebuffer_);
  if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
  if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
  msaaFramebuffer_ = msaaColor_ = msaaDepth_ = 0;
  samples_ = 0;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colorTexture_) glDeleteTextures(1, &colorTexture_);
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  meshProgram_ = quadProgram_ = instanceBuffer_ = quadBuffer_ = quadVao_ = whiteTexture_ = 0;
  framebuffer_ = colorTexture_ = depthBuffer_ = 0;
  frameTexWidth_ = frameTexHeight_ = 0;
  // Fresh buffers start without storage; a capacity left over from before would make the next
  // upload skip the allocation.
  instanceCapacity_ = quadCapacity_ = 0;
  initialised_ = false;
}

// Keeps the offscreen targets matched to the render size and sample count, and returns early when
// neither changed.
void GlRenderer::EnsureFrame(int width, int height) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const int samples = std::clamp(requestedSamples_, 0, static_cast<int>(maxSamples));
  // One sample is the same as none. A request for 8 on a driver that offers 4 gives 4; a request
  // for 1 gives 0.
  const int wanted = samples > 1 ? samples : 0;
  if (framebuffer_ && width == frameTexWidth_ && height == frameTexHeight_ && wanted == samples_)
    return;
  if (wanted > 1) {
    if (!msaaFramebuffer_) {
      glGenFramebuffers(1, &msaaFramebuffer_);
      glGenRenderbuffers(1, &msaaColor_);
      glGenRenderbuffers(1, &msaaDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
      // From here sceneFramebuffer() picks the multisampled frame; with samples_ at 0 it picks the
      // plain one.
      samples_ = wanted;
    } else {
      Log::Warning("GlRenderer : EnsureFrame : " + std::to_string(wanted) +
                   " samples a pixel are not offered here; drawing without smoothing");
      samples_ = 0;
      // Dropping the request stops the next frame from trying and warning again; smoothing stays
      // off until SetMultisample is called anew.
      requestedSamples_ = 0;
    }
  } else {
    samples_ = 0;
  }
  // The names are made once and reused; a size change replaces the storage behind them.
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &colorTexture_);
    glGenRenderbuffers(1, &depthBuffer_);
  }
  glBindTexture(GL_TEXTURE_2D, colorTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSampling(true, false);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("GlRenderer : EnsureFrame : the offscreen frame of " + std::to_string(width) + "x" +
               std::to_string(height) + " is incomplete");
  }
  // Recorded even when the frame is incomplete, so the error is not logged again each frame at the
  // same size.
  frameTexWidth_ = width;
  frameTexHeight_ = height;
}

void GlRenderer::BeginFrame(int width, int height) {
  ++frame_;
  // A window shrunk to nothing can ask for 0 pixels, and a framebuffer with an empty attachment is
  // incomplete, so the frame is at least 1 by 1.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  EnsureFrame(width_, height_);
  glViewport(0, 0, width_, height_);
  // glClear obeys the scissor and the write masks, so whatever earlier drawing left in them is
  // reset first.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Areas no camera covers read black, as on a phone.
  glClearColor(0, 0, 0, 1);
  // The plain frame is cleared even when the scene goes to the multisampled one, so it reads black
  // if no scene is drawn.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (samples_ > 1) {
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  quadVertices_.clear();
  quadRuns_.clear();
}

// Returns the GPU copy, or null when there is nothing to draw. The pointer stays good while other
// meshes are added, because unordered_map does not move its elements; it ends when EndFrame erases
// the entry.
GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
  GpuMesh& gpu = meshes_[mesh.id()];
  gpu.lastUsed = frame_;
  // An invalid mesh is remembered by its version with an index count of 0, so it is checked and
  // reported once per version.
  if (gpu.vao && gpu.version == mesh.version()) return gpu.indexCount > 0 ? &gpu : nullptr;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    const GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(8 * sizeof(float)));
    // The index buffer binding is part of the vertex array's state, so binding the array later
    // brings it back. The array buffer binding is not.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // The instance attributes are only enabled here; DrawBatches sets their pointers, which differ
    // from batch to batch. Divisor 1 moves them on once per instance instead of once per vertex.
    for (GLuint location = 4; location <= 8; ++location) {
      glEnableVertexAttribArray(location);
      glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
  }
  gpu.version = mesh.version();
  gpu.indexCount = 0;
  if (!mesh.IsValid()) {
    Log::Warning(
        "GlRenderer : Upload : mesh '" + mesh.name +
        "' has indices past its vertices or attribute arrays of the wrong length; not drawn");
    return nullptr;
  }
  std::vector<float> interleaved;
  interleaved.reserve(mesh.vertices.size() * kVertexFloats);
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3& p = mesh.vertices[i];
    // An absent array gets a default. White leaves the instance tint as it is, since the shader
    // multiplies the two. Indexing the present arrays by i relies on the validity check above.
    const Vector3 n = mesh.normals.empty() ? Vector3::up() : mesh.normals[i];
    const Vector2 uv = mesh.uv.empty() ? Vector2{0, 0} : mesh.uv[i];
    const Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
    interleaved.insert(interleaved.end(),
                       {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  // The vertex array has to be bound before the index upload below, which goes to the element
  // buffer that array holds.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
               mesh.triangles.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
  return gpu.indexCount > 0 ? &gpu : nullptr;
}

// Returns a texture name without promising that it is bound. A null texture maps to the white
// pixel.
GLuint GlRenderer::TextureFor(const Texture* texture) {
  if (!texture) return whiteTexture_;
  GpuTexture& gpu = textures_[texture->id.value()];
  gpu.lastUsed = frame_;
  // The sampling settings are skipped here too, so a change to bilinear or repeat reaches GL
  // together with a new version.
  if (gpu.texture && gpu.version == texture->version) return gpu.texture;
  if (!gpu.texture) glGenTextures(1, &gpu.texture);
  gpu.version = texture->version;
  if (!texture->IsValid()) {
    Log::Warning("GlRenderer : TextureFor : texture '" + texture->name +
                 "' has no pixels or the wrong size");
    // One opaque magenta pixel, so an object with a bad texture is still drawn and stands out.
    const uint8_t magenta[4] = {255, 0, 255, 255};
    UploadPixels(gpu.texture, 1, 1, magenta);
  } else {
    UploadPixels(gpu.texture, texture->width, texture->height, texture->rgba.data());
  }
  SetSampling(texture->bilinear, texture->repeat);
  return gpu.texture;
}

// The pixels are copied to GL during this call, so they need not live until FlushQuads. Queued
// quads hold the texture name and not the pixels: a new version under the same key before the
// flush also shows in quads already added.
GLuint GlRenderer::ImageFor(const QuadImage* image) {
  if (!image || !image->key) return whiteTexture_;
  GpuTexture& gpu = images_[image->key];
  gpu.lastUsed = frame_;
  if (gpu.texture && gpu.version == image->version) return gpu.texture;
  if (!gpu.texture) glGenTextures(1, &gpu.texture);
  gpu.version = image->version;
  if (image->width <= 0 || image->height <= 0 || !image->rgba) {
    // A transparent pixel makes the quad invisible, whereas the white fallback for a null image
    // would show as a solid box.
    const uint8_t clear[4] = {0, 0, 0, 0};
    UploadPixels(gpu.texture, 1, 1, clear);
  } else {
    UploadPixels(gpu.texture, image->width, image->height, image->rgba);
  }
  SetSampling(true, false);
  return gpu.texture;
}

void GlRenderer::DrawScene(RenderSystem& system, RenderStats& stats) {
  system.GetCamerasInOrder(cameras_);
  for (const Camera* camera : cameras_) DrawCamera(*camera, system, stats);
  if (samples_ > 1) {
    // Average the samples into the frame the interface is drawn over.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // A multisampled source must be copied between rectangles of equal size, so scaling to the
    // window is left to Present.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  }
}

// The viewport is cleared even if the draw list turns out empty, so a camera that sees nothing
// still shows its background. Instances are uploaded before the batches are drawn, because batches
// refer to them by position in that buffer.
void GlRenderer::DrawCamera(const Camera& camera, RenderSystem& system, RenderStats& stats) {
  if (!ClearViewport(camera)) return;
  ++stats.cameras;
  system.BuildDrawList(camera, drawList_);
  if (drawList_.items.empty()) return;
  UploadInstances();
  SetCameraUniforms(camera, system);
  DrawBatches(system.settings, stats);
}

bool GlRenderer::ClearViewport(const Camera& camera) {
  const Rect r = camera.pixelRect();
  const GLint x = static_cast<GLint>(std::lround(r.x));
  const GLint y = static_cast<GLint>(std::lround(r.y));
  const GLsizei w = static_cast<GLsizei>(std::lround(r.width));
  const GLsizei h = static_cast<GLsizei>(std::lround(r.height));
  // Tested after rounding: a camera 0.4 pixels wide becomes 0 and is skipped, without counting in
  // the stats.
  if (w <= 0 || h <= 0) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer());
  // This viewport also holds for the batches drawn afterwards.
  glViewport(x, y, w, h);
  // The clear must stay inside this camera's rectangle: a second camera
  // drawn over part of the frame keeps the first one's picture around it.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // With any other flag neither colour nor depth is touched, so this camera's objects are
  // depth-tested against what earlier cameras drew.
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    const Color c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClearFlags::Depth) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  return true;
}

// Packs the items in draw-list order, which is what a batch's first and count index into. Three
// items make 60 floats, or 240 bytes.
void GlRenderer::UploadInstances() {
  instanceData_.resize(drawList_.items.size() * kInstanceFloats);
  float* out = instanceData_.data();
  for (const DrawItem& item : drawList_.items) {
    std::copy(item.model.m, item.model.m + 16, out);
    out[16] = item.tint.r;
    out[17] = item.tint.g;
    out[18] = item.tint.b;
    out[19] = item.tint.a;
    out += kInstanceFloats;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t bytes = instanceData_.size() * sizeof(float);
  if (bytes > instanceCapacity_) {
    // At least doubling keeps reallocations rare: with 1000 bytes held, a need of 1200 allocates
    // 2000 and a need of 5000 allocates 5000.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  // The next camera overwrites the same bytes. GL behaves as if commands ran in order, so draws
  // already issued still read their own data.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData_.data());
}

void GlRenderer::SetCameraUniforms(const Camera& camera, const RenderSystem& system) {
  // glUniform calls write to the program in use, so this comes first.
  glUseProgram(meshProgram_);
  // Read right to left: world to camera, then camera to clip space. The matrix is passed
  // untransposed, so m must be stored column by column.
  const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection.m);
  const RenderSettings& settings = system.settings;
  Vector3 lightDir = Vector3::down();
  // Without a main light the colour stays black and lit surfaces show ambient light alone.
  Color lightColor = Color::black();
  if (const Light* light = system.mainLight()) {
    lightDir = light->direction().normalized();
    // Intensity is folded into the colour, so the shader needs no extra uniform: 0.5 at intensity
    // 3 becomes 1.5, above 1 being allowed.
    lightColor = Color(light->color.r * light->intensity, light->color.g * light->intensity,
                       light->color.b * light->intensity);
  }
  glUniform3f(uLightDir_, lightDir.x, lightDir.y, lightDir.z);
  glUniform3f(uLightColor_, lightColor.r, lightColor.g, lightColor.b);
  glUniform3f(uAmbient_, settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b);
  glUniform3f(uFogColor_, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
  glUniform2f(uFogRange_, settings.fogStartDistance, settings.fogEndDistance);
  const Vector3 eye = camera.transform()->position();
  glUniform3f(uCameraPos_, eye.x, eye.y, eye.z);
  glUniform1i(uTexture_, 0);
  // Later glBindTexture calls, including those made by uploads, then act on the unit the sampler
  // reads.
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::ApplyMaterial(const Material& material, const RenderSettings& settings) {
  if (material.isBlended()) {
    glEnable(GL_BLEND);
    if (material.additive) {
      // Adds the colour scaled by its alpha and keeps the frame's own alpha.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      // Alpha has its own factors so an opaque frame stays opaque: 0.5 drawn over 1 gives 0.5 + 1
      // * (1 - 0.5) = 1.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Blended surfaces are still tested against depth but do not write it, so they cannot hide
    // something drawn after them. How they overlap each other depends on the order of the draw
    // list.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  if (material.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  glUniform4f(uColor_, material.color.r, material.color.g, material.color.b, material.color.a);
  glUniform1i(uLit_, material.lit ? 1 : 0);
  glUniform1i(uFog_, settings.fog && material.receiveFog ? 1 : 0);
  // TextureFor runs before the bind because it is the argument; an upload inside it may bind
  // textures of its own without upsetting the result.
  glBindTexture(GL_TEXTURE_2D, TextureFor(material.mainTexture.get()));
}

void GlRenderer::DrawBatches(const RenderSettings& settings, RenderStats& stats) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Triangles that appear clockwise on screen count as front faces, against GL's default; culling
  // and the shader's normal flip both depend on this.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  for (const DrawBatch& batch : drawList_.batches) {
    GpuMesh* gpu = Upload(*batch.mesh);
    // A mesh that cannot be drawn is left out of the stats as well.
    if (!gpu) continue;
    ApplyMaterial(*batch.material, settings);
    glBindVertexArray(gpu->vao);
    // Upload may have left another buffer bound, and the pointer calls below record the one bound
    // now.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The batch's instances start part-way into the shared buffer.
    const size_t base = static_cast<size_t>(batch.first) * static_cast<size_t>(stride);
    for (GLuint column = 0; column < 5; ++column) {
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
    ++stats.drawCalls;
    ++stats.batches;
    stats.instances += batch.count;
    // A cube of 36 indices drawn 10 times adds 12 * 10 = 120 triangles.
    stats.triangles += gpu->indexCount / 3 * batch.count;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void GlRenderer::AddQuad(const Rect& rect, const Rect& uv, Color color, const QuadImage* image,
                         const Rect& clip) {
  // Only a size of exactly 0 is refused: a negative width or height is kept and gives a mirrored
  // quad, which shows because FlushQuads turns culling off.
  if (rect.width == 0 || rect.height == 0 || color.a <= 0) return;
  // Normalized makes the sizes positive for the overlap test. Leaving here also spares the image
  // upload for quads that are clipped away.
  if (!HasArea(clip) || !clip.Overlaps(rect.Normalized())) return;
  const Rect clipRect = clip;
  const GLuint texture = ImageFor(image);
  // Joins the quad to the last run if texture and clip match. Earlier runs are not searched, since
  // joining one would change what is drawn on top: textures A, A, B, A make three runs.
  if (quadRuns_.empty() || quadRuns_.back().texture != texture ||
      quadRuns_.back().clip != clipRect) {
    quadRuns_.push_back({texture, clipRect, static_cast<int>(quadVertices_.size()), 0});
  }
  const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  // GL puts the first row in memory at v = 0; for top-first images that row
  // is the top, so v turns over.
  if (image && image->topRowFirst) {
    // With uv.y = 0.25 and a height of 0.5, v0 goes from 0.25 to 0.75 and v1 from 0.75 to 0.25.
    v0 = 1.0f - v0;
    v1 = 1.0f - v1;
  }
  const QuadVertex bl{x0, y0, u0, v0, color.r, color.g, color.b, color.a};
  const QuadVertex tl{x0, y1, u0, v1, color.r, color.g, color.b, color.a};
  const QuadVertex tr{x1, y1, u1, v1, color.r, color.g, color.b, color.a};
  const QuadVertex br{x1, y0, u1, v0, color.r, color.g, color.b, color.a};
  // Two triangles that share the diagonal from bottom left to top right, six vertices without an
  // index buffer.
  quadVertices_.insert(quadVertices_.end(), {bl, tl, tr, bl, tr, br});
  quadRuns_.back().count += 6;
}

void GlRenderer::FlushQuads(RenderStats& stats) {
  if (quadRuns_.empty()) return;
  // Quads go to the plain frame, so with multisampling this must follow DrawScene, whose resolve
  // would otherwise paint over them.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  // Without a depth test, the order of adding alone decides what ends up on top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(quadProgram_);
  glUniform2f(uQuadScreen_, static_cast<float>(width_), static_cast<float>(height_));
  glUniform1i(uQuadTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  const size_t bytes = quadVertices_.size() * sizeof(QuadVertex);
  if (bytes > quadCapacity_) {
    quadCapacity_ = std::max(bytes, quadCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quadVertices_.data());
  for (const QuadRun& run : quadRuns_) {
    {
      glEnable(GL_SCISSOR_TEST);
      // Rounds outward so pixels partly inside the clip are kept: x = 10.3 with width 5.5 ends at
      // 15.8, giving a scissor from 10 to 16.
      const GLint sx = static_cast<GLint>(std::floor(run.clip.x));
      const GLint sy = static_cast<GLint>(std::floor(run.clip.y));
      glScissor(sx, sy, static_cast<GLsizei>(std::ceil(run.clip.x + run.clip.width)) - sx,
                static_cast<GLsizei>(std::ceil(run.clip.y + run.clip.height)) - sy);
    }
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++stats.drawCalls;
    stats.triangles += run.count / 3;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  // Emptied so another flush in the same frame draws just the quads added since this one.
  quadVertices_.clear();
  quadRuns_.clear();
}

void GlRenderer::Present(int windowWidth, int windowHeight) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  // At equal size nearest copies pixels exactly; otherwise linear filtering smooths the stretch,
  // which fills the window whatever its proportions.
  const bool sameSize = windowWidth == width_ && windowHeight == height_;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The offscreen frame keeps its contents through Present, so reading works before or after it,
// until the next BeginFrame clears it. Quads not yet flushed are missing from the result.
bool GlRenderer::ReadFrame(Texture& out) {
  if (!framebuffer_) return false;
  // Only errors of the read itself count.
  while (glGetError() != GL_NO_ERROR) {
  }
  out.width = width_;
  out.height = height_;
  out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The new version makes TextureFor upload the pixels again if this texture is also drawn.
  ++out.version;
  return glGetError() == GL_NO_ERROR;
}

void GlRenderer::EndFrame() {
  std::erase_if(meshes_, [this](auto& entry) {
    // Written as a sum because the counter is unsigned: subtracting 600 in the first frames would
    // wrap round. A mesh last used in frame 100 is kept through frame 700 and freed in 701.
    if (entry.second.lastUsed + kEvictAfterFrames >= frame_) return false;
    glDeleteVertexArrays(1, &entry.second.vao);
    glDeleteBuffers(1, &entry.second.vertexBuffer);
    glDeleteBuffers(1, &entry.second.indexBuffer);
    return true;
  });
  std::erase_if(textures_, [this](auto& entry) {
    if (entry.second.lastUsed + kEvictAfterFrames >= frame_) return false;
    glDeleteTextures(1, &entry.second.texture);
    return true;
  });
  // Interface images are known only by address: one not drawn this frame may
  // be gone, and a new one could take its address, so drop it at once.
  std::erase_if(images_, [this](auto& entry) {
    if (entry.second.lastUsed >= frame_) return false;
    glDeleteTextures(1, &entry.second.texture);
    return true;
  });
}

}  // namespace engine
