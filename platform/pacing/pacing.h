#pragma once

// The paced clock: every screen operation is charged a small cost in paced time,
// so that the lesson's animations run at a pace a class can follow on a machine
// that would finish them before anyone saw them. A window waits whenever paced
// time runs ahead of real time; a headless run only reports it.

#include "screen/platform.h"

// The cost of one operation at speed 1. A call is charged for the pixels and
// characters beyond a small allowance, so that a dot, a cursor mark or a short
// label shows at once while long texts and large shapes take time; pixels beyond
// the counted limit are free, so that a fill of the whole screen costs no more
// than a frame.
struct PaceCosts {
    double seconds_per_call;
    double seconds_per_pixel;
    long free_pixels;
    long counted_pixels;
    double seconds_per_character;
    long free_characters;
};

// Calibrated on the lesson: the title slides in about 1.5 s, some 14 star bursts
// a second, a shot of 150 passes in about 4 s, the explosion in about 1.8 s, the
// rings in about 2.7 s, every page without animation within 0.3 s and a moved
// menu frame within one frame.
inline constexpr PaceCosts classroom_costs {
    .seconds_per_call = 0.0001,
    .seconds_per_pixel = 0.000225,
    .free_pixels = 10,
    .counted_pixels = 30,
    .seconds_per_character = 0.00088,
    .free_characters = 10,
};

// The paced time of a run, in seconds since start-up.
class PacedClock {
public:
    // speed multiplies the pace (2 is twice as fast); 0 turns pacing off, and the
    // clock then stands still.
    explicit PacedClock(double speed = 1.0, const PaceCosts& costs = classroom_costs);

    // Charges one operation; returns the paced seconds it took.
    double charge(const DrawCost& cost);

    double seconds() const { return seconds_; }
    bool pacing() const { return speed_ > 0; }
    double speed() const { return speed_; }
    // The operations from now on are charged at this pace (slow motion).
    void set_speed(double speed) { speed_ = speed; }

private:
    double speed_;
    PaceCosts costs_;
    double seconds_ = 0;
};

// Holds real time back to paced time. Real time is any steady clock in seconds,
// given by the caller.
class PaceGate {
public:
    // Real time may run ahead of paced time by this much and be caught up: a
    // wait that overslept a little, or a frame that took long, does not slow the
    // pace down.
    static constexpr double catch_up_seconds = 0.05;
    // Waits shorter than this are put off and added to the next ones.
    static constexpr double shortest_wait_seconds = 0.002;

    // Paced work of the given seconds has been done at real time now. Returns the
    // real time until which the caller must wait (now or earlier: no wait).
    double wait_until(double now, double paced_seconds);

    // The lesson goes on at real time now after standing still: the time it
    // stood is not made up.
    void restart(double now) { due_ = now; }

private:
    double due_ = -1e300;
};

// The paced clock and its gate together, for a display that waits: each operation
// is charged, and the display learns until when it must hold the lesson back.
class PaceKeeper {
public:
    explicit PaceKeeper(double speed)
        : clock_(speed)
    {
    }

    // Charges an operation finished at real time now (seconds of any steady
    // clock); returns the real time until which to wait, now or earlier for none.
    double charge(const DrawCost& cost, double now);

    const PacedClock& clock() const { return clock_; }
    void set_speed(double speed) { clock_.set_speed(speed); }
    // The lesson resumes at real time now after a pause, without catching up.
    void resume(double now) { gate_.restart(now); }

private:
    PacedClock clock_;
    PaceGate gate_;
};

// The short pause of the break path, shortened by a faster pace but never
// lengthened by a slower one.
double break_pause_seconds(double speed);
