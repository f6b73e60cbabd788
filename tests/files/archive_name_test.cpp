/*
 * DefaultArchiveName builds an archive name from a date text: the prefix, the date with '/', '\\'
 * and ':' turned to points, and ".bin".
 */
#include "files/archive_name.h"

#include <gtest/gtest.h>

namespace em5 {
namespace {

TEST(DefaultArchiveName, PrefixDateAndExtension) {
  EXPECT_EQ(DefaultArchiveName("05.03.2017"), "РПК_05.03.2017.bin");
  EXPECT_EQ(DefaultArchiveName("3/5/17"), "РПК_3.5.17.bin");
  EXPECT_EQ(DefaultArchiveName("2017\\03:05"), "РПК_2017.03.05.bin");
}

}  // namespace
}  // namespace em5
