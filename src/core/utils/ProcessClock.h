#pragma once

// Milliseconds since this process was started by the system (not since
// main), so start-up measurements include loading the program.
class ProcessClock {
public:
    static double millisecondsSinceStart();
    // Resident memory of this process in KiB (0 when unknown).
    static long residentKiB();
};
