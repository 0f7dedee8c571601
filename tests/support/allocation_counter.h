#pragma once

/// Counts heap allocations, of the test program and of Bullet, while armed,
/// so a test can show that a steady frame allocates nothing. Sanitizer
/// builds keep their own allocator, so there it is not available: tests
/// skip when `Available()` is false.

namespace allocation_counter {

bool Available();
void Arm(bool armed);
long Count();

}  // namespace allocation_counter
