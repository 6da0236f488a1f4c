/*
 * Reports each tone as one line with its frequency and length once it ends, to a sink or, through
 * MakeFileToneLog, to a file.
 */
#include "common/platform/sound_output.h"

#include <cstdio>

void ToneLog::ToneOn(unsigned hz) {
  if (sounding_) ToneOff();  // a new tone replaces the one that sounds
  sounding_ = true;
  hz_ = hz;
  elapsed_ = 0;
}

void ToneLog::ToneOff() {
  if (!sounding_) return;
  sounding_ = false;
  sink_("tone " + std::to_string(hz_) + " " + std::to_string(elapsed_));
}

std::unique_ptr<SoundOutput> MakeFileToneLog(const std::string& path) {
  return std::make_unique<ToneLog>([path](const std::string& line) {
    // Opened anew for each line, so lines already written survive a crash; a failed open drops the
    // line.
    if (FILE* f = std::fopen(path.c_str(), "ab")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  });
}
