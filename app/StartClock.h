#pragma once

// Milliseconds since this process was created (by the kernel's record of it, at its clock-tick grain of
// usually 10 ms), or since the program's first static initialiser ran when that record cannot be read.
double MillisecondsSinceProcessStart();
