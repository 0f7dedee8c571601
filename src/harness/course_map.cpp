/*
 * Turns the JSON description of a course into a flat picture seen from above. The constructor
 * finds the bounds of the steps, pads, gems and level end and derives one scale and one offset
 * from them. Pixel applies these, and both Save and the link curves place course points through
 * it, so they agree on where a thing lies. Save paints in layers, later ones over earlier ones,
 * and ends with the title and the scale bar. The JSON is held by reference, so it must outlive the
 * map.
 */
#include "harness/course_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/render/vector_canvas.h"

namespace harness {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using json = nlohmann::json;

// In pixels: the border on each side, then the extra strips above and below the drawing.
constexpr float kMargin = 24;
constexpr float kTitleBand = 56;
constexpr float kScaleBand = 44;

// Anything but an array of at least three entries gives a default vector.
Vector3 Vec(const json& v) {
  if (!v.is_array() || v.size() < 3) return {};
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The four corners of a step's top, in the world.
std::vector<Vector3> Corners(const json& step) {
  const Vector3 centre = Vec(step["center"]);
  const Vector3 size = Vec(step["size"]);
  const Vector3 forward = Vec(step["forward"]) * (size.z * 0.5f);
  const Vector3 right = Vec(step["right"]) * (size.x * 0.5f);
  // Listed in order around the edge, so that joining neighbours outlines the rectangle and does
  // not cross its middle.
  return {centre - forward - right, centre - forward + right, centre + forward + right,
          centre + forward - right};
}

// Linear blend: t = 0 gives a and t = 1 gives b. The result is opaque whatever alpha the inputs
// have.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

CourseMap::CourseMap(const json& course, int width, int height)
    : course_(course), width_(std::clamp(width, 64, 8192)), height_(std::clamp(height, 64, 8192)) {
  // The bounds start inside out, each minimum at the largest float and each maximum at its
  // negative, so the first point sets all four.
  float minX = std::numeric_limits<float>::max(), maxX = -minX;
  float minZ = minX, maxZ = -minX;
  auto grow = [&](const Vector3& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
  };
  for (const json& step : course_.value("steps", json::array()))
    for (const Vector3& corner : Corners(step)) grow(corner);
  for (const char* key : {"boostPads", "gems"})
    for (const json& item : course_.value(key, json::array())) grow(Vec(item["position"]));
  if (course_.contains("levelEnd")) grow(Vec(course_["levelEnd"]["position"]));
  // Still inside out means that no point was added; the bounds then shrink to the origin.
  if (minX > maxX) minX = maxX = minZ = maxZ = 0;
  // A span of at least 1 keeps the divisions below defined for a single point or a course with no
  // width.
  const float spanX = std::max(1.0f, maxX - minX);
  const float spanZ = std::max(1.0f, maxZ - minZ);
  const float roomX = static_cast<float>(width_) - 2 * kMargin;
  const float roomY = static_cast<float>(height_) - 2 * kMargin - kTitleBand - kScaleBand;
  // One scale for both axes keeps the proportions. At 800 by 600 the room is 752 by 452; a course
  // of 100 by 50 gives min(7.52, 9.04) = 7.52 pixels per metre. A picture 64 high leaves roomY at
  // -84, and the floor of 0.01 keeps the scale positive, since MetresPerPixel divides by it.
  scale_ = std::max(0.01f, std::min(roomX / spanX, roomY / spanZ));
  // Centred in the room; the world's +z is up the picture.
  offset_ = {kMargin + (roomX - spanX * scale_) * 0.5f - minX * scale_,
             kMargin + kTitleBand + (roomY - spanZ * scale_) * 0.5f + maxZ * scale_};
}

// World z is subtracted because pixel y grows downwards: the point at minX and maxZ lands in the
// upper left corner of the fitted drawing.
Vector2 CourseMap::Pixel(const Vector3& world) const {
  return {offset_.x + world.x * scale_, offset_.y - world.z * scale_};
}

// An index outside the steps gives a default vector, so a link with such an end is still drawn, to
// that position.
Vector3 CourseMap::StepCentre(int index) const {
  const json& steps = course_["steps"];
  if (index < 0 || index >= static_cast<int>(steps.size())) return {};
  return Vec(steps[static_cast<size_t>(index)]["center"]);
}

void CourseMap::LinkCurve(size_t index, Vector2* from, Vector2* control, Vector2* to) const {
  const json& link = course_["jumpLinks"][index];
  *from = Pixel(StepCentre(link["startStepIndex"].get<int>()));
  *to = Pixel(StepCentre(link["endStepIndex"].get<int>()));
  // Bowed to the left of the flight, a fifth of the jump's length.
  const Vector2 along = *to - *from;
  // With y pointing down, (y, -x) is a quarter turn to the left: a jump straight up the picture,
  // along = (0, -10), gives left = (-10, 0).
  const Vector2 left{along.y, -along.x};
  *control = (*from + *to) * 0.5f + left * 0.2f;
}

// The weights 1/4, 1/2, 1/4 are those of a quadratic Bezier curve at t = 0.5. For a jump of 100
// pixels the control point lies 20 off the straight line, and this midpoint 10 off it.
Vector2 CourseMap::LinkMidpoint(size_t index) const {
  Vector2 from, control, to;
  LinkCurve(index, &from, &control, &to);
  return from * 0.25f + control * 0.5f + to * 0.25f;
}

bool CourseMap::Save(const std::string& path, std::string* error) const {
  engine::VectorCanvas canvas(width_, height_, kBackground);
  const json& steps = course_["steps"];

  // Steps: the highest light, the lowest dark; flights alternate two hues.
  float top = -std::numeric_limits<float>::max(), bottom = -top;
  for (const json& step : steps) {
    top = std::max(top, Vec(step["center"]).y);
    bottom = std::min(bottom, Vec(step["center"]).y);
  }
  // Flights claim steps in order by their counts: counts of 3 and 2 give 0 0 0 1 1. Steps left
  // over stay in flight 0, and counts that run past the last step are cut off.
  std::vector<int> flightOf(steps.size(), 0);
  {
    size_t index = 0;
    int flight = 0;
    for (const json& f : course_.value("flights", json::array())) {
      for (int i = 0; i < f.value("stepCount", 0) && index < flightOf.size(); ++i)
        flightOf[index++] = flight;
      ++flight;
    }
  }
  const Color hues[2][2] = {{{0.99f, 0.80f, 0.40f, 1}, {0.55f, 0.33f, 0.10f, 1}},
                            {{0.70f, 0.85f, 1.00f, 1}, {0.18f, 0.30f, 0.55f, 1}}};
  // Lowest first: seen from above, a flight overhead covers the one below.
  std::vector<size_t> order(steps.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indices are sorted, not the steps, so they still match flightOf. Steps of equal height keep
  // their course order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return Vec(steps[a]["center"]).y < Vec(steps[b]["center"]).y;
  });
  for (size_t i : order) {
    const float height = Vec(steps[i]["center"]).y;
    // 0 for the highest step, 1 for the lowest: with heights from 0 to 10, a step at 7.5 gets
    // 0.25. On a level course top equals bottom, and the test avoids dividing by zero.
    const float t = top > bottom ? (top - height) / (top - bottom) : 0;
    const auto& hue = hues[flightOf[i] % 2];
    std::vector<Vector2> quad;
    for (const Vector3& corner : Corners(steps[i])) quad.push_back(Pixel(corner));
    canvas.FillPolygon(quad, Mix(hue[0], hue[1], t));
  }

  // The path down the middle of the steps.
  std::vector<Vector2> walk;
  for (size_t i = 0; i < steps.size(); ++i) walk.push_back(Pixel(StepCentre(static_cast<int>(i))));
  canvas.Polyline(walk, kPath, std::max(1.0f, scale_ * 0.08f), true);

  const float icon = std::clamp(scale_ * 0.45f, 3.0f, 12.0f);
  // Jump links over the stairs, with a dot where they take off; the pads and
  // gems (a gem may lie on a pad, drawn smaller on top) over the links.
  const size_t links = course_.value("jumpLinks", json::array()).size();
  for (size_t i = 0; i < links; ++i) {
    Vector2 from, control, to;
    LinkCurve(i, &from, &control, &to);
    canvas.Curve(from, control, to, kJumpLink, std::max(2.0f, icon * 0.35f));
    canvas.FillCircle(from, icon * 0.6f, kJumpLink);
    canvas.StrokeCircle(to, icon * 0.6f, kJumpLink, 2);
  }

  for (const json& pad : course_.value("boostPads", json::array())) {
    const Vector2 p = Pixel(Vec(pad["position"]));
    canvas.FillPolygon({{p.x, p.y - icon}, {p.x + icon, p.y}, {p.x, p.y + icon}, {p.x - icon, p.y}},
                       kBoostPad);
  }
  for (const json& gem : course_.value("gems", json::array()))
    canvas.FillCircle(Pixel(Vec(gem["position"])), icon * 0.45f, kGem);

  // A marker with its name beside it, on the side with room for the name.
  auto mark = [&](Vector2 at, const char* name, Color color) {
    canvas.FillCircle(at, icon * 1.1f, color);
    // Allows 70 pixels for the name. At a width of 800 with an icon of 10, a marker left of x =
    // 690 has its name on the right; further over, the name goes on the left and ends beside the
    // marker.
    const bool roomRight = at.x + icon * 1.6f + 70 < static_cast<float>(width_) - kMargin;
    canvas.Text(at + Vector2{roomRight ? icon * 1.6f : -icon * 1.6f, icon * 0.5f}, name, 16, color,
                roomRight ? engine::VectorCanvas::Align::Left : engine::VectorCanvas::Align::Right,
                true);
  };
  if (!steps.empty()) mark(Pixel(StepCentre(0)), "Start", kStart);
  if (course_.contains("levelEnd") && course_["levelEnd"].is_object())
    mark(Pixel(Vec(course_["levelEnd"]["position"])), "Finish", kLevelEnd);

  char title[96];
  std::snprintf(title, sizeof title, "Level %d  \u00b7  %zu steps  \u00b7  %zu jump links",
                course_.value("level", 0), steps.size(), links);
  canvas.Text({kMargin, kMargin + 28}, title, 24, kPath, {}, true);

  // A scale bar of a round length near a fifth of the picture.
  const float target = (static_cast<float>(width_) * 0.2f) / scale_;
  float metres = 1;
  // The lengths rise, so the last one that fits wins. At 800 pixels and a scale of 7.52 the target
  // is about 21.3, which gives a bar of 20 m, about 150 pixels long. A target below 1 keeps 1 m.
  for (float step : {1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f})
    if (step <= target) metres = step;
  const float y = static_cast<float>(height_) - kMargin - 10;
  canvas.Line({kMargin, y}, {kMargin + metres * scale_, y}, kPath, 3);
  canvas.Line({kMargin, y - 6}, {kMargin, y + 6}, kPath, 2);
  canvas.Line({kMargin + metres * scale_, y - 6}, {kMargin + metres * scale_, y + 6}, kPath, 2);
  char scaleText[32];
  std::snprintf(scaleText, sizeof scaleText, "%g m", static_cast<double>(metres));
  canvas.Text({kMargin + metres * scale_ + 10, y + 6}, scaleText, 16, kPath);
  return canvas.SavePng(path, error);
}

}  // namespace harness
