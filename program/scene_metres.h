#pragma once

// The lesson's scene in the problem's units. The flight is worked out in picture
// units: columns across and heights above the ground line, with the gun's pivot at
// column 47 and the body falling down column 600 from a height of 290. The problem
// puts the body S = 500 m from the gun and H = 325 m up, so a column is
// 500/553 m and a unit of height 325/290 m. The flight time is in seconds: the
// shell's speed, 220 * 0.5 = 110 columns a second, is 99.5 m/s, the problem's
// Vo = 100 m/s.

namespace scene {

inline constexpr double height_m = 325;   // H
inline constexpr double distance_m = 500; // S
inline constexpr double speed_m_s = 100;  // Vo

inline constexpr double gun_column = 47;
inline constexpr double body_column = 600;
inline constexpr double body_start_height = 290;

inline constexpr double metres_per_column = distance_m / (body_column - gun_column);
inline constexpr double metres_per_height = height_m / body_start_height;

// A column's distance from the gun, and a height above the ground, in metres.
constexpr double metres_from_gun(double column) { return (column - gun_column) * metres_per_column; }
constexpr double metres_up(double height) { return height * metres_per_height; }

}
