#pragma once

namespace Stepdash {

/// A run of steps that share one turn rate (Stairs::FlightOfSteps).
struct FlightOfSteps {
  /// Number of steps in the flight; 0 or less adds none.
  int stepCount = 3;
  /// Turn in degrees applied at every step of the flight: each step's forward
  /// is the previous one's turned this much about the up axis (positive turns
  /// right, seen from above).
  float curvatureInDegree = 0;
};

}  // namespace Stepdash
