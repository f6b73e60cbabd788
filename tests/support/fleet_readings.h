// Readings of one crane model for the tests of a crane's history and of the
// fleet by crane.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "fleet/fleet_entry.h"

namespace em5::test {

// A reading of crane КС-45717 № `serial` on day `day` of 2017 (seconds since
// 2000 from day 6210 on), with its counters.
inline fleet::FleetEntry ReadingOf(std::string path, std::int64_t serial, std::int64_t day, std::int64_t hours,
                                   std::int64_t cycles, std::int64_t overloads, double percent,
                                   std::string limiter = "1700001") {
  fleet::FleetEntry entry;
  entry.path = std::move(path);
  entry.accepted = true;
  entry.imageSum = static_cast<std::int64_t>(std::hash<std::string>{}(entry.path) & 0xFFFFFFFF);
  entry.craneModel = "КС-45717";
  entry.craneSerial = serial;
  entry.limiterSerial = std::move(limiter);
  entry.readingSeconds = (6210 + day) * 86400;
  entry.powerOnSeconds = hours * 3600;
  entry.loadSeconds = hours * 1200;
  entry.cycles = cycles;
  entry.overloads = overloads;
  entry.overloads110To125 = overloads - overloads / 4;
  entry.overloadsOver125 = overloads / 4;
  entry.resourcePercent = percent;
  return entry;
}

}  // namespace em5::test
