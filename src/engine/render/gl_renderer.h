#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

/// Pixels handed to the interface pass without being a Texture (the
/// interface toolkit's bitmaps): cached by address and version.
struct QuadImage {
  const void* key = nullptr;
  uint64_t version = 0;
  int width = 0;
  int height = 0;
  const uint8_t* rgba = nullptr;
  /// The first row in memory is the top of the image (interface bitmaps);
  /// otherwise it is the bottom (Textures, read-back frames).
  bool topRowFirst = true;
};

/// The OpenGL (ES 3 or desktop 3.3 core) backend: draws each camera's draw
/// list into an offscreen frame at the render resolution, then the interface
/// quads over it, then scales the frame up to the window.
///
/// Meshes and textures are uploaded on first use and again when their
/// version changes; copies nobody used for a while are freed.
class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Needs the GL context current. `es` picks the shader dialect.
  bool Init(bool es);
  /// Frees every GL object (the context must still be current).
  void Shutdown();
  bool initialised() const { return initialised_; }

  /// Smooths the 3D pass's edges with this many samples a pixel (clamped to
  /// what the driver offers; 0 or 1 turns it off). Takes effect next frame.
  void SetMultisample(int samples) { requestedSamples_ = samples; }
  int multisample() const { return samples_; }

  /// Starts a frame at the render resolution (the offscreen frame follows it).
  void BeginFrame(int width, int height);
  /// Draws every enabled camera of the system in depth order and adds the
  /// cost to `stats`.
  void DrawScene(RenderSystem& system, RenderStats& stats);

  /// Interface quads in render pixels, y up, drawn in the order added and
  /// scissored to `clip` (a clip with no area draws nothing). `uv` is y up:
  /// v = 0 is the image's bottom row. A null image is white.
  void AddQuad(const Rect& rect, const Rect& uv, Color color, const QuadImage* image,
               const Rect& clip);
  /// Draws the quads added since the last flush and adds the calls to `stats`.
  void FlushQuads(RenderStats& stats);

  /// Copies the frame to the window's framebuffer, scaled to its size.
  void Present(int windowWidth, int windowHeight);
  /// Reads the finished frame (render resolution, rows bottom up).
  bool ReadFrame(Texture& out);
  /// Frees cached copies that were not used lately.
  void EndFrame();

  int frameWidth() const { return width_; }
  int frameHeight() const { return height_; }

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
  };
  struct GpuTexture {
    GLuint texture = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
  };
  struct QuadVertex {
    float x, y, u, v;
    float r, g, b, a;
  };
  struct QuadRun {
    GLuint texture;
    Rect clip;
    int first;
    int count;
  };

  /// Draws one camera's list (clears its viewport as its flags say) into
  /// the scene frame; DrawScene resolves it afterwards.
  void DrawCamera(const Camera& camera, RenderSystem& system, RenderStats& stats);
  /// Sets the camera's viewport on the scene frame and clears it as its
  /// flags say; false when the camera covers no pixel.
  bool ClearViewport(const Camera& camera);
  /// Copies the draw list's instance matrices and tints into the instance buffer.
  void UploadInstances();
  /// The mesh program's per-camera values: view-projection, light, ambient, fog, eye.
  void SetCameraUniforms(const Camera& camera, const RenderSystem& system);
  /// Blending, depth writes, culling and the per-material uniforms.
  void ApplyMaterial(const Material& material, const RenderSettings& settings);
  /// One instanced draw per batch of the draw list.
  void DrawBatches(const RenderSettings& settings, RenderStats& stats);
  GpuMesh* Upload(const Mesh& mesh);
  GLuint TextureFor(const Texture* texture);
  GLuint ImageFor(const QuadImage* image);
  void EnsureFrame(int width, int height);

  bool initialised_ = false;
  uint64_t frame_ = 0;
  int width_ = 0;
  int height_ = 0;
  GLuint framebuffer_ = 0;
  GLuint colorTexture_ = 0;
  GLuint depthBuffer_ = 0;
  int frameTexWidth_ = 0;
  int frameTexHeight_ = 0;
  // The 3D pass draws here when multisampled, then resolves into framebuffer_.
  GLuint msaaFramebuffer_ = 0;
  GLuint msaaColor_ = 0;
  GLuint msaaDepth_ = 0;
  int requestedSamples_ = 0;
  int samples_ = 0;
  GLuint sceneFramebuffer() const { return samples_ > 1 ? msaaFramebuffer_ : framebuffer_; }

  GLuint meshProgram_ = 0;
  GLint uViewProjection_ = -1, uColor_ = -1, uTexture_ = -1, uLit_ = -1, uLightDir_ = -1,
        uLightColor_ = -1, uAmbient_ = -1, uFog_ = -1, uFogColor_ = -1, uFogRange_ = -1,
        uCameraPos_ = -1;
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<float> instanceData_;

  GLuint quadProgram_ = 0;
  GLint uQuadScreen_ = -1, uQuadTexture_ = -1;
  GLuint quadVao_ = 0;
  GLuint quadBuffer_ = 0;
  size_t quadCapacity_ = 0;
  std::vector<QuadVertex> quadVertices_;
  std::vector<QuadRun> quadRuns_;

  GLuint whiteTexture_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::unordered_map<const void*, GpuTexture> images_;
  CameraDrawList drawList_;
  std::vector<Camera*> cameras_;
};

}  // namespace engine
