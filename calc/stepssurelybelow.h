#pragma once
// How far a clock that counts in steps can surely run before it reaches a
// limit, so that a loop can leave the comparison out for that many steps.

// The number k of steps x = x + dt from `from` (each sum rounded) after each
// of which x is surely still below `limit`; 0 when there is none or nothing
// can be said (dt not above 0, a start not below the limit, a value not a
// number), and at most 2^31 (also for an infinite limit).
long long stepsSurelyBelow(double from, double dt, double limit);
