// Writes the archive of the worst ring for the search and the remarks: the
// sample's blocks, every frame valid, every other one an overload of 111 %
// between frames of 50 %.
//   worst_ring FILE
#include <cstdio>

#include "image/integrity.h"
#include "sample_image.h"

int main(int argc, char* argv[]) {
  using namespace em5;
  if (argc != 2) {
    std::fputs("usage: worst_ring FILE\n", stderr);
    return 2;
  }
  RecorderImage image = samples::MakeSampleImage({});
  OperationalFrame frame;
  for (std::uint32_t n = 0; n < layout::kFrameCount; ++n) {
    frame.loadPercent = n % 2 == 0 ? 111 : 50;
    samples::WriteFrame(image, n, frame);
  }
  StoreImageSum(image);
  return samples::WriteSampleFile(image, samples::SampleForm::Archive, argv[1]).written() ? 0 : 1;
}
