#include "image/identification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/record_writer.h"
#include "support/image_bytes.h"

namespace em5 {
namespace {

using samples::Check;
using samples::Copy;
using test::PutChecked;
using test::Text;

struct Sink {
  std::vector<Failure> failures;
  FailureSink sink() {
    return [this](const Failure& failure) { failures.push_back(failure); };
  }
};

// A block failing in both copies, at its place in the primary copy.
Failure BothCopiesFailed(FailureCode code, std::uint64_t offset) {
  return {.code = code, .place = FailurePlace::BothCopies, .offset = offset, .error = 0};
}

CraneIdentification Crane(std::uint16_t serial, std::string model) {
  CraneIdentification crane;
  crane.serialNumber = serial;
  crane.yearOfManufacture = 2009;
  crane.ratedCapacity = -1250;
  crane.group = 5;
  crane.model = std::move(model);
  crane.installationYear = 9;
  crane.installationMonth = 11;
  crane.installationDay = 3;
  crane.maker = "Галичский автокрановый завод";
  crane.commissioningOrganisation = "ООО «Наладка»";
  return crane;
}

// The two identification blocks of each copy, byte by byte at their image
// offsets as the recorder lays them out: the limiter block (34 bytes) at
// 0x801000 in the primary copy and 0x801143 in the backup copy, the crane
// block (106 bytes) right after it at 0x801022 and 0x801165.
void PutPrimaryIdentification(RecorderImage& image) {
  PutChecked(image, 0x801000, 34,
             {Text("12345678", 8),                                   // +0 serial number, no zero byte
              {0x03, 0x07},                                          // +8 program identifier 3.7
              {0x01, 0x0C},                                          // +10 software version 1.12
              {0x04},                                                // +12 recorder version
              Text("\xCD\xCF\xCF \xDD\xF2\xE0\xEB\xEE\xED", 20)});  // +13 maker "НПП Эталон"
  PutChecked(image, 0x801022, 106,
             {{0x39, 0x30},                     // +0 serial 12345
              {0xD9, 0x07},                     // +2 year of manufacture 2009
              {0x1E, 0xFB},                     // +4 rated capacity -1250 (0.01 t), signed
              {0x05},                           // +6 group A5
              Text("\xCA\xD1-45717", 15),       // +7 model "КС-45717"
              {0x09, 0x0B, 0x03},               // +22 installed 03.11.2009: year - 2000, month, day
              Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", 40),  // +25 maker, all 40 bytes
              Text("\xCE\xCE\xCE \xAB\xCD\xE0\xEB\xE0\xE4\xEA\xE0\xBB", 40)});  // +65 "ООО «Наладка»"
}

void PutBackupIdentification(RecorderImage& image) {
  PutChecked(image, 0x801143, 34,
             {Text("A7", 8), {0x05, 0x06}, {0x02, 0x03}, {0x09}, Text("X", 20)});
  PutChecked(image, 0x801165, 106,
             {{0x31, 0xD4},                                            // +0 serial 54321
              {0xDC, 0x07},                                            // +2 2012
              {0xC4, 0x09},                                            // +4 2500
              {0x07},                                                  // +6 A7
              Text("\xCA\xD1-55713 ABCDEF", 15),                        // +7 all 15 bytes
              {0x0C, 0x05, 0x1F},                                      // +22 31.05.2012
              Text("Z", 40),                                           // +25
              Text("0123456789012345678901234567890123456789", 40)});  // +65 all 40 bytes
}

// What each copy's fixture holds, as the decoders must give it: the crane
// texts without their field's last byte, the limiter's to the field's end.
struct CopyFixture {
  const char* copy;
  void (*put)(RecorderImage& image);
  CraneIdentification crane;
  LimiterIdentification limiter;
};

// clang-format off
const CopyFixture kCopyFixtures[] = {
    {"primary", PutPrimaryIdentification,
     {.serialNumber = 12345, .yearOfManufacture = 2009, .ratedCapacity = -1250, .group = 5, .model = "КС-45717",
      .installationYear = 9, .installationMonth = 11, .installationDay = 3,
      .maker = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abc", .commissioningOrganisation = "ООО «Наладка»"},
     {.serialNumber = "12345678", .programId = {3, 7}, .softwareVersion = {1, 12}, .recorderVersion = 4,
      .maker = "НПП Эталон"}},
    {"backup", PutBackupIdentification,
     {.serialNumber = 54321, .yearOfManufacture = 2012, .ratedCapacity = 2500, .group = 7, .model = "КС-55713 ABCDE",
      .installationYear = 12, .installationMonth = 5, .installationDay = 31,
      .maker = "Z", .commissioningOrganisation = "012345678901234567890123456789012345678"},
     {.serialNumber = "A7", .programId = {5, 6}, .softwareVersion = {2, 3}, .recorderVersion = 9, .maker = "X"}},
};
// clang-format on

TEST(IdentificationBlocks, EitherCopyDecodedFromItsImageOffsetsWhenTheOtherFails) {
  for (const CopyFixture& fixture : kCopyFixtures) {
    SCOPED_TRACE(fixture.copy);
    RecorderImage image;  // the other copy all zero, which fails its check
    fixture.put(image);
    const auto crane = DecodeCraneIdentification(image, [](const Failure&) { FAIL(); });
    ASSERT_TRUE(crane);
    EXPECT_EQ(crane->serialNumber, fixture.crane.serialNumber);
    EXPECT_EQ(crane->yearOfManufacture, fixture.crane.yearOfManufacture);
    EXPECT_EQ(crane->ratedCapacity, fixture.crane.ratedCapacity);
    EXPECT_EQ(crane->group, fixture.crane.group);
    EXPECT_EQ(crane->model, fixture.crane.model);
    EXPECT_EQ(crane->installationYear, fixture.crane.installationYear);
    EXPECT_EQ(crane->installationMonth, fixture.crane.installationMonth);
    EXPECT_EQ(crane->installationDay, fixture.crane.installationDay);
    EXPECT_EQ(crane->maker, fixture.crane.maker);
    EXPECT_EQ(crane->commissioningOrganisation, fixture.crane.commissioningOrganisation);

    const auto limiter = DecodeLimiterIdentification(image, [](const Failure&) { FAIL(); });
    ASSERT_TRUE(limiter);
    EXPECT_EQ(limiter->serialNumber, fixture.limiter.serialNumber);
    EXPECT_EQ(limiter->programId[0], fixture.limiter.programId[0]);
    EXPECT_EQ(limiter->programId[1], fixture.limiter.programId[1]);
    EXPECT_EQ(limiter->softwareVersion[0], fixture.limiter.softwareVersion[0]);
    EXPECT_EQ(limiter->softwareVersion[1], fixture.limiter.softwareVersion[1]);
    EXPECT_EQ(limiter->recorderVersion, fixture.limiter.recorderVersion);
    EXPECT_EQ(limiter->maker, fixture.limiter.maker);
  }
}

TEST(IdentificationBlocks, PrimaryCopyWinsWhenBothPass) {
  RecorderImage image;
  PutBackupIdentification(image);
  PutPrimaryIdentification(image);
  EXPECT_EQ(DecodeCraneIdentification(image, [](const Failure&) { FAIL(); })->serialNumber, 12345);
  EXPECT_EQ(DecodeLimiterIdentification(image, [](const Failure&) { FAIL(); })->serialNumber, "12345678");
}

TEST(DecodeCraneIdentification, TakesFirstCopyThatPassesItsCheck) {
  struct Case {
    Check primary;
    Check backup;
    std::optional<std::uint16_t> serial;  // 1 = primary, 2 = backup
  };
  const Case cases[] = {
      {Check::Right, Check::Right, 1},
      {Check::Right, Check::Wrong, 1},
      {Check::Wrong, Check::Right, 2},
      {Check::Wrong, Check::Wrong, std::nullopt},
  };
  for (const Case& c : cases) {
    RecorderImage image;
    samples::WriteCraneIdentification(image, Copy::Primary, Crane(1, "КС-45717"), c.primary);
    samples::WriteCraneIdentification(image, Copy::Backup, Crane(2, "КС-45717"), c.backup);
    Sink sink;
    const auto crane = DecodeCraneIdentification(image, sink.sink());
    ASSERT_EQ(crane.has_value(), c.serial.has_value());
    if (crane) {
      EXPECT_EQ(crane->serialNumber, *c.serial);
      EXPECT_TRUE(sink.failures.empty());
    } else {
      // The crane block lies at 0x801022 in the primary copy.
      EXPECT_EQ(sink.failures, std::vector{BothCopiesFailed(FailureCode::CraneIdentification, 0x801022)});
    }
  }
}

TEST(DecodeCraneIdentification, DecodesEveryFieldAndCutsTextsBeforeTheirLastByte) {
  RecorderImage image;
  samples::WriteCraneIdentification(image, Copy::Primary, Crane(54321, "КС-55713-1К-4 №"));  // 15 characters
  const auto crane = DecodeCraneIdentification(image, [](const Failure&) { FAIL(); });
  ASSERT_TRUE(crane);
  EXPECT_EQ(crane->serialNumber, 54321);
  EXPECT_EQ(crane->yearOfManufacture, 2009);
  EXPECT_EQ(crane->ratedCapacity, -1250);
  EXPECT_EQ(crane->group, 5);
  EXPECT_EQ(crane->model, "КС-55713-1К-4 ");
  EXPECT_EQ(crane->installationYear, 9);
  EXPECT_EQ(crane->installationMonth, 11);
  EXPECT_EQ(crane->installationDay, 3);
  EXPECT_EQ(crane->maker, "Галичский автокрановый завод");
  EXPECT_EQ(crane->commissioningOrganisation, "ООО «Наладка»");
  // The decoder works on a copy: the image keeps the model's last byte.
  EXPECT_EQ(image.bytes()[layout::kPrimaryCopyOffset + layout::kCraneBlockOffset + 21], 0xB9);
}

TEST(DecodeLimiterIdentification, FallsBackToBackupAndReportsBothFailing) {
  LimiterIdentification limiter;
  limiter.serialNumber = "12345678";  // fills its field: read to the field's end
  limiter.programId[0] = 3;
  limiter.programId[1] = 7;
  limiter.softwareVersion[0] = 1;
  limiter.softwareVersion[1] = 12;
  limiter.recorderVersion = 4;
  limiter.maker = "НПП Эталон";

  RecorderImage image;
  samples::WriteLimiterIdentification(image, Copy::Primary, limiter, Check::Wrong);
  samples::WriteLimiterIdentification(image, Copy::Backup, limiter);
  Sink sink;
  const auto decoded = DecodeLimiterIdentification(image, sink.sink());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->serialNumber, "12345678");
  EXPECT_EQ(decoded->programId[1], 7);
  EXPECT_EQ(decoded->softwareVersion[1], 12);
  EXPECT_EQ(decoded->recorderVersion, 4);
  EXPECT_EQ(decoded->maker, "НПП Эталон");
  EXPECT_TRUE(sink.failures.empty());

  samples::WriteLimiterIdentification(image, Copy::Backup, limiter, Check::Wrong);
  EXPECT_FALSE(DecodeLimiterIdentification(image, sink.sink()));
  // The limiter block opens the primary copy, at 0x801000.
  EXPECT_EQ(sink.failures, std::vector{BothCopiesFailed(FailureCode::LimiterIdentification, 0x801000)});
}

}  // namespace
}  // namespace em5
