/*
 * Converts between track time and distance by finding the two neighbouring rows that enclose a
 * value and interpolating between them. The linear searches accept rows in any order and take the
 * first match, while TimeFromDistanceAscending uses a binary search and needs a table for which
 * DistancesAscending holds. Values outside the table get an end row's result, and an empty table
 * throws.
 */
#include "game/track/lut_search.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {

void RequireRows(std::span<const LUTElement> lut) {
    if (lut.empty()) throw std::out_of_range("arc-length table is empty");
}

float TimeBetween(const LUTElement& a, const LUTElement& b, float dx) {
    float width = b.Distance - a.Distance;
    // Rows with equal distances would divide by zero, so the earlier row's time is used.
    if (width == 0.f) return a.Time;
    // Between (time 0.25, distance 10) and (0.5, 30), a distance of 15 gives 0.25 + 5/20 * 0.25 =
    // 0.3125.
    return a.Time + (dx - a.Distance) / width * (b.Time - a.Time);
}

float DistanceBetween(const LUTElement& a, const LUTElement& b, float tx) {
    float width = b.Time - a.Time;
    if (width == 0.f) return a.Distance;
    return a.Distance + (tx - a.Time) / width * (b.Distance - a.Distance);
}

float TimeOutsideTable(std::span<const LUTElement> lut, float dx) {
    // NaN fails the comparison below and would otherwise pass for the first row's time.
    if (std::isnan(dx)) return dx;
    return dx > lut.back().Distance ? lut.back().Time : lut.front().Time;
}

float DistanceOutsideTable(std::span<const LUTElement> lut, float tx) {
    if (std::isnan(tx)) return tx;
    return tx > lut.back().Time ? lut.back().Distance : lut.front().Distance;
}

}  // namespace

float TimeFromDistanceLinear(std::span<const LUTElement> lut, float dx) {
    RequireRows(lut);
    for (std::size_t i = 0; i + 1 < lut.size(); ++i) {
        if (lut[i].Distance <= dx && dx <= lut[i + 1].Distance) {
            return TimeBetween(lut[i], lut[i + 1], dx);
        }
    }
    return TimeOutsideTable(lut, dx);
}

float TimeFromDistanceAscending(std::span<const LUTElement> lut, float dx) {
    RequireRows(lut);
    // m = first row with Distance >= dx. Every earlier interval ends below dx, so the first
    // matching interval, if any, is the one ending at row m (or starting there when m is 0).
    auto it = std::lower_bound(lut.begin(), lut.end(), dx,
                               [](const LUTElement& e, float v) { return e.Distance < v; });
    // For distances 0, 10, 10, 30 and dx = 10, m is 1 and the interval is rows 0 to 1, the same
    // one the linear search finds.
    std::size_t m = static_cast<std::size_t>(it - lut.begin());
    if (m == lut.size() || lut.size() < 2) return TimeOutsideTable(lut, dx);
    std::size_t i = m == 0 ? 0 : m - 1;
    // Catches a dx below the first row, and NaN, for which the search also stops at row 0.
    if (!(lut[i].Distance <= dx)) return TimeOutsideTable(lut, dx);
    return TimeBetween(lut[i], lut[i + 1], dx);
}

bool DistancesAscending(std::span<const LUTElement> lut) {
    for (std::size_t i = 0; i + 1 < lut.size(); ++i) {
        // Written as a negation so that a NaN distance counts as out of order. Tables of no rows
        // or one row pass.
        if (!(lut[i].Distance <= lut[i + 1].Distance)) return false;
    }
    return true;
}

float DistanceFromTimeLinear(std::span<const LUTElement> lut, float tx) {
    RequireRows(lut);
    for (std::size_t i = 0; i + 1 < lut.size(); ++i) {
        if (lut[i].Time <= tx && tx <= lut[i + 1].Time)
            return DistanceBetween(lut[i], lut[i + 1], tx);
    }
    return DistanceOutsideTable(lut, tx);
}

}  // namespace game
