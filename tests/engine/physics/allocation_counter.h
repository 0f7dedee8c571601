#pragma once

// Counts heap allocations, of this program and of Bullet, while armed.
// Sanitizer builds keep their own allocator, so there it is not available.

namespace allocation_counter {

bool Available();
void Arm(bool armed);
long Count();

}  // namespace allocation_counter
