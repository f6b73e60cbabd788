// Writes a sample raw dump and a sample archive of the same recorder into the
// folder given as the only argument, so that a newcomer has real-looking
// files to open.
#include <cstdio>
#include <filesystem>

#include "samples/sample_image.h"

int main(int argc, char** argv) {
  using namespace em5::samples;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  struct Sample {
    SampleForm form;
    const char* name;
  };
  for (const Sample sample :
       {Sample{SampleForm::RawDump, "sample-dump.bin"}, Sample{SampleForm::Archive, "sample-archive.bin"}}) {
    const auto path = folder / sample.name;
    SampleOptions options;
    options.form = sample.form;
    if (!WriteSampleFile(MakeSampleImage(options), sample.form, path).written()) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
