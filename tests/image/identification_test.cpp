#include "image/identification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/messages.h"
#include "samples/record_writer.h"

namespace em5 {
namespace {

using samples::Check;
using samples::Copy;

struct Sink {
  std::vector<std::string> messages;
  MessageSink sink() {
    return [this](std::string_view m) { messages.emplace_back(m); };
  }
};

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
      EXPECT_TRUE(sink.messages.empty());
    } else {
      EXPECT_EQ(sink.messages, std::vector<std::string>{std::string(messages::kCraneIdentificationFailed)});
    }
  }
}

TEST(DecodeCraneIdentification, DecodesEveryFieldAndCutsTextsBeforeTheirLastByte) {
  RecorderImage image;
  samples::WriteCraneIdentification(image, Copy::Primary, Crane(54321, "КС-55713-1К-4 №"));  // 15 characters
  const auto crane = DecodeCraneIdentification(image, [](std::string_view) { FAIL(); });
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
  EXPECT_TRUE(sink.messages.empty());

  samples::WriteLimiterIdentification(image, Copy::Backup, limiter, Check::Wrong);
  EXPECT_FALSE(DecodeLimiterIdentification(image, sink.sink()));
  EXPECT_EQ(sink.messages, std::vector<std::string>{std::string(messages::kLimiterIdentificationFailed)});
}

}  // namespace
}  // namespace em5
