/*
 * Renders small scenes through the real window host and checks the pixels that come back, along
 * with the draw statistics. A typical test builds a scene, runs engine frames with RenderFrames,
 * which captures the last one into frame, and samples it where the camera says a world point
 * should appear. Expected colours are worked out from the material, light, fog or blending in
 * play. Other tests push SDL events, drive the quad renderer directly, resize the window, or
 * reopen it with the other kind of GL context.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window_host.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// These tests draw through a real GL context. Without a display they fail:
// the suite runs under a virtual X server with Mesa, and a renderer that
// cannot open a window is broken, not skipped.
class GlRenderTest : public render_test::GlWindowTest {
 protected:
  // The position is set before LookAt, since the direction to the target depends on where the
  // camera stands.
  Camera* MakeCamera(Vector3 position, Vector3 lookAt, Color background) {
    GameObject* object = GameObject::Create("Camera");
    object->SetTag("MainCamera");
    object->transform()->SetPosition(position);
    object->transform()->LookAt(lookAt);
    Camera* camera = object->AddComponent<Camera>();
    camera->backgroundColor = background;
    return camera;
  }

  // Runs frames and reads the last one.
  void RenderFrames(int count) {
    // A failed ASSERT below leaves just this helper, and the calling test carries on with whatever
    // is in frame.
    for (int i = 0; i < count; ++i) Engine::Frame(1.0f / 60.0f);
    ASSERT_TRUE(host.CaptureFrame(frame));
    ASSERT_EQ(frame.width, Screen::width());
    ASSERT_EQ(frame.height, Screen::height());
  }

  // Screen points and captured pixels both count y from the bottom, so no flip is needed. The
  // fraction is cut off and z is ignored; the point has to be on the screen.
  Color PixelAt(Vector3 screenPoint) const {
    return frame.GetPixel(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
  }

  // Replaced by each RenderFrames call, so a test that compares two frames must copy the first.
  Texture frame;
};

// Channels run from 0 to 1, so a tolerance of 0.01 is about 2.5 steps of a byte. Alpha is not
// compared.
void ExpectColorNear(Color actual, Color expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST_F(GlRenderTest, ALitCubeShowsItsShadedColourOverTheClearColour) {
  const Color background(0.1f, 0.2f, 0.6f);
  Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, background);
  RenderSettings::Active().ambientLight = Color(0.2f, 0.2f, 0.2f);
  GameObject* sun = GameObject::Create("Sun");
  // Rays travel down at 30 degrees and away from the camera.
  sun->transform()->SetRotation(Quaternion::Euler(30, 0, 0));
  Light* light = sun->AddComponent<Light>();
  light->color = Color::white();
  light->intensity = 0.5f;
  GameObject* cube = GameObject::Create("Cube");
  const Color albedo(0.8f, 0.3f, 0.1f);
  AddPrimitiveRenderer(cube, PrimitiveType::Cube, Material::Create("Cube", albedo));

  RenderFrames(2);
  // The face toward the camera (normal -z) meets the rays 30 degrees off
  // head-on, so it catches cos(30 deg) of the light.
  const float shade = 0.2f + 0.5f * std::cos(30.0f * 3.14159265f / 180.0f);
  // The shade is 0.2 + 0.5 * 0.866 = 0.633, so the albedo (0.8, 0.3, 0.1) should appear as about
  // (0.51, 0.19, 0.06).
  const Color lit(albedo.r * shade, albedo.g * shade, albedo.b * shade);
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0, 0, 0})), lit, 0.02f, "cube centre");
  ExpectColorNear(frame.GetPixel(2, frame.height - 3), background, 0.01f, "top left corner");
  ExpectColorNear(frame.GetPixel(frame.width - 3, 2), background, 0.01f, "bottom right corner");
  EXPECT_GE(host.lastFrameStats().drawCalls, 1);
  // Six faces of two triangles each.
  EXPECT_EQ(host.lastFrameStats().triangles, 12);

  // Unlit, the same material shows its colour as it is.
  cube->GetComponent<MeshRenderer>()->sharedMaterial()->lit = false;
  RenderFrames(1);
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0, 0, 0})), albedo, 0.02f, "unlit cube");

  // Thick fog swallows it.
  RenderSettings& settings = RenderSettings::Active();
  settings.fog = true;
  settings.fogColor = Color(0.9f, 0.9f, 0.7f);
  settings.fogStartDistance = 0;
  // The near face is 4.5 units from the camera, well past the end distance of 2, so the fog covers
  // it completely. The cube is still unlit here, so fog does not depend on lighting.
  settings.fogEndDistance = 2;
  RenderFrames(1);
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0, 0, 0})), settings.fogColor, 0.02f,
                  "fogged cube");
}

TEST_F(GlRenderTest, AStaircaseOf301BoxesDrawsInOneInstancedCall) {
  Camera* camera = MakeCamera({0, 12, -30}, {0, -5, 20}, Color::black());
  // The last step is at z = 90, some 120 units beyond the camera, and the far plane has to lie
  // behind it for all 301 to be drawn.
  camera->farClipPlane = 300;
  RenderSettings::Active().ambientLight = Color::white();
  // Unlit, so that a pixel on any step can be compared with the plain material colour.
  auto stone = Material::Create("Stone", Color(0.2f, 0.9f, 0.3f), false);
  std::vector<Vector3> centres;
  for (int i = 0; i < 301; ++i) {
    GameObject* step = GameObject::Create("Step");
    const float a = static_cast<float>(i) * 0.05f;
    const Vector3 centre{std::sin(a) * 6, -static_cast<float>(i) * 0.05f,
                         static_cast<float>(i) * 0.3f};
    step->transform()->SetPosition(centre);
    step->transform()->SetLocalScale({2, 0.2f, 0.6f});
    AddPrimitiveRenderer(step, PrimitiveType::Cube, stone);
    centres.push_back(centre);
  }
  RenderFrames(2);
  EXPECT_EQ(host.lastFrameStats().drawCalls, 1);
  EXPECT_EQ(host.lastFrameStats().instances, 301);
  EXPECT_EQ(host.lastFrameStats().triangles, 301 * 12);
  // Each instance lands where its own transform says.
  for (int i : {0, 150, 300}) {
    // The steps are 0.2 high, so 0.1 above the centre is the top face, which the camera sees from
    // above.
    const Vector3 top = centres[static_cast<size_t>(i)] + Vector3(0, 0.1f, 0);
    ExpectColorNear(PixelAt(camera->WorldToScreenPoint(top)), stone->color, 0.02f,
                    "step " + std::to_string(i));
  }
  // A step with its own material instance is one more call.
  GameObject::Find("Step")->GetComponent<MeshRenderer>()->material()->color = Color::red();
  RenderFrames(1);
  // The 300 sharing steps remain one call and the copy is the second. Every object is named
  // "Step", so it does not matter which one Find returned.
  EXPECT_EQ(host.lastFrameStats().drawCalls, 2);
}

TEST_F(GlRenderTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  Camera* world = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0.8f, 0.1f, 0.1f));
  Camera* inset = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0.1f, 0.8f, 0.1f));
  // Both cameras stand in the same place and see nothing, so their background colours alone show
  // who painted where.
  inset->rect = Rect(0, 0, 0.5f, 1);
  inset->depth = 1;
  world->depth = 0;
  RenderFrames(1);
  // The full-screen camera clears everything at depth 0, then the inset clears its own half at
  // depth 1; its clear must stay inside its viewport for the right half to remain red.
  ExpectColorNear(frame.GetPixel(5, 5), Color(0.1f, 0.8f, 0.1f), 0.01f,
                  "left half: the later camera");
  ExpectColorNear(frame.GetPixel(frame.width - 5, 5), Color(0.8f, 0.1f, 0.1f), 0.01f, "right half");
  // Swapping the depths paints the full-screen camera last, over the inset.
  inset->depth = -1;
  RenderFrames(1);
  ExpectColorNear(frame.GetPixel(5, 5), Color(0.8f, 0.1f, 0.1f), 0.01f, "left half after the swap");
  // A camera that only clears depth keeps what is under it.
  inset->depth = 1;
  inset->clearFlags = CameraClearFlags::Depth;
  RenderFrames(1);
  // The inset is again the last to draw, so its green would show here if it still cleared colour.
  ExpectColorNear(frame.GetPixel(5, 5), Color(0.8f, 0.1f, 0.1f), 0.01f, "depth-only camera");
}

TEST_F(GlRenderTest, BlobShadowDarkensTheFloorUnderTheObject) {
  // The small offset in z keeps the view from being exactly vertical, where the view direction
  // would be parallel to the up axis and LookAt would have no defined roll.
  Camera* camera = MakeCamera({0, 8, -0.01f}, {0, 0, 0}, Color::black());
  RenderSettings::Active().ambientLight = Color::white();
  GameObject* floor = GameObject::Create("Floor");
  AddPrimitiveRenderer(floor, PrimitiveType::Plane,
                       Material::Create("Floor", Color(0.8f, 0.8f, 0.8f), false));
  GameObject* ball = GameObject::Create("Ball");
  // The ball has no mesh, so nothing but its shadow can darken the floor.
  ball->transform()->SetPosition({2, 0.5f, 0});
  BlobShadow* shadow = ball->AddComponent<BlobShadow>();
  shadow->radius = 1;
  shadow->opacity = 0.5f;
  // At a height of 0.5 out of 100 the fade is negligible: 0.5 * (1 - 0.005) is still about 0.5. A
  // black disc of that strength turns the floor's 0.8 into about 0.4, between the two bounds
  // checked below.
  shadow->fadeHeight = 100;
  RenderFrames(1);
  const Color under = PixelAt(camera->WorldToScreenPoint({2, 0, 0}));
  const Color away = PixelAt(camera->WorldToScreenPoint({-2, 0, 0}));
  ExpectColorNear(away, Color(0.8f, 0.8f, 0.8f), 0.02f, "bare floor");
  EXPECT_LT(under.r, away.r - 0.25f) << "the disc is dark in the middle";
  EXPECT_GT(under.r, 0.2f) << "and blended, not black";
}

TEST_F(GlRenderTest, InterfaceQuadsAreUprightAndClipped) {
  // A 1 x 2 image: the first row in memory (the top) red, the second blue.
  const uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  QuadImage image;
  // The image holds bare pointers to the array, so the array has to outlive its use by the
  // renderer.
  image.key = pixels;
  image.version = 1;
  image.width = 1;
  image.height = 2;
  image.rgba = pixels;
  // A second renderer working in the window's GL context, which is why it is told which kind of
  // context that is.
  GlRenderer renderer;
  ASSERT_TRUE(renderer.Init(host.isEs()));
  RenderStats stats;
  renderer.BeginFrame(100, 100);
  const Rect all(0, 0, 100, 100);
  renderer.AddQuad(Rect(0, 0, 50, 100), Rect(0, 0, 1, 1), Color::white(), &image, all);
  // A plain quad clipped to the right half's bottom quarter.
  renderer.AddQuad(Rect(50, 0, 50, 100), Rect(0, 0, 1, 1), Color::green(), nullptr,
                   Rect(50, 0, 50, 25));
  // This white quad covers the whole target and comes last, so if its empty clip were taken to
  // mean no clipping, all four samples below would be white.
  renderer.AddQuad(Rect(0, 0, 100, 100), Rect(0, 0, 1, 1), Color::white(), nullptr, Rect());
  renderer.FlushQuads(stats);
  Texture out;
  // The frame is read back before Shutdown releases the renderer's GL objects.
  ASSERT_TRUE(renderer.ReadFrame(out));
  renderer.Shutdown();
  EXPECT_EQ(stats.drawCalls, 2) << "a clip with no area draws nothing";
  ExpectColorNear(out.GetPixel(25, 90), Color::red(), 0.01f, "top of the image at the top");
  ExpectColorNear(out.GetPixel(25, 10), Color::blue(), 0.01f, "bottom of the image at the bottom");
  ExpectColorNear(out.GetPixel(75, 10), Color::green(), 0.01f, "inside the clip");
  // This point is inside the green quad, which reaches up to y = 100, but above its clip, which
  // ends at 25.
  ExpectColorNear(out.GetPixel(75, 60), Color::black(), 0.01f, "outside the clip");
}

TEST_F(GlRenderTest, WindowEventsReachTheEngineAndTheInput) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black());
  RenderFrames(1);
  // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
  // number on error, so anything but 1 fails.
  auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };

  // The mouse, in window pixels with y down, arrives as finger-like input
  // in rendered pixels with y up.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = SDL_GetWindowID(host.window());
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  press.button.x = 20;
  press.button.y = 30;
  push(press);
  // Pushing merely queues the event; a frame has to run before the engine sees it.
  Engine::Frame(1.0f / 60.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Window pixels are scaled to rendered pixels and y is turned over: with both heights at 480, a
  // press at y = 30 arrives at 450. One pixel of slack allows for rounding.
  EXPECT_NEAR(Input::mousePosition().x,
              20 * Screen::width() / static_cast<float>(Screen::nativeWidth()), 1);
  EXPECT_NEAR(Input::mousePosition().y,
              Screen::height() - 30 * Screen::height() / static_cast<float>(Screen::nativeHeight()),
              1);

  // F3 shows the debug overlay, whose panels are built only while shown.
  int builds = 0;
  // The callback refers to builds, so the subscription is declared after it and destroyed first.
  Subscription probe(ImGuiOverlay::onBuild(), [&builds] {
    ++builds;
    ImGui::Begin("Probe");
    ImGui::Text("probe");
    ImGui::End();
  });
  RenderFrames(1);
  EXPECT_EQ(builds, 0);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(host.window());
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_F3;
  key.key.keysym.scancode = SDL_SCANCODE_F3;
  push(key);
  RenderFrames(2);
  EXPECT_TRUE(host.overlay().visible);
  // Two builds in two frames: the panels are already built in the frame that receives the key.
  EXPECT_EQ(builds, 2);
  // A scripted F3 closes it as a real one would.
  SDL_Event release = key;
  release.type = SDL_KEYUP;
  release.key.state = SDL_RELEASED;
  // The real key goes up first, so that the scripted press starts from a released key and counts
  // as a new one.
  push(release);
  RenderFrames(1);
  std::string error;
  // Press and release share time 0, so both fall into one frame, and that must still be enough to
  // toggle the overlay.
  ASSERT_TRUE(ScriptedInput::LoadFromString(R"([{"time": 0, "key": "F3", "down": true},
                                                {"time": 0, "key": "F3", "down": false}])",
                                            &error))
      << error;
  RenderFrames(1);
  EXPECT_FALSE(host.overlay().visible);
  // The script is static state and is cleared so that it cannot feed later tests.
  ScriptedInput::Clear();

  // Going to the background pauses the application; coming back resumes it.
  SDL_Event away{};
  away.type = SDL_APP_WILLENTERBACKGROUND;
  push(away);
  Engine::Frame(1.0f / 60.0f);
  EXPECT_TRUE(Engine::applicationPaused());
  SDL_Event back{};
  back.type = SDL_APP_DIDENTERFOREGROUND;
  push(back);
  Engine::Frame(1.0f / 60.0f);
  EXPECT_FALSE(Engine::applicationPaused());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // Still false, because the event is waiting in the queue and no frame has run since.
  EXPECT_FALSE(Engine::quitRequested());
  Engine::Frame(1.0f / 60.0f);
  EXPECT_TRUE(Engine::quitRequested());
}

// A 2 x 2 pixel sprite: the top row (first in memory) red, the bottom blue.
std::shared_ptr<ui::Sprite> TwoBandSprite(float pixelsPerUnit) {
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->texture.width = 2;
  sprite->texture.height = 2;
  // Four RGBA pixels, two per row, make the 16 bytes.
  sprite->texture.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  sprite->texture.version = 1;
  // The size in the world is pixels divided by this value: 2 / 1 gives 2 units and 2 / 0.25 gives
  // 8.
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

TEST_F(GlRenderTest, SpritesStandUprightAtTheirSizeAndSortByOrder) {
  Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0}, Color::black());
  GameObject* object = GameObject::Create("Sprite");
  SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
  sprite->sprite = TwoBandSprite(1);  // 2 x 2 units
  RenderFrames(1);
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0, 0.5f, 0})), Color::red(), 0.02f,
                  "upper band");
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0, -0.5f, 0})), Color::blue(), 0.02f,
                  "lower band");
  // The sprite is centred on its object and spans -1 to 1, so 1.2 is just outside, while (0.9,
  // 0.9) is just within the corner.
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0, 1.2f, 0})), Color::black(), 0.02f,
                  "above its top edge");
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0.9f, 0.9f, 0})), Color::red(), 0.02f,
                  "inside its corner");

  sprite->flipY = true;
  sprite->color = Color(1, 1, 1, 1);
  RenderFrames(1);
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0, 0.5f, 0})), Color::blue(), 0.02f,
                  "flipped");

  // A sprite farther away but later in the layer's order covers the first.
  GameObject* backObject = GameObject::Create("Behind");
  backObject->transform()->SetPosition({0, 0, 3});
  SpriteRenderer* behind = backObject->AddComponent<SpriteRenderer>();
  behind->sprite = TwoBandSprite(0.25f);  // 8 x 8 units
  // White pixels let the renderer's green tint show unchanged.
  behind->sprite->texture.rgba.assign(16, 255);
  behind->color = Color::green();
  RenderFrames(1);
  // With equal order the farther sprite is drawn first, so the nearer one, still flipped with blue
  // on top, covers it.
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0, 0.5f, 0})), Color::blue(), 0.02f,
                  "nearer sprite first");
  behind->SetSortingOrder(1);
  RenderFrames(1);
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0, 0.5f, 0})), Color(0, 1, 0), 0.02f,
                  "higher order on top");
}

TEST_F(GlRenderTest, ALowerRenderResolutionDrawsSmallerAndScalesUp) {
  Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0.1f, 0.2f, 0.3f));
  GameObject* cube = GameObject::Create("Cube");
  AddPrimitiveRenderer(cube, PrimitiveType::Cube,
                       Material::Create("Cube", Color(0.9f, 0.8f, 0.1f), false));
  Screen::SetResolution(Screen::nativeWidth() / 2, Screen::nativeHeight() / 2, false);
  RenderFrames(1);
  // The capture has the render size, not the window size. WorldToScreenPoint measures in the same
  // pixels, so the sampling below needs no scaling.
  EXPECT_EQ(frame.width, Screen::nativeWidth() / 2);
  ExpectColorNear(PixelAt(camera->WorldToScreenPoint({0, 0, 0})), Color(0.9f, 0.8f, 0.1f), 0.02f,
                  "cube");
  ExpectColorNear(frame.GetPixel(1, 1), Color(0.1f, 0.2f, 0.3f), 0.01f, "corner");
}

TEST_F(GlRenderTest, CodeBuiltMeshesShowTheirVertexColoursAndEditsReupload) {
  Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black());
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Panel";
  mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  // Both triangles run clockwise as seen from the camera at -z, and share the corners 0 and 2.
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  // One colour for each of the four vertices. The material below is white and unlit, so these
  // colours reach the screen unaltered.
  mesh->colors.assign(4, Color::red());
  mesh->RecalculateNormals();
  GameObject* panel = GameObject::Create("Panel");
  panel->AddComponent<MeshFilter>(mesh);
  panel->AddComponent<MeshRenderer>(Material::Create("Plain", Color::white(), false));
  RenderFrames(1);
  const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
  ExpectColorNear(PixelAt(centre), Color::red(), 0.01f, "vertex colours");

  // Edited arrays show after MarkChanged, not before.
  mesh->colors.assign(4, Color::green());
  RenderFrames(1);
  ExpectColorNear(PixelAt(centre), Color::red(), 0.01f, "the GPU copy until marked");
  mesh->MarkChanged();
  RenderFrames(1);
  ExpectColorNear(PixelAt(centre), Color::green(), 0.01f, "after MarkChanged");

  // A broken mesh is skipped with a warning, and the frame goes on.
  ScopedLogCapture log;
  // Index 9 is out of range, since the mesh has four vertices.
  mesh->triangles = {0, 1, 9};
  mesh->MarkChanged();
  RenderFrames(2);
  // Black is the clear colour: the green copy uploaded earlier is not drawn in place of the broken
  // mesh.
  ExpectColorNear(PixelAt(centre), Color::black(), 0.01f, "nothing drawn");
  // Two frames were drawn but there is one warning, so the failure is not logged again on every
  // frame.
  EXPECT_EQ(log.Count(LogLevel::Warning, "GlRenderer : Upload : mesh 'Panel'"), 1);
}

TEST_F(GlRenderTest, AResizedWindowRendersAtItsNewSize) {
  MakeCamera({0, 0, -5}, {0, 0, 0}, Color::black());
  RenderFrames(1);
  SDL_SetWindowSize(host.window(), 300, 400);
  // The window manager (here the X server) answers with a size event.
  for (int i = 0; i < 50 && Screen::nativeWidth() != 300; ++i) {
    // The wait is at most 50 rounds of 10 ms, about half a second, and ends as soon as the new
    // width arrives. Frames must keep running meanwhile, because that is where window events are
    // handled.
    SDL_Delay(10);
    Engine::Frame(1.0f / 60.0f);
  }
  EXPECT_EQ(Screen::nativeWidth(), 300);
  EXPECT_EQ(Screen::nativeHeight(), 400);
  RenderFrames(1);
  EXPECT_EQ(frame.width, 300);
  EXPECT_EQ(frame.height, 400);
}

TEST_F(GlRenderTest, DesktopGlDrawsTheSameAsGlEs) {
  Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, Color(0.1f, 0.2f, 0.6f));
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(30, 20, 0));
  sun->AddComponent<Light>();
  GameObject* cube = GameObject::Create("Cube");
  cube->transform()->SetRotation(Quaternion::Euler(10, 30, 0));
  AddPrimitiveRenderer(cube, PrimitiveType::Cube,
                       Material::Create("Cube", Color(0.8f, 0.3f, 0.1f)));
  RenderFrames(1);
  const bool firstIsEs = host.isEs();
  // A copy, since the next RenderFrames overwrites frame.
  const Texture first = frame;

  // The engine lets go of the host before it closes and gets it back after it has reopened, so no
  // frame runs against a closed window. The scene stays as it is, and its mesh has to be drawn
  // again through the new context.
  Engine::SetHost(nullptr);
  host.Close();
  WindowOptions options;
  options.width = 270;
  options.height = 480;
  options.hidden = true;
  options.vsync = false;
  options.paceFrames = false;
  // This is a preference and not a demand, hence the check below that the kind of context really
  // changed.
  options.preferEs = !firstIsEs;
  std::string error;
  ASSERT_TRUE(host.Open(options, &error)) << error;
  Engine::SetHost(&host);
  EXPECT_NE(host.isEs(), firstIsEs) << "Mesa offers both: " << host.glVersion();
  RenderFrames(1);
  // The loop indexes both images with one counter, so their sizes must agree first.
  ASSERT_EQ(frame.rgba.size(), first.rgba.size());
  int different = 0;
  for (size_t i = 0; i < frame.rgba.size(); ++i)
    different += std::abs(frame.rgba[i] - first.rgba[i]) > 2 ? 1 : 0;
  // A colour byte may be off by up to 2 of 255, which leaves room for rounding between the two
  // contexts; not one may differ by more.
  EXPECT_EQ(different, 0);
  // Both drew the cube, not only the sky.
  const Color centre = PixelAt(camera->WorldToScreenPoint({0, 0, 0}));
  // The background has red 0.1 and blue 0.6, so it fails both checks, while the orange cube passes
  // them.
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_LT(centre.b, 0.2f);
}

}  // namespace
