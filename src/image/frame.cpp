/*
 * Turns one frame's 32 bytes into an OperationalFrame, reading each field at its frame_field
 * offset: single bytes with readU8, two-byte fields with readI16le into the signed members. The
 * fixed-extent FrameBytes fixes the size, so every offset lies inside the span. The frame is
 * decoded whether or not it passes FrameIsValid.
 */
#include "frame.h"

#include <stdexcept>

#include "byte_reader.h"

namespace em5 {

OperationalFrame DecodeFrame(FrameBytes frame) {
  namespace f = frame_field;
  OperationalFrame decoded;
  decoded.year = readU8(frame, f::kYear);
  decoded.month = readU8(frame, f::kMonth);
  decoded.day = readU8(frame, f::kDay);
  decoded.hour = readU8(frame, f::kHour);
  decoded.minute = readU8(frame, f::kMinute);
  decoded.second = readU8(frame, f::kSecond);
  decoded.boomAngle = readI16le(frame, f::kBoomAngle);
  decoded.boomLength = readI16le(frame, f::kBoomLength);
  decoded.radius = readI16le(frame, f::kRadius);
  decoded.loadSensor = readI16le(frame, f::kLoadSensor);
  decoded.loadMass = readI16le(frame, f::kLoadMass);
  decoded.azimuth = readI16le(frame, f::kAzimuth);
  decoded.wind = readI16le(frame, f::kWind);
  decoded.status = readU8(frame, f::kStatus);
  decoded.temperature = readU8(frame, f::kTemperature);
  decoded.reeving = readU8(frame, f::kReeving);
  decoded.modeTable = readU8(frame, f::kModeTable);
  decoded.loadPercent = readU8(frame, f::kLoadPercent);
  decoded.outputs1 = readU8(frame, f::kOutputs1);
  decoded.outputs2 = readU8(frame, f::kOutputs2);
  decoded.levers = readU8(frame, f::kLevers);
  decoded.inputs1 = readU8(frame, f::kInputs1);
  decoded.inputs2 = readU8(frame, f::kInputs2);
  decoded.message = readU8(frame, f::kMessage);
  // The check byte is kept only as data; validity is FrameIsValid's sum over all 32 bytes.
  decoded.check = readU8(frame, f::kCheck);
  return decoded;
}

}  // namespace em5
