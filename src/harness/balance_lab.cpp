/*
 * Turns the reports and traces of single races into figures per level, and writes those out as
 * JSON, CSV and PNG charts. Each race's two texts become one BalanceRace, a list of races is
 * folded into one BalanceLevel a level, and the three output functions read that list without
 * changing it. Failed races are counted but kept out of the averages. No state is kept between
 * calls, so the stages are tied only by the data handed from one to the next.
 */
#include "harness/balance_lab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/render/vector_canvas.h"

namespace harness {
namespace {

using json = nlohmann::json;
using engine::Color;
using engine::Vector2;

// Running sums, so that mean and spread can be had without keeping the samples.
struct Moments {
  double sum = 0;
  double squares = 0;
  int count = 0;
  void Add(double v) {
    sum += v;
    squares += v * v;
    ++count;
  }
  double Mean() const { return count ? sum / count : 0; }
  // Sample standard deviation, dividing by count - 1, hence zero below two samples. For 2 and 4
  // the sum is 6, the squares 20 and the mean 3, so (20 - 2 * 9) / 1 = 2 and the spread is about
  // 1.41. The clamp at zero keeps rounding error on nearly equal values from handing sqrt a
  // negative number.
  double Spread() const {
    if (count < 2) return 0;
    const double mean = Mean();
    return std::sqrt(std::max(0.0, (squares - count * mean * mean) / (count - 1)));
  }
};

}  // namespace

BalanceRace ReadBalanceRace(int level, int seed, const std::string& reportText,
                            const std::string& traceText) {
  BalanceRace race;
  race.level = level;
  race.seed = seed;
  // Stands until a usable report replaces it, so the early return below gives a failed race that
  // still carries its level and seed.
  race.result = "Failed";
  // With exceptions turned off, broken text parses to a discarded value, which the is_object test
  // rejects.
  const json report = json::parse(reportText, nullptr, false);
  if (!report.is_object() || !report.contains("racers") || !report["racers"].is_array())
    return race;
  race.result = report.value("result", "Failed");
  race.continuesOffered = 0;
  for (const json& racer : report["racers"]) {
    ++race.racers;
    const bool finished = racer.value("finished", false);
    if (racer.value("isMainPlayer", false)) {
      // A missing rank becomes 0, which SummariseBalance takes as no rank and leaves out of the
      // rank figures.
      race.playerRank = racer.value("rank", 0);
      race.playerFinished = finished;
    } else {
      if (finished) ++race.opponentsFinished;
      if (!racer.value("alive", true)) ++race.opponentsDied;
    }
  }
  std::istringstream lines(traceText);
  std::string text;
  while (std::getline(lines, text)) {
    const json line = json::parse(text, nullptr, false);
    // A blank or cut-off line does not parse to an object and is passed over, so the rest of the
    // trace still counts.
    if (!line.is_object()) continue;
    const std::string event = line.value("event", "");
    const std::string racer = line.value("racer", "");
    // A "jump" counts whoever made it, while the player's step change counts only when the step
    // number rises by more than three: from 10 to 14 is a jump, from 10 to 13 is not.
    if (event == "jump") {
      ++race.jumps;
    } else if (event == "changeStep" && racer == "Player" && line["from"].is_number() &&
               line["to"].is_number() && line["to"].get<int>() - line["from"].get<int>() > 3) {
      ++race.jumps;
    } else if (event == "boost" && racer == "Player") {
      ++race.boosts;
    } else if (event == "push" && line.value("pusher", "") == "Player") {
      ++race.pushes;
    } else if (event == "money" && line.value("wallet", "") == "Gem") {
      // Adds up the amounts, not the events, so one line with an amount of 5 gives five gems.
      race.gems += line.value("amount", 0);
    } else if (event == "continueOffer") {
      ++race.continuesOffered;
    } else if (event == "reachLevelEnd" && racer == "Player" && race.finishSeconds < 0) {
      // The first arrival with a time wins: once finishSeconds is no longer negative, later ones
      // are ignored.
      race.finishSeconds = line.value("t", -1.0);
    }
  }
  return race;
}

std::vector<BalanceLevel> SummariseBalance(std::vector<BalanceRace> races) {
  // Sorting by level puts each level's races side by side, which the grouping below relies on.
  // Sorting by seed within a level fixes the order of the floating-point sums, whose last digits
  // could otherwise change with the input order.
  std::sort(races.begin(), races.end(), [](const BalanceRace& a, const BalanceRace& b) {
    return a.level != b.level ? a.level < b.level : a.seed < b.seed;
  });
  std::vector<BalanceLevel> levels;
  size_t i = 0;
  while (i < races.size()) {
    BalanceLevel out;
    out.level = races[i].level;
    Moments time, rank, finished, died, jumps, boosts, pushes, gems;
    int wins = 0;
    out.finishTimeMin = 0;
    out.finishTimeMax = 0;
    // Moves the same index as the outer loop, which therefore resumes at the first race of the
    // next level.
    for (; i < races.size() && races[i].level == out.level; ++i) {
      const BalanceRace& r = races[i];
      ++out.races;
      if (r.result == "Failed") {
        // A failed race has no meaningful figures, and its zeros would pull every mean down.
        ++out.failedRaces;
        continue;
      }
      if (r.PlayerWon()) ++wins;
      if (r.playerRank > 0) {
        rank.Add(r.playerRank);
        // Grows to the largest field seen on this level and never shrinks, so races with different
        // numbers of racers share one table. Rank 3 among 5 racers makes five entries and raises
        // index 2.
        if (static_cast<int>(out.rankCounts.size()) < r.racers)
          out.rankCounts.resize(static_cast<size_t>(r.racers), 0);
        if (r.playerRank <= static_cast<int>(out.rankCounts.size()))
          ++out.rankCounts[static_cast<size_t>(r.playerRank - 1)];
      }
      if (r.playerFinished && r.finishSeconds >= 0) {
        // Has to run before time.Add: a count of zero marks the first finish, which must replace
        // the initial 0, or the minimum would stay at 0.
        if (time.count == 0 || r.finishSeconds < out.finishTimeMin)
          out.finishTimeMin = r.finishSeconds;
        out.finishTimeMax = std::max(out.finishTimeMax, r.finishSeconds);
        time.Add(r.finishSeconds);
      }
      finished.Add(r.opponentsFinished);
      died.Add(r.opponentsDied);
      jumps.Add(r.jumps);
      boosts.Add(r.boosts);
      pushes.Add(r.pushes);
      gems.Add(r.gems);
      out.continuesOffered += r.continuesOffered;
    }
    // Wins are measured against the races that ran: with 10 races, 2 failed and 4 won, the rate is
    // 4 / 8 = 0.5.
    const int played = out.races - out.failedRaces;
    out.winRate = played ? static_cast<double>(wins) / played : 0;
    // The time figures rest on this smaller set, as a race can run without the player reaching the
    // end.
    out.finishedRaces = time.count;
    out.finishTimeMean = time.Mean();
    out.finishTimeSpread = time.Spread();
    out.rankMean = rank.Mean();
    out.rankSpread = rank.Spread();
    out.opponentsFinishedMean = finished.Mean();
    out.opponentsDiedMean = died.Mean();
    out.jumpsMean = jumps.Mean();
    out.boostsMean = boosts.Mean();
    out.pushesMean = pushes.Mean();
    out.gemsMean = gems.Mean();
    levels.push_back(std::move(out));
  }
  return levels;
}

namespace {
// Three decimals: the same text on every machine for the same races.
double Round(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

// The settings go in unchanged beside the rows. Starting the rows as an explicit array makes an
// empty list of levels come out as [] and not as null.
json BalanceJson(const std::vector<BalanceLevel>& levels, const json& settings) {
  json out;
  out["settings"] = settings;
  json rows = json::array();
  for (const BalanceLevel& l : levels) {
    rows.push_back({{"level", l.level},
                    {"races", l.races},
                    {"failedRaces", l.failedRaces},
                    {"winRate", Round(l.winRate)},
                    {"finishedRaces", l.finishedRaces},
                    {"finishTimeMean", Round(l.finishTimeMean)},
                    {"finishTimeSpread", Round(l.finishTimeSpread)},
                    {"finishTimeMin", Round(l.finishTimeMin)},
                    {"finishTimeMax", Round(l.finishTimeMax)},
                    {"rankMean", Round(l.rankMean)},
                    {"rankSpread", Round(l.rankSpread)},
                    {"rankCounts", l.rankCounts},
                    {"opponentsFinishedMean", Round(l.opponentsFinishedMean)},
                    {"opponentsDiedMean", Round(l.opponentsDiedMean)},
                    {"jumpsMean", Round(l.jumpsMean)},
                    {"boostsMean", Round(l.boostsMean)},
                    {"pushesMean", Round(l.pushesMean)},
                    {"gemsMean", Round(l.gemsMean)},
                    {"continuesOffered", l.continuesOffered}});
  }
  out["levels"] = std::move(rows);
  return out;
}

std::string BalanceCsv(const std::vector<BalanceLevel>& levels) {
  std::ostringstream out;
  // The column names must stay in the same order as the values streamed in the loop below; nothing
  // else ties them together.
  out << "level,races,failedRaces,winRate,finishedRaces,finishTimeMean,finishTimeSpread,"
         "finishTimeMin,finishTimeMax,rankMean,rankSpread,opponentsFinishedMean,"
         "opponentsDiedMean,jumpsMean,boostsMean,pushesMean,gemsMean,continuesOffered\n";
  for (const BalanceLevel& l : levels) {
    // The JSON's own number texts, so both files say exactly the same.
    out << l.level << ',' << l.races << ',' << l.failedRaces << ',' << json(Round(l.winRate)) << ','
        << l.finishedRaces << ',' << json(Round(l.finishTimeMean)) << ','
        << json(Round(l.finishTimeSpread)) << ',' << json(Round(l.finishTimeMin)) << ','
        << json(Round(l.finishTimeMax)) << ',' << json(Round(l.rankMean)) << ','
        << json(Round(l.rankSpread)) << ',' << json(Round(l.opponentsFinishedMean)) << ','
        << json(Round(l.opponentsDiedMean)) << ',' << json(Round(l.jumpsMean)) << ','
        << json(Round(l.boostsMean)) << ',' << json(Round(l.pushesMean)) << ','
        << json(Round(l.gemsMean)) << ',' << l.continuesOffered << '\n';
  }
  return out.str();
}

namespace {

constexpr int kChartWidth = 900;
constexpr int kChartHeight = 480;
constexpr Color kInk{0.18f, 0.20f, 0.28f, 1};
constexpr Color kGrid{0.85f, 0.87f, 0.91f, 1};
constexpr Color kBar{0.16f, 0.55f, 0.90f, 1};
constexpr Color kBand{0.99f, 0.72f, 0.30f, 0.55f};
constexpr Color kLine{0.90f, 0.40f, 0.10f, 1};

// A chart's frame: title, axes from 0 to `top` with labelled grid lines,
// and one slot a level along the bottom.
struct Chart {
  engine::VectorCanvas canvas{kChartWidth, kChartHeight, Color::white()};
  // Bottom left corner of the plot, as pixel y grows downwards. The plot runs from (70, 430) up to
  // y = 70 and is 800 pixels wide.
  Vector2 origin{70, kChartHeight - 50.0f};
  Vector2 size{kChartWidth - 100.0f, kChartHeight - 120.0f};
  double top = 1;
  size_t slots = 1;

  // X divides by the slot count and Y by the axis top, so both are forced above zero even when
  // there are no levels or no values.
  Chart(const std::string& title, const std::string& unit, double axisTop,
        const std::vector<BalanceLevel>& levels)
      : top(axisTop > 0 ? axisTop : 1), slots(std::max<size_t>(1, levels.size())) {
    canvas.Text({origin.x, 34}, title, 20, kInk, {}, true);
    for (int g = 0; g <= 4; ++g) {
      const double value = top * g / 4;
      const float y = Y(value);
      canvas.Line({origin.x, y}, {origin.x + size.x, y}, kGrid, 1);
      char text[32];
      std::snprintf(text, sizeof text, "%g%s", Nice(value), unit.c_str());
      canvas.Text({origin.x - 8, y + 5}, text, 13, kInk, engine::VectorCanvas::Align::Right);
    }
    canvas.Line(origin, {origin.x + size.x, origin.y}, kInk, 1.5f);
    // Thins out the level labels on long charts: 100 levels label every fifth, while fewer than 40
    // label each one.
    const size_t every = std::max<size_t>(1, levels.size() / 20);
    for (size_t i = 0; i < levels.size(); i += every) {
      canvas.Text({X(i), origin.y + 20}, std::to_string(levels[i].level), 12, kInk,
                  engine::VectorCanvas::Align::Center);
    }
    canvas.Text({origin.x + size.x / 2, origin.y + 42}, "level", 13, kInk,
                engine::VectorCanvas::Align::Center);
  }
  static double Nice(double v) { return std::round(v * 100) / 100; }
  // The middle of a slot: with 4 slots of 200 pixels, slot 0 is centred on 70 + 100 = 170.
  float X(size_t slot) const {
    return origin.x + size.x * (static_cast<float>(slot) + 0.5f) / static_cast<float>(slots);
  }
  // Zero lands on the bottom axis and `top` on the upper edge. Values outside that range are
  // clamped, so nothing is drawn beyond the plot.
  float Y(double value) const {
    return origin.y - size.y * static_cast<float>(std::clamp(value / top, 0.0, 1.0));
  }
  float SlotWidth() const { return size.x / static_cast<float>(slots); }
  // The rectangle starts at the value's height and reaches down to the axis; using 70% of the slot
  // leaves a gap between neighbours.
  void Bar(size_t slot, double value, Color color) {
    const float w = SlotWidth() * 0.7f;
    canvas.FillRect({X(slot) - w / 2, Y(value)}, {w, origin.y - Y(value)}, color);
  }
};

// The smallest axis top of four round steps that holds `value`.
double NiceTop(double value) {
  // For 37 the step 5 reaches only 20 and the step 10 reaches 40, so the top is 40 and the grid
  // lines fall on 0, 10, 20, 30 and 40. Above 1000 it rounds up to whole thousands.
  for (double step : {0.25, 0.5, 1.0, 2.0, 2.5, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0, 250.0})
    if (4 * step >= value) return 4 * step;
  return std::ceil(value / 1000) * 1000;
}

bool Save(Chart& chart, const std::string& dir, const char* name, std::string* error) {
  return chart.canvas.SavePng(dir + "/" + name, error);
}

}  // namespace

// Draws and saves the four charts one after another, each in its own block. The first one that
// cannot be saved ends the run, and the files written before it stay in the directory.
bool DrawBalanceCharts(const std::vector<BalanceLevel>& levels, const std::string& dir,
                       std::string* error) {
  {
    Chart chart("Player's win rate per level", " ", 1, levels);
    for (size_t i = 0; i < levels.size(); ++i) chart.Bar(i, levels[i].winRate, kBar);
    if (!Save(chart, dir, "win_rate.png", error)) return false;
  }
  {
    // Starting at 1 keeps a usable axis when no level has a finish time.
    double longest = 1;
    for (const BalanceLevel& l : levels) longest = std::max(longest, l.finishTimeMax);
    Chart chart("Player's finish time per level (min to max, mean)", " s", NiceTop(longest),
                levels);
    std::vector<Vector2> means;
    for (size_t i = 0; i < levels.size(); ++i) {
      const BalanceLevel& l = levels[i];
      // Without a finish the times are all zero, which would draw a false point on the axis. The
      // line of means then joins the neighbouring levels directly.
      if (l.finishedRaces == 0) continue;
      const float w = chart.SlotWidth() * 0.7f;
      const float low = chart.Y(l.finishTimeMin);
      const float high = chart.Y(l.finishTimeMax);
      // `high` is the smaller pixel value, so the rectangle starts there. The minimum height of 2
      // keeps the band visible when the shortest and longest times coincide.
      chart.canvas.FillRect({chart.X(i) - w / 2, high}, {w, std::max(2.0f, low - high)}, kBand);
      means.push_back({chart.X(i), chart.Y(l.finishTimeMean)});
    }
    chart.canvas.Polyline(means, kLine, 2.5f);
    for (const Vector2& p : means) chart.canvas.FillCircle(p, 3.5f, kLine);
    if (!Save(chart, dir, "finish_time.png", error)) return false;
  }
  {
    Chart chart("Player's final rank", " ", 1, levels);
    // Stacked from first place at the bottom, in five bands with a legend.
    struct Band {
      int from;
      int to;
      const char* name;
      Color color;
    };
    const Band bands[] = {{1, 1, "1st", {0.98f, 0.75f, 0.15f, 1}},
                          {2, 2, "2nd", {0.45f, 0.65f, 0.90f, 1}},
                          {3, 3, "3rd", {0.80f, 0.50f, 0.25f, 1}},
                          {4, 6, "4th-6th", {0.70f, 0.73f, 0.80f, 1}},
                          {7, 1000, "7th or later", {0.85f, 0.30f, 0.35f, 1}}};
    for (size_t i = 0; i < levels.size(); ++i) {
      const BalanceLevel& l = levels[i];
      const int played = l.races - l.failedRaces;
      // Also guards the division by `played` below.
      if (played <= 0) continue;
      // The share already stacked, where the next band starts. With 10 races, 3 first places and 2
      // second places, the first band covers 0 to 0.3 and the second 0.3 to 0.5. Races without a
      // rank belong to no band, so a stack can end below 1.
      double below = 0;
      for (const Band& band : bands) {
        int count = 0;
        for (int r = band.from; r <= band.to && r <= static_cast<int>(l.rankCounts.size()); ++r)
          count += l.rankCounts[static_cast<size_t>(r - 1)];
        if (count == 0) continue;
        const double share = static_cast<double>(count) / played;
        const float w = chart.SlotWidth() * 0.7f;
        const float y0 = chart.Y(below);
        const float y1 = chart.Y(below + share);
        chart.canvas.FillRect({chart.X(i) - w / 2, y1}, {w, y0 - y1}, band.color);
        below += share;
      }
    }
    float x = chart.origin.x + 360;
    for (const Band& band : bands) {
      chart.canvas.FillRect({x, 22}, {14, 14}, band.color);
      chart.canvas.Text({x + 18, 34}, band.name, 13, kInk);
      // Estimates the width of the name at 7.5 pixels a character: "1st" moves the next entry on
      // by 34 + 22.5 = 56.5 pixels.
      x += 34 + 7.5f * static_cast<float>(std::string(band.name).size());
    }
    if (!Save(chart, dir, "ranks.png", error)) return false;
  }
  {
    double most = 1;
    for (const BalanceLevel& l : levels) most = std::max(most, l.opponentsDiedMean);
    Chart chart("Opponents dying per race", " ", NiceTop(most), levels);
    for (size_t i = 0; i < levels.size(); ++i)
      chart.Bar(i, levels[i].opponentsDiedMean, Color{0.85f, 0.25f, 0.30f, 1});
    if (!Save(chart, dir, "opponents_died.png", error)) return false;
  }
  return true;
}

}  // namespace harness
